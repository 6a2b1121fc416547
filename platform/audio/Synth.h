// Small procedural synthesis: oscillators, envelopes, pitch sweeps, one-pole filters and buffer helpers,
// from which the game makes all its sounds at start-up (it ships no sound files).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A wave whose frequency may change every sample; output in [-1, 1]. Square and saw are band-limited at
// their edges so high notes do not alias into a hiss. Noise is white, or held for 1/frequency seconds at a
// time when the frequency is below the sample rate (the pitched, grainy noise of old consoles).
class Oscillator {
public:
    explicit Oscillator(Waveform wave = Waveform::Sine, int sampleRate = 44100, std::uint32_t seed = 1);

    float Next(float frequency);
    // The next `count` samples, each at its own frequency: the same wave as calling Next for each.
    void Fill(const float* frequencies, float* out, int count);
    // Fraction of a cycle, for waves that must not all start together.
    void SetPhase(double cycles);
    // The high part of a square's cycle, in (0, 1).
    void SetDuty(float duty);

private:
    float NextNoise();
    float NextHeldNoise(double dt);

    Waveform m_wave;
    float m_sampleRate;
    double m_invRate;
    double m_phase = 0.0;
    float m_duty = 0.5f;
    std::uint32_t m_noiseState;
    float m_held = 0.0f;
};

// Attack to 1, decay to the sustain level, hold while the note is held, then release to 0.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;
    // Bends the decay and the release: 1 is straight, higher falls fast at first like something struck.
    float curve = 1.0f;

    // The level `t` seconds into a note released after `held` seconds.
    float At(float t, float held) const;
};

// A frequency gliding from `from` to `to` in `seconds`, evenly in pitch, then holding `to`.
struct Sweep {
    float from = 440.0f;
    float to = 440.0f;
    float seconds = 0.0f;

    float At(float t) const;
};

// y += a (x - y): a gentle 6 dB per octave slope; the high-pass is what the low-pass takes away.
class OnePoleFilter {
public:
    enum class Mode { LowPass, HighPass };
    OnePoleFilter(Mode mode, float cutoff, int sampleRate = 44100);

    void SetCutoff(float cutoff);
    float Process(float x) {
        m_low += m_a * (x - m_low);
        return m_mode == Mode::LowPass ? m_low : x - m_low;
    }
    void Process(float* samples, int count);
    void Reset() { m_low = 0.0f; }

private:
    Mode m_mode;
    float m_sampleRate;
    float m_a = 1.0f;
    float m_low = 0.0f;
};

// One synthesised note: a wave, an optional glide, an envelope and some colouring.
struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;
    // Glide toward this frequency (0: none) over `sweepTime` seconds (0: over the held time).
    float endFrequency = 0.0f;
    float sweepTime = 0.0f;
    Envelope envelope;
    float gain = 1.0f;
    float duty = 0.5f;
    // Cut-offs in Hz; 0 leaves the filter out.
    float lowPass = 0.0f;
    float highPass = 0.0f;
    // Vibrato rate (Hz) and depth (semitones); tremolo rate (Hz) and depth (0..1).
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    // Saturation before the filters: 0 is clean, a few units make it crunch.
    float drive = 0.0f;
    // Noise seed, so every build of a sound is the same on every host.
    std::uint32_t seed = 1;
};

class Synth {
public:
    // MIDI note number to Hz (69 is A4 = 440 Hz).
    static float MidiToHz(float note);
    // Frames a tone held `held` seconds lasts, release included.
    static int ToneFrames(const Tone& tone, float held, int sampleRate);
    static std::vector<float> Render(const Tone& tone, float held, int sampleRate = 44100);
    // Adds the tone into `out` from frame `start`. Past the end it wraps to the front when `wrap` (a loop),
    // otherwise it is cut.
    static void RenderInto(const Tone& tone, float held, int sampleRate, std::vector<float>& out, int start,
                           bool wrap);
    // Adds `src` × gain into `dst` from frame `start`, growing `dst` to fit.
    static void MixInto(std::vector<float>& dst, const std::vector<float>& src, int start, float gain = 1.0f);
    static float Peak(const std::vector<float>& samples);
    // Scales so the loudest sample is `peak`; silence stays silence.
    static void Normalise(std::vector<float>& samples, float peak);
    // Straight ramps from and to silence at the ends, so a sound never starts or stops with a click.
    static void FadeEdges(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds,
                          int sampleRate);
    // Makes the first `loopFrames` of `samples` a loop whose end runs into its start: the `fadeFrames` that
    // follow the loop are cross-faded (equal power) into its beginning, and the rest is cut. `samples` must
    // hold at least loopFrames + fadeFrames.
    static bool MakeLoop(std::vector<float>& samples, int loopFrames, int fadeFrames);
};

} // namespace platform
