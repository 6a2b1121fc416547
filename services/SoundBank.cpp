// The sound design: each clip is a few synth tones mixed, and the music is three layers on one beat grid,
// in A minor over Am - F - C - G.
#include "services/SoundBank.h"

#include <string>
#include <utility>

#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

using platform::AudioClip;
using platform::Envelope;
using platform::OnePoleFilter;
using platform::Sequencer;
using platform::Synth;
using platform::Tone;
using platform::Waveform;

namespace {

constexpr int RATE = SoundBank::SAMPLE_RATE;

// A tone with its envelope; the rest is set by the caller where a sound needs it.
Tone Voice(Waveform wave, float hz, float attack, float decay, float sustain, float release,
           float curve = 1.0f, float gain = 1.0f) {
    Tone t;
    t.wave = wave;
    t.frequency = hz;
    t.envelope.attack = attack;
    t.envelope.decay = decay;
    t.envelope.sustain = sustain;
    t.envelope.release = release;
    t.envelope.curve = curve;
    t.gain = gain;
    return t;
}

// Something struck: an instant attack and a fast curved fall to silence.
Tone Hit(Waveform wave, float hz, float decay, float gain, float curve = 2.0f) {
    return Voice(wave, hz, 0.001f, decay, 0.0f, 0.0f, curve, gain);
}

Tone Glide(Tone t, float toHz, float seconds) {
    t.endFrequency = toHz;
    t.sweepTime = seconds;
    return t;
}

Tone Filtered(Tone t, float lowPass, float highPass = 0.0f) {
    t.lowPass = lowPass;
    t.highPass = highPass;
    return t;
}

Tone Seeded(Tone t, std::uint32_t seed) {
    t.seed = seed;
    return t;
}

// Mixes tones, each at its start time, into one effect.
struct Layering {
    std::vector<float> samples;
    void Add(const Tone& tone, float held, float at = 0.0f) {
        Synth::MixInto(samples, Synth::Render(tone, held, RATE), static_cast<int>(at * RATE));
    }
};

AudioClip Finish(const char* name, std::vector<float> samples, float peak) {
    Synth::Normalise(samples, peak);
    Synth::FadeEdges(samples, 0.001f, 0.004f, RATE);
    return AudioClip(name, std::move(samples), 1, RATE);
}

AudioClip ButtonTap() {
    Layering l;
    l.Add(Glide(Hit(Waveform::Sine, 1800.0f, 0.03f, 1.0f, 3.0f), 900.0f, 0.02f), 0.035f);
    l.Add(Filtered(Hit(Waveform::Noise, 0.0f, 0.008f, 0.4f), 3000.0f), 0.01f);
    return Finish("buttonTap", std::move(l.samples), 0.45f);
}

AudioClip Death() {
    Layering l;
    l.Add(Glide(Hit(Waveform::Triangle, 160.0f, 0.6f, 1.0f), 38.0f, 0.5f), 0.6f);
    // The crunch: a saturated square falling with the body, and grainy noise whose grain slows as it falls.
    Tone crunch = Filtered(Glide(Hit(Waveform::Square, 220.0f, 0.35f, 0.5f), 55.0f, 0.4f), 1200.0f);
    crunch.drive = 4.0f;
    l.Add(crunch, 0.35f);
    l.Add(Seeded(Filtered(Glide(Hit(Waveform::Noise, 2400.0f, 0.3f, 0.5f), 300.0f, 0.3f), 2500.0f), 7u),
          0.3f);
    return Finish("death", std::move(l.samples), 0.9f);
}

AudioClip FallIntoPit() {
    Layering l;
    Tone whistle = Glide(Voice(Waveform::Sine, 1500.0f, 0.03f, 0.0f, 1.0f, 0.25f), 280.0f, 0.95f);
    whistle.vibratoRate = 7.0f;
    whistle.vibratoDepth = 0.3f;
    l.Add(whistle, 0.8f);
    l.Add(
        Seeded(Filtered(Voice(Waveform::Noise, 0.0f, 0.05f, 0.0f, 1.0f, 0.2f, 1.0f, 0.08f), 8000.0f, 3000.0f),
               11u),
        0.8f);
    return Finish("fallIntoPit", std::move(l.samples), 0.55f);
}

// Soft noise with a slow swell: the loop lasts a whole number of swells and its ends are cross-faded.
AudioClip Sliding() {
    constexpr float SWELL_HZ = 1.5f;
    constexpr float SECONDS = 2.0f; // three swells
    constexpr float FADE = 0.1f;
    Tone hiss = Filtered(Voice(Waveform::Noise, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f), 1000.0f, 180.0f);
    hiss.tremoloRate = SWELL_HZ;
    hiss.tremoloDepth = 0.35f;
    hiss.seed = 23u;
    std::vector<float> s = Synth::Render(hiss, SECONDS + FADE, RATE);
    // A second pole takes the edge off the hiss; it runs before the loop is closed so the seam stays smooth.
    OnePoleFilter soften(OnePoleFilter::Mode::LowPass, 1400.0f, RATE);
    for (float& x : s)
        x = soften.Process(x);
    Synth::MakeLoop(s, static_cast<int>(SECONDS * RATE), static_cast<int>(FADE * RATE));
    Synth::Normalise(s, 0.35f);
    return AudioClip("sliding", std::move(s), 1, RATE);
}

// B5 then E6, square and sine together: bright but not harsh.
AudioClip Coin1() {
    Layering l;
    const float first = Synth::MidiToHz(83.0f);
    const float second = Synth::MidiToHz(88.0f);
    l.Add(Filtered(Voice(Waveform::Square, first, 0.001f, 0.06f, 0.6f, 0.02f, 1.0f, 0.4f), 7000.0f), 0.07f);
    l.Add(Voice(Waveform::Sine, first, 0.001f, 0.06f, 0.6f, 0.02f, 1.0f, 0.5f), 0.07f);
    l.Add(Filtered(Hit(Waveform::Square, second, 0.4f, 0.4f), 7000.0f), 0.4f, 0.07f);
    l.Add(Hit(Waveform::Sine, second, 0.4f, 0.5f), 0.4f, 0.07f);
    l.Add(Hit(Waveform::Sine, second * 2.0f, 0.15f, 0.15f), 0.15f, 0.07f);
    return Finish("coin1", std::move(l.samples), 0.5f);
}

// Three triangles rising together (a fifth apart, one slightly detuned) under a fast flutter.
AudioClip Teleport() {
    Layering l;
    const float ratios[] = {1.0f, 1.007f, 1.5f};
    for (float r : ratios) {
        Tone t = Glide(Voice(Waveform::Triangle, 220.0f * r, 0.05f, 0.0f, 1.0f, 0.25f, 1.0f, 0.5f),
                       1760.0f * r, 0.6f);
        t.tremoloRate = 16.0f;
        t.tremoloDepth = 0.6f;
        l.Add(t, 0.55f);
    }
    Tone sparkle =
        Filtered(Voice(Waveform::Noise, 0.0f, 0.2f, 0.0f, 1.0f, 0.25f, 1.0f, 0.12f), 0.0f, 5000.0f);
    sparkle.tremoloRate = 16.0f;
    sparkle.tremoloDepth = 0.8f;
    sparkle.seed = 31u;
    l.Add(sparkle, 0.55f);
    return Finish("teleport", std::move(l.samples), 0.55f);
}

AudioClip Turn() {
    Layering l;
    l.Add(Seeded(Filtered(Voice(Waveform::Noise, 0.0f, 0.005f, 0.06f, 0.0f, 0.0f, 2.0f), 5000.0f, 1500.0f),
                 41u),
          0.065f);
    l.Add(Glide(Hit(Waveform::Triangle, 700.0f, 0.05f, 0.4f), 950.0f, 0.05f), 0.05f);
    return Finish("turn", std::move(l.samples), 0.35f);
}

// A wood-block knock: the fundamental, the block's inharmonic second mode, and a click.
AudioClip Knock(int index, float midi) {
    Layering l;
    const float hz = Synth::MidiToHz(midi);
    l.Add(Hit(Waveform::Sine, hz, 0.12f, 1.0f, 3.0f), 0.12f);
    l.Add(Hit(Waveform::Sine, hz * 2.76f, 0.04f, 0.4f, 3.0f), 0.04f);
    l.Add(Seeded(Filtered(Hit(Waveform::Noise, 0.0f, 0.006f, 0.3f), 4000.0f),
                 50u + static_cast<unsigned>(index)),
          0.006f);
    const std::string name = "pillar" + std::to_string(index);
    return Finish(name.c_str(), std::move(l.samples), 0.6f);
}

AudioClip Jump() {
    Layering l;
    Tone blip = Filtered(Glide(Hit(Waveform::Square, 280.0f, 0.14f, 0.6f), 820.0f, 0.12f), 4000.0f);
    blip.duty = 0.25f;
    l.Add(blip, 0.14f);
    l.Add(Glide(Hit(Waveform::Sine, 280.0f, 0.14f, 0.5f), 820.0f, 0.12f), 0.14f);
    return Finish("jump", std::move(l.samples), 0.45f);
}

// A quick run up the A minor pentatonic, each note a small chime, over a fluttering shimmer.
AudioClip CoinAnimation() {
    Layering l;
    const float run[] = {76, 79, 81, 84, 86, 88, 91, 93, 96, 93, 96, 98, 100, 98, 100, 103};
    constexpr float GAP = 0.07f;
    int i = 0;
    for (float midi : run) {
        // Every other note a hair sharp, so the run glitters instead of marching.
        const float hz = Synth::MidiToHz(midi + ((i % 2) ? 0.08f : 0.0f));
        const float at = GAP * static_cast<float>(i);
        l.Add(Hit(Waveform::Sine, hz, 0.25f, 0.6f), 0.25f, at);
        l.Add(Filtered(Hit(Waveform::Square, hz, 0.12f, 0.15f), 6000.0f), 0.12f, at);
        ++i;
    }
    Tone shimmer = Filtered(Voice(Waveform::Noise, 0.0f, 0.1f, 0.0f, 1.0f, 0.4f, 1.0f, 0.05f), 0.0f, 6000.0f);
    shimmer.tremoloRate = 20.0f;
    shimmer.tremoloDepth = 0.8f;
    shimmer.seed = 61u;
    l.Add(shimmer, 1.0f);
    return Finish("coinAnimation", std::move(l.samples), 0.5f);
}

// One chord per bar; the progression plays twice.
constexpr int BARS = SoundBank::MUSIC_BEATS / 4;
constexpr float ROOTS[4] = {45.0f, 41.0f, 48.0f, 43.0f}; // A2, F2, C3, G2

AudioClip BeatLayer() {
    Sequencer seq(SoundBank::MUSIC_BPM, SoundBank::MUSIC_BEATS, RATE);
    const Tone kick = Glide(Hit(Waveform::Sine, 150.0f, 0.35f, 1.0f), 42.0f, 0.09f);
    const Tone kickClick = Seeded(Filtered(Hit(Waveform::Noise, 0.0f, 0.004f, 0.25f), 3000.0f), 71u);
    const Tone snare = Seeded(Filtered(Hit(Waveform::Noise, 0.0f, 0.18f, 0.55f), 9000.0f, 1200.0f), 73u);
    const Tone snareBody = Hit(Waveform::Triangle, 185.0f, 0.09f, 0.5f);
    Tone hat = Seeded(Filtered(Hit(Waveform::Noise, 0.0f, 0.035f, 0.22f), 0.0f, 7000.0f), 79u);
    // A drum is held exactly as long as it takes to die away.
    auto strike = [&seq](float beat, const Tone& drum) {
        seq.Add(beat, (drum.envelope.attack + drum.envelope.decay) / seq.SecondsPerBeat(), drum);
    };
    for (int bar = 0; bar < BARS; ++bar) {
        const auto b = static_cast<float>(bar * 4);
        const float kicks[] = {0.0f, 2.0f, (bar % 2) ? 2.5f : 1.5f};
        for (float k : kicks) {
            strike(b + k, kick);
            strike(b + k, kickClick);
        }
        for (float s : {1.0f, 3.0f}) {
            strike(b + s, snare);
            strike(b + s, snareBody);
        }
        for (int h = 0; h < 8; ++h) {
            hat.gain = (h % 2) ? 0.28f : 0.2f;
            // The fourth bar lets one hat ring open; nothing rings over the loop's end.
            hat.envelope.decay = (bar == 3 && h == 7) ? 0.2f : 0.035f;
            strike(b + 0.5f * static_cast<float>(h), hat);
        }
    }
    // A light fill into the top of the loop.
    Tone ghost = snare;
    ghost.gain = 0.3f;
    strike(static_cast<float>(SoundBank::MUSIC_BEATS) - 0.5f, ghost);
    return seq.TakeClip("layer0", 0.7f);
}

// Staccato eighths on the chord's root, jumping to the octave and fifth; each note ends before the next.
AudioClip BassLayer() {
    Sequencer seq(SoundBank::MUSIC_BPM, SoundBank::MUSIC_BEATS, RATE);
    const Tone saw = Filtered(Voice(Waveform::Saw, 110.0f, 0.004f, 0.15f, 0.6f, 0.04f, 1.0f, 0.7f), 650.0f);
    const Tone sub = Voice(Waveform::Sine, 55.0f, 0.004f, 0.15f, 0.7f, 0.04f, 1.0f, 0.6f);
    const float steps[8] = {0, 0, 12, 0, 7, 0, 12, 0};
    for (int bar = 0; bar < BARS; ++bar) {
        const float root = ROOTS[bar % 4];
        for (int e = 0; e < 8; ++e) {
            const float beat = static_cast<float>(bar * 4) + 0.5f * static_cast<float>(e);
            seq.AddNote(beat, 0.4f, saw, root + steps[e]);
            seq.AddNote(beat, 0.4f, sub, root + steps[e] - 12.0f);
        }
    }
    return seq.TakeClip("layer1", 0.55f);
}

struct Note {
    float beat;
    float length;
    float midi;
};

// The melody keeps to the chord tones on the strong beats; the last phrase comes to rest before the end.
constexpr Note MELODY[] = {
    // Am
    {0, 1, 76},
    {1, 0.5f, 72},
    {1.5f, 0.5f, 74},
    {2, 1, 76},
    {3, 0.5f, 81},
    {3.5f, 0.5f, 79},
    // F
    {4, 1.5f, 77},
    {5.5f, 0.5f, 76},
    {6, 1, 72},
    {7, 1, 69},
    // C
    {8, 1, 79},
    {9, 0.5f, 76},
    {9.5f, 0.5f, 79},
    {10, 1, 76},
    {11, 0.5f, 74},
    {11.5f, 0.5f, 72},
    // G
    {12, 1.5f, 74},
    {13.5f, 0.5f, 71},
    {14, 1.5f, 67},
    // Am
    {16, 0.5f, 69},
    {16.5f, 0.5f, 72},
    {17, 0.5f, 76},
    {17.5f, 0.5f, 81},
    {18, 1, 79},
    {19, 1, 76},
    // F
    {20, 1, 77},
    {21, 0.5f, 81},
    {21.5f, 0.5f, 77},
    {22, 1, 72},
    {23, 0.5f, 74},
    {23.5f, 0.5f, 76},
    // C
    {24, 1, 79},
    {25, 1, 76},
    {26, 0.5f, 72},
    {26.5f, 0.5f, 74},
    {27, 1, 76},
    // G
    {28, 1, 74},
    {29, 1, 71},
    {30, 1.25f, 67},
};

AudioClip LeadLayer() {
    Sequencer seq(SoundBank::MUSIC_BPM, SoundBank::MUSIC_BEATS, RATE);
    Tone lead = Filtered(Voice(Waveform::Square, 440.0f, 0.01f, 0.15f, 0.55f, 0.12f, 1.0f, 0.5f), 3200.0f);
    lead.duty = 0.3f;
    lead.vibratoRate = 5.5f;
    lead.vibratoDepth = 0.15f;
    const Tone body = Voice(Waveform::Triangle, 220.0f, 0.01f, 0.15f, 0.6f, 0.12f, 1.0f, 0.3f);
    for (const Note& n : MELODY) {
        // Notes are held a little short of their length so repeated notes stay distinct.
        const float held = n.length - 0.1f;
        seq.AddNote(n.beat, held, lead, n.midi);
        seq.AddNote(n.beat, held, body, n.midi - 12.0f);
    }
    return seq.TakeClip("layer2", 0.45f);
}

} // namespace

SoundBank SoundBank::Build() {
    SoundBank bank;
    bank.buttonTap = ButtonTap();
    bank.death = Death();
    bank.fallIntoPit = FallIntoPit();
    bank.sliding = Sliding();
    bank.coin1 = Coin1();
    bank.teleport = Teleport();
    bank.turn = Turn();
    const float knocks[] = {69, 72, 74, 76, 79}; // A4 C5 D5 E5 G5
    for (int i = 0; i < 5; ++i)
        bank.pillars.push_back(Knock(i, knocks[i]));
    bank.jump = Jump();
    bank.coinAnimation = CoinAnimation();
    bank.soundLayers.push_back(BeatLayer());
    bank.soundLayers.push_back(BassLayer());
    bank.soundLayers.push_back(LeadLayer());
    return bank;
}
