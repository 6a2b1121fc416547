// Where the mixed sound goes: the interface a host's audio device implements (OpenAL, or nothing at all).
#pragma once

namespace platform {

// The audio system mixes every voice itself and pushes the result, in order, once per frame, on the main
// thread. A back end therefore only has to play a stream of interleaved float stereo frames: it needs no
// notion of clips, sources or voices, and adding one never touches the game.
//
// A streaming back end (OpenAL: one source fed from a small ring of queued buffers) should:
// - on Open, make its buffers for blocks of up to `maxFrames` frames and queue a little silence first
//   (about three frames of latency) so the frame-to-frame jitter of the host never starves the device;
// - on Submit, unqueue the buffers the device has played, fill and queue the new block (converting to
//   16-bit if the device lacks float output), and restart the device source if it ran dry;
// - keep everything it needs from Open on, so Submit allocates nothing.
// The device's clock and the host's frame clock drift apart very slowly; a back end whose queue grows past
// its budget may drop a block, and one that runs dry simply restarts. Timing in the game never depends on it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Starts output of interleaved stereo float frames at `sampleRate`; no Submit carries more than
    // `maxFrames` frames. False when there is no device: the system then falls back to silence.
    virtual bool Open(int sampleRate, int maxFrames) = 0;
    virtual void Close() = 0;
    // Whether Submit needs the samples. A back end that plays nothing says false, and the system saves the
    // cost of mixing: positions and states advance exactly as they would with sound.
    virtual bool WantsSamples() const = 0;
    // True when this back end will never want samples however long it runs (nothing plays or captures
    // them): clips are then made without theirs.
    virtual bool SilentForGood() const { return false; }
    // The next `frames` frames of the output. `samples` holds 2 × frames floats in [-1, 1], or is null
    // when WantsSamples() is false.
    virtual void Submit(const float* samples, int frames) = 0;
};

} // namespace platform
