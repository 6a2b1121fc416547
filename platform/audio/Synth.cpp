// The synthesis primitives and the note renderer built from them.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Renders notes as float samples and offers helpers that work on whole buffers. RenderInto is the
// centre: for each chunk it works out frequencies, lets the Oscillator fill the wave, then applies
// drive, filters, envelope and tremolo before adding the result to the output. Oscillator phase,
// noise state, filter memory and the glide's frequency carry over between chunks, so these must
// run in order. Tones are summed without clipping, which is why Normalise exists as a separate
// last step.
constexpr double TWO_PI = 6.283185307179586;
// Semitones to a frequency factor, near enough for a vibrato of a fraction of a tone.
constexpr float SEMITONE_FACTOR = 0.0577623f; // ln 2 / 12

// Smooths the jump of a wave that steps at phase 0 (PolyBLEP), `dt` being the phase step per sample.
float Blep(double t, double dt) {
    // Just after the step the correction is -(1 - t/dt)², going from -1 to 0 within one sample.
    // With dt 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    // The mirror image for the last sample before the step, climbing from 0 towards 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// sin(2π·x) for x in [0, 1), by a short odd polynomial on the quarter wave: within 1e-7, never past 1, and
// several times cheaper than std::sin on the hot path of every note.
float SineOfPhase(double x) {
    // Folds the cycle onto [-0.25, 0.25], where the polynomial holds: 0.6 becomes -0.1, which has
    // the same sine.
    x = x < 0.25 ? x : (x < 0.75 ? 0.5 - x : x - 1.0);
    const double z = TWO_PI * x;
    const double z2 = z * z;
    return static_cast<float>(
        z * (1.0 +
             z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 * (1.0 / 362880 - z2 / 39916800))))));
}

float SineOfCycles(double cycles) {
    return SineOfPhase(cycles - std::floor(cycles));
}

double Wrap(double phase) {
    // Expects a phase of 0 or more; the comparison avoids the floor call while the phase is still
    // inside the cycle.
    return phase < 1.0 ? phase : phase - std::floor(phase);
}

// The envelope of one note, walked sample by sample with its divisions done once.
class EnvelopeWalk {
public:
    EnvelopeWalk(const Envelope& e, float held, float step)
        : m_e(e), m_held(held), m_step(step), m_invAttack(e.attack > 0.0f ? 1.0f / e.attack : 0.0f),
          m_invDecay(e.decay > 0.0f ? 1.0f / e.decay : 0.0f),
          m_invRelease(e.release > 0.0f ? 1.0f / e.release : 0.0f), m_releaseFrom(Held(held)) {}

    float At(int i) const {
        const float t = static_cast<float>(i) * m_step;
        // A note let go early releases from the level it had reached: with a 0.01 s attack and
        // 0.005 s held, the release starts at 0.5.
        if (t < m_held) return Held(t);
        const float r = (t - m_held) * m_invRelease;
        // An inverse of 0 stands for a release of no length, so the note ends at once.
        if (m_invRelease == 0.0f || r >= 1.0f) return 0.0f;
        return m_releaseFrom * Bend(1.0f - r, m_e.curve);
    }

private:
    float Held(float u) const {
        if (u < m_e.attack) return u * m_invAttack;
        u -= m_e.attack;
        // With sustain 0.5 and curve 2, halfway through the decay gives 0.5 + 0.5 × 0.25 = 0.625.
        if (u < m_e.decay) return m_e.sustain + (1.0f - m_e.sustain) * Bend(1.0f - u * m_invDecay, m_e.curve);
        return m_e.sustain;
    }
    static float Bend(float x, float curve) {
        if (curve == 1.0f) return x;
        if (curve == 2.0f) return x * x;
        if (curve == 3.0f) return x * x * x;
        return std::pow(x, curve);
    }

    // Held by reference, so the envelope must outlive the walk.
    const Envelope& m_e;
    float m_held;
    float m_step;
    float m_invAttack;
    float m_invDecay;
    float m_invRelease;
    // Must stay declared after the other fields: its initialiser calls Held, which reads the
    // envelope and the inverses.
    float m_releaseFrom;
};

} // namespace

// A seed of 0 is replaced because xorshift would stay at 0 for good. m_invRate is computed from
// m_sampleRate, so that field must be declared first.
Oscillator::Oscillator(Waveform wave, int sampleRate, std::uint32_t seed)
    : m_wave(wave), m_sampleRate(static_cast<float>(sampleRate > 0 ? sampleRate : 44100)),
      m_invRate(1.0 / m_sampleRate), m_noiseState(seed != 0 ? seed : 0x9E3779B9u) {}

void Oscillator::SetPhase(double cycles) {
    m_phase = cycles - std::floor(cycles);
}

void Oscillator::SetDuty(float duty) {
    m_duty = std::clamp(duty, 0.01f, 0.99f);
}

float Oscillator::NextNoise() {
    // xorshift32: fast, and the same sequence on every host.
    m_noiseState ^= m_noiseState << 13;
    m_noiseState ^= m_noiseState >> 17;
    m_noiseState ^= m_noiseState << 5;
    // The top 24 bits fit a float exactly and map to [-1, 1).
    return static_cast<float>(m_noiseState >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Oscillator::NextHeldNoise(double dt) {
    // A step of 0, or of a whole cycle or more, leaves nothing to hold, so each sample is fresh
    // white noise.
    if (dt <= 0.0 || dt >= 1.0) return NextNoise();
    // An m_held of 0 means no value has been drawn yet. At a step of 0.25 a new value then comes
    // at each wrap, every four samples.
    if (m_phase + dt >= 1.0 || m_held == 0.0f) m_held = NextNoise();
    m_phase = Wrap(m_phase + dt);
    return m_held;
}

float Oscillator::Next(float frequency) {
    float v = 0.0f;
    Fill(&frequency, &v, 1);
    return v;
}

void Oscillator::Fill(const float* frequencies, float* out, int count) {
    // One loop per wave keeps the choice out of the per-sample path.
    double phase = m_phase;
    switch (m_wave) {
    case Waveform::Sine:
        for (int i = 0; i < count; ++i) {
            out[i] = SineOfPhase(phase);
            phase = Wrap(phase + std::fabs(frequencies[i]) * m_invRate);
        }
        break;
    case Waveform::Square:
        for (int i = 0; i < count; ++i) {
            const double dt = std::fabs(frequencies[i]) * m_invRate;
            // The phase counted from the falling edge: with duty 0.25, phase 0.3 gives 0.05. The
            // falling jump takes the correction with the opposite sign to the rising one.
            double fall = phase + 1.0 - m_duty;
            fall = Wrap(fall);
            out[i] = (phase < m_duty ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(fall, dt);
            phase = Wrap(phase + dt);
        }
        break;
    case Waveform::Saw:
        for (int i = 0; i < count; ++i) {
            const double dt = std::fabs(frequencies[i]) * m_invRate;
            out[i] = static_cast<float>(2.0 * phase - 1.0) - Blep(phase, dt);
            phase = Wrap(phase + dt);
        }
        break;
    case Waveform::Triangle:
        for (int i = 0; i < count; ++i) {
            // The quarter-cycle shift makes the triangle start at 0 and peak at phase 0.25. It has
            // no jump, so it needs no Blep.
            const double u = Wrap(phase + 0.25);
            out[i] = static_cast<float>(1.0 - 4.0 * std::fabs(u - 0.5));
            phase = Wrap(phase + std::fabs(frequencies[i]) * m_invRate);
        }
        break;
    case Waveform::Noise:
        m_phase = phase;
        for (int i = 0; i < count; ++i)
            out[i] = NextHeldNoise(std::fabs(frequencies[i]) * m_invRate);
        // Returns rather than breaks: NextHeldNoise has advanced m_phase itself, and the store
        // below would put the old phase back.
        return;
    }
    m_phase = phase;
}

float Envelope::At(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    // One step of t seconds: sample 1 of the walk is time t.
    return EnvelopeWalk(*this, held, t).At(1);
}

float Sweep::At(float t) const {
    // Tested before the start of the sweep, so a sweep of no length gives `to` even at time 0. The
    // ratio below also needs both ends above 0.
    if (seconds <= 0.0f || t >= seconds || from <= 0.0f || to <= 0.0f) return to;
    if (t <= 0.0f) return from;
    return from * std::pow(to / from, t / seconds);
}

OnePoleFilter::OnePoleFilter(Mode mode, float cutoff, int sampleRate)
    : m_mode(mode), m_sampleRate(static_cast<float>(sampleRate > 0 ? sampleRate : 44100)) {
    SetCutoff(cutoff);
}

void OnePoleFilter::SetCutoff(float cutoff) {
    // A cut-off of 0 (or below) switches the filter out: everything passes.
    if (!(cutoff > 0.0f)) {
        // With a factor of 1 the low-pass follows its input exactly; with 0 the high-pass leaves
        // m_low alone, which is 0 in a new filter.
        m_a = m_mode == Mode::LowPass ? 1.0f : 0.0f;
        return;
    }
    // Stays between 0 and 1 however high the cut-off, so the filter cannot run away: 441 Hz at
    // 44100 Hz gives about 0.061.
    m_a = 1.0f - static_cast<float>(std::exp(-TWO_PI * cutoff / m_sampleRate));
}

void OnePoleFilter::Process(float* samples, int count) {
    float low = m_low;
    if (m_mode == Mode::LowPass) {
        for (int i = 0; i < count; ++i)
            samples[i] = low += m_a * (samples[i] - low);
    } else {
        for (int i = 0; i < count; ++i) {
            low += m_a * (samples[i] - low);
            samples[i] -= low;
        }
    }
    // Stored so that the next chunk continues without a jump.
    m_low = low;
}

float Synth::MidiToHz(float note) {
    // Twelve notes double the frequency: 81 gives 880 Hz. Fractions of a note work too.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

int Synth::ToneFrames(const Tone& tone, float held, int sampleRate) {
    // Negative times count as 0, and a partial last frame is rounded up: 0.5 s held plus 0.25 s
    // release at 44100 Hz is 33075 frames.
    const float seconds = std::max(0.0f, held) + std::max(0.0f, tone.envelope.release);
    return static_cast<int>(std::ceil(seconds * static_cast<float>(sampleRate)));
}

std::vector<float> Synth::Render(const Tone& tone, float held, int sampleRate) {
    std::vector<float> out(static_cast<std::size_t>(ToneFrames(tone, held, sampleRate)), 0.0f);
    RenderInto(tone, held, sampleRate, out, 0, false);
    return out;
}

void Synth::RenderInto(const Tone& tone, float held, int sampleRate, std::vector<float>& out, int start,
                       bool wrap) {
    const int size = static_cast<int>(out.size());
    // An empty buffer must leave here, since the wrapping below divides by its size.
    if (size == 0 || sampleRate <= 0) return;
    if (!(tone.frequency >= 0.0f) || !std::isfinite(held)) {
        LogWarning("Synth: a tone at %g Hz held %g s cannot be rendered; it is skipped",
                   static_cast<double>(tone.frequency), static_cast<double>(held));
        return;
    }
    // Made for a clip that will keep no samples (no output can play them): the length is all it needs,
    // and the tone's work, the bulk of start-up on a machine without sound, is skipped.
    if (AudioClip::samplesHeldBack()) return;
    // The second modulus brings a negative start into range: -30 in a buffer of 100 becomes 70.
    if (wrap) start = ((start % size) + size) % size;
    const int frames = ToneFrames(tone, held, sampleRate);
    Oscillator osc(tone.wave, sampleRate, tone.seed);
    osc.SetDuty(tone.duty);
    OnePoleFilter low(OnePoleFilter::Mode::LowPass, tone.lowPass, sampleRate);
    OnePoleFilter high(OnePoleFilter::Mode::HighPass, tone.highPass, sampleRate);
    const float step = 1.0f / static_cast<float>(sampleRate);
    const EnvelopeWalk envelope(tone.envelope, held, step);
    // Brings a full-scale wave back to 1 after tanh: a drive of 2 gives 0.964, scaled by 1.037.
    const float normaliseDrive = tone.drive > 0.0f ? 1.0f / std::tanh(tone.drive) : 1.0f;

    // The glide multiplies the frequency by the same factor every sample: even in pitch, and cheap.
    double frequency = tone.frequency;
    const bool glides =
        tone.endFrequency > 0.0f && tone.frequency > 0.0f && tone.endFrequency != tone.frequency;
    const float sweepSeconds = tone.sweepTime > 0.0f ? tone.sweepTime : std::max(held, step);
    const int sweepFrames = std::max(1, static_cast<int>(sweepSeconds * static_cast<float>(sampleRate)));
    // Multiplied in sweepFrames times, the factor gives exactly the ratio of end to start; double
    // keeps the rounding small over a long glide.
    const double factor =
        glides ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / sweepFrames) : 1.0;

    // Stage by stage over short chunks, so each stage is a tight loop.
    constexpr int CHUNK = 256;
    float hz[CHUNK];
    float wave[CHUNK];
    for (int base = 0; base < frames; base += CHUNK) {
        const int n = std::min(CHUNK, frames - base);
        for (int k = 0; k < n; ++k) {
            const int i = base + k;
            float f = static_cast<float>(frequency);
            // Bends a copy, so the vibrato never builds up in the gliding frequency. A depth of
            // 0.5 swings it by about 2.9% either way.
            if (tone.vibratoDepth != 0.0f)
                f *= 1.0f + tone.vibratoDepth * SEMITONE_FACTOR *
                                SineOfCycles(static_cast<double>(tone.vibratoRate) * i * step);
            hz[k] = f;
            if (glides && i < sweepFrames) frequency *= factor;
        }
        osc.Fill(hz, wave, n);
        // Drive comes before the filters, which can then soften the harmonics it adds, and before
        // the envelope, so a fading note keeps the same crunch.
        if (tone.drive > 0.0f)
            for (int k = 0; k < n; ++k)
                wave[k] = std::tanh(tone.drive * wave[k]) * normaliseDrive;
        if (tone.lowPass > 0.0f) low.Process(wave, n);
        if (tone.highPass > 0.0f) high.Process(wave, n);
        for (int k = 0; k < n; ++k)
            wave[k] *= envelope.At(base + k) * tone.gain;
        // The quarter-cycle offset turns the sine into a cosine, so the note starts at full level;
        // a depth of 0.4 dips to 0.6.
        if (tone.tremoloDepth != 0.0f)
            for (int k = 0; k < n; ++k)
                wave[k] *=
                    1.0f -
                    tone.tremoloDepth * 0.5f *
                        (1.0f - SineOfCycles(tone.tremoloRate * static_cast<double>(base + k) * step + 0.25));
        // Add the chunk in runs that do not cross the end of `out`.
        int done = 0;
        while (done < n) {
            int at = start + base + done;
            // Reached only without wrapping: the part of the tone before frame 0 is passed over,
            // not shifted later.
            if (at < 0) {
                done += std::min(n - done, -at);
                continue;
            }
            if (at >= size) {
                if (!wrap) return;
                // A tone longer than the loop may wrap several times: position 2300 in 1000 frames
                // lands on 300.
                at %= size;
            }
            const int run = std::min(n - done, size - at);
            float* dst = out.data() + at;
            for (int k = 0; k < run; ++k)
                dst[k] += wave[done + k];
            done += run;
        }
    }
}

void Synth::MixInto(std::vector<float>& dst, const std::vector<float>& src, int start, float gain) {
    if (start < 0) {
        LogWarning("Synth: mixing at frame %d; it starts at 0 instead", start);
        start = 0;
    }
    const std::size_t need = static_cast<std::size_t>(start) + src.size();
    // Only ever grows, so a longer `dst` keeps its tail.
    if (dst.size() < need) dst.resize(need, 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[static_cast<std::size_t>(start) + i] += src[i] * gain;
}

float Synth::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Synth::Normalise(std::vector<float>& samples, float peak) {
    const float now = Peak(samples);
    // Silence would divide by zero, and an infinite peak has no usable scale; both leave the
    // samples as they are.
    if (now <= 0.0f || !std::isfinite(now)) return;
    const float k = peak / now;
    for (float& s : samples)
        s *= k;
}

void Synth::FadeEdges(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds,
                      int sampleRate) {
    const int n = static_cast<int>(samples.size());
    // Each fade gets at most half the buffer, so the two never overlap. A length of 0 skips its
    // loop and with it the division.
    const int in = std::min(n / 2, static_cast<int>(fadeInSeconds * static_cast<float>(sampleRate)));
    const int out = std::min(n / 2, static_cast<int>(fadeOutSeconds * static_cast<float>(sampleRate)));
    for (int i = 0; i < in; ++i)
        samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i)
        samples[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / out;
}

bool Synth::MakeLoop(std::vector<float>& samples, int loopFrames, int fadeFrames) {
    if (loopFrames <= 0 || fadeFrames < 0 || fadeFrames > loopFrames ||
        samples.size() < static_cast<std::size_t>(loopFrames) + static_cast<std::size_t>(fadeFrames)) {
        LogError("Synth: a loop of %d frames with a %d-frame cross-fade needs more than %zu frames",
                 loopFrames, fadeFrames, samples.size());
        return false;
    }
    // The weights' squares add up to 1, so loudness holds through the fade; halfway, both are
    // about 0.707.
    for (int i = 0; i < fadeFrames; ++i) {
        // The start fades in under the sound that follows the loop's end, which fades out: at frame 0 the
        // loop continues exactly where its last frame leaves off.
        const double w = (i + 0.5) / fadeFrames * (TWO_PI / 4.0);
        const auto k = static_cast<std::size_t>(i);
        // The tail read here is never a frame already blended, because fadeFrames is at most
        // loopFrames.
        samples[k] = static_cast<float>(samples[k] * std::sin(w) +
                                        samples[static_cast<std::size_t>(loopFrames) + k] * std::cos(w));
    }
    // Cut only now, since the cross-fade reads the frames past the loop's end.
    samples.resize(static_cast<std::size_t>(loopFrames));
    return true;
}

} // namespace platform
