// Renders tones placed on a beat grid into one loop, so music layers made on the same grid loop in step.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace platform {

// A note that rings past the end of the loop wraps round to its start, as it would when the loop plays
// again: the clip then joins itself without a click.
class Sequencer {
public:
    // `beats` whole beats at `bpm`; every sequencer with the same three values makes clips of equal length.
    Sequencer(float bpm, int beats, int sampleRate = AudioClip::DEFAULT_FREQUENCY);

    float bpm() const { return m_bpm; }
    int beats() const { return m_beats; }
    int sampleRate() const { return m_sampleRate; }
    int frames() const { return static_cast<int>(m_samples.size()); }
    float SecondsPerBeat() const { return 60.0f / m_bpm; }

    // Plays `tone` at `beat` (0 is the first), held for `lengthBeats`.
    void Add(float beat, float lengthBeats, const Tone& tone);
    // The same at a MIDI note; a glide keeps its interval.
    void AddNote(float beat, float lengthBeats, Tone tone, float midiNote);

    const std::vector<float>& samples() const { return m_samples; }
    // The loop as a mono clip, scaled so its loudest sample is `peak` (when above 0). Leaves this empty.
    AudioClip TakeClip(std::string name, float peak = 0.0f);

private:
    float m_bpm;
    int m_beats;
    int m_sampleRate;
    std::vector<float> m_samples;
};

} // namespace platform
