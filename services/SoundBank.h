// The game's sounds, all made at start-up by the synth: the effects, the sliding loop and the music layers.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

// Every clip is mono at 44.1 kHz. Players hold pointers to these clips, so keep the bank where it is
// (the scene's sound object owns it) once sources play from it.
struct SoundBank {
    static constexpr int SAMPLE_RATE = 44100;
    // The music: 8 bars of 4/4 at 120 bpm, 16 seconds; every layer has exactly this length.
    static constexpr float MUSIC_BPM = 120.0f;
    static constexpr int MUSIC_BEATS = 32;

    platform::AudioClip buttonTap;
    platform::AudioClip death;
    platform::AudioClip fallIntoPit;
    // Loops seamlessly.
    platform::AudioClip sliding;
    platform::AudioClip coin1;
    platform::AudioClip teleport;
    platform::AudioClip turn;
    // Short knocks at different pitches; one is drawn at random.
    std::vector<platform::AudioClip> pillars;
    platform::AudioClip jump;
    platform::AudioClip coinAnimation;
    // Layer 0 the beat, 1 the bass, 2 the lead: one key, one chord progression, equal lengths, seamless ends.
    std::vector<platform::AudioClip> soundLayers;

    static SoundBank Build();
};
