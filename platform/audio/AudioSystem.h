// Owns every source's playback and the back end; advanced once per frame by real time as an engine stage.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioPlayback.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/engine/Engine.h"

namespace platform {

class AudioSource;

// Positions follow real time, not the game clock: a stopped clock (time scale 0) or a muted source does not
// stop the music, so everything is still in step when it is heard again. Main thread only.
class AudioSystem : public FrameStage {
public:
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int MAX_SOURCES = 64;
    // The mix is made and submitted in blocks of at most this many frames.
    static constexpr int BLOCK_FRAMES = 1024;
    // The longest step one Advance takes (the engine's frames are far shorter).
    static constexpr float MAX_STEP_SECONDS = 10.0f;

    // Without a back end (or when it fails to open) the system keeps time silently, and while it lives clips
    // are made without their samples (AudioClip::CountOutput).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system new sources join when given none: the last one made, or the one made current.
    static AudioSystem* Current();
    void MakeCurrent();

    // Runs as a real-time stage of `engine` until Detach or destruction (destroy the system before the
    // engine).
    void AttachTo(Engine& engine);
    void Detach();
    void Run(Engine& engine) override;

    // Moves every source on by `seconds` of real time (at most MAX_STEP_SECONDS) and hands the mix to the
    // back end.
    void Advance(float seconds);
    // Mixes the next `frames` frames of every source into `out` (2 × frames floats, interleaved stereo) and
    // moves the sources on by as much. Advance uses it; a test may call it directly (main thread only).
    void Mix(float* out, int frames);

    AudioBackend& backend() { return *m_backend; }
    int sampleRate() const { return OUTPUT_RATE; }
    float masterVolume() const { return m_masterVolume; }
    void SetMasterVolume(float volume);
    // The master bus limiter: no mix leaves the system louder than its ceiling.
    const PeakLimiter& limiter() const { return m_limiter; }
    // Sources joined to this system.
    int sourceCount() const { return m_sourceCount; }

private:
    friend class AudioSource;
    // A playback slot for a new source, or -1 (logged) when all are taken.
    int Acquire(AudioSource* owner);
    void Release(int slot);
    AudioPlayback& Playback(int slot) { return m_slots[static_cast<std::size_t>(slot)]; }

    std::unique_ptr<AudioBackend> m_backend;
    std::array<AudioPlayback, MAX_SOURCES> m_slots{};
    std::array<AudioSource*, MAX_SOURCES> m_owners{};
    std::vector<float> m_block;
    PeakLimiter m_limiter;
    Engine* m_engine = nullptr;
    // Fractions of a frame left from earlier steps, so frame rates that do not divide the sample rate
    // still add up to real time.
    double m_pendingFrames = 0.0;
    float m_masterVolume = 1.0f;
    int m_sourceCount = 0;
    // The output plays nothing for good: clips made meanwhile need keep no samples (AudioClip::CountOutput).
    bool m_silentForGood = false;
};

} // namespace platform
