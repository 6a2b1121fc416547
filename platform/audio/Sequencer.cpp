// Beat-grid placement on top of the synth's note renderer.
#include "platform/audio/Sequencer.h"

#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

// Places notes given in beats into one mono buffer whose length is fixed here from tempo, beat
// count and rate. Add and AddNote mix tones into it with wrapping on, and TakeClip hands the
// buffer over, so it comes after the last note.
Sequencer::Sequencer(float bpm, int beats, int sampleRate)
    : m_bpm(bpm), m_beats(beats), m_sampleRate(sampleRate) {
    if (!(m_bpm > 0.0f) || m_beats <= 0 || m_sampleRate <= 0) {
        LogError("Sequencer: %g bpm, %d beats at %d Hz is no loop; one beat at 120 bpm is used",
                 static_cast<double>(bpm), beats, sampleRate);
        m_bpm = 120.0f;
        m_beats = 1;
        if (m_sampleRate <= 0) m_sampleRate = AudioClip::DEFAULT_FREQUENCY;
    }
    // Rounding once for the whole loop avoids per-beat error: 4 beats at 120 bpm and 44100 Hz give
    // 88200 frames.
    const double frames = std::round(m_beats * 60.0 / m_bpm * m_sampleRate);
    m_samples.assign(static_cast<std::size_t>(frames), 0.0f);
}

void Sequencer::Add(float beat, float lengthBeats, const Tone& tone) {
    if (!(beat >= 0.0f) || beat >= static_cast<float>(m_beats) || !(lengthBeats >= 0.0f)) {
        LogWarning("Sequencer: a note at beat %g lasting %g beats is outside the %d-beat loop; it is skipped",
                   static_cast<double>(beat), static_cast<double>(lengthBeats), m_beats);
        return;
    }
    // A beat just short of the loop's end may round up to the buffer's length; wrapping then puts
    // it at frame 0.
    const auto start = static_cast<int>(std::lround(beat * 60.0 / m_bpm * m_sampleRate));
    Synth::RenderInto(tone, lengthBeats * SecondsPerBeat(), m_sampleRate, m_samples, start, true);
}

void Sequencer::AddNote(float beat, float lengthBeats, Tone tone, float midiNote) {
    const float hz = Synth::MidiToHz(midiNote);
    // Needs the tone's old frequency, so it runs before the overwrite: 220 to 440 Hz moved to note
    // 69 becomes 440 to 880.
    if (tone.endFrequency > 0.0f && tone.frequency > 0.0f) tone.endFrequency *= hz / tone.frequency;
    tone.frequency = hz;
    Add(beat, lengthBeats, tone);
}

AudioClip Sequencer::TakeClip(std::string name, float peak) {
    if (peak > 0.0f) Synth::Normalise(m_samples, peak);
    return AudioClip(std::move(name), std::move(m_samples), 1, m_sampleRate);
}

} // namespace platform
