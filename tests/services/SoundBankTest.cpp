// The game's sound bank: every clip is usable, distinct and shaped as designed; the loops join seamlessly.
#include "services/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using platform::AudioClip;

namespace {

// Built once for the suite: the music alone is a few million samples.
class SoundBankTest : public ::testing::Test {
protected:
    // Build() runs once, and the clips are then shared read-only by the tests.
    static void SetUpTestSuite() { s_bank = new SoundBank(SoundBank::Build()); }
    static void TearDownTestSuite() {
        delete s_bank;
        s_bank = nullptr;
    }
    static const SoundBank& Bank() { return *s_bank; }

    // Pairs a clip with its field name for failure messages. The pointer leads into the shared
    // bank and holds until the suite is torn down.
    struct Named {
        std::string field;
        const AudioClip* clip;
    };
    // The sounds that are played once through. A new effect has to be listed here by hand to be
    // tested; pillar knocks are picked up from their vector.
    static std::vector<Named> Effects() {
        const SoundBank& b = Bank();
        std::vector<Named> all = {{"buttonTap", &b.buttonTap},
                                  {"death", &b.death},
                                  {"fallIntoPit", &b.fallIntoPit},
                                  {"coin1", &b.coin1},
                                  {"teleport", &b.teleport},
                                  {"turn", &b.turn},
                                  {"jump", &b.jump},
                                  {"coinAnimation", &b.coinAnimation}};
        for (std::size_t i = 0; i < b.pillars.size(); ++i)
            all.push_back({"pillar" + std::to_string(i), &b.pillars[i]});
        return all;
    }
    // The clips that repeat, kept apart because they must join end to start, whereas the effects
    // must begin and end near zero.
    static std::vector<Named> Loops() {
        const SoundBank& b = Bank();
        std::vector<Named> all = {{"sliding", &b.sliding}};
        for (std::size_t i = 0; i < b.soundLayers.size(); ++i)
            all.push_back({"layer" + std::to_string(i), &b.soundLayers[i]});
        return all;
    }
    static std::vector<Named> Everything() {
        std::vector<Named> all = Effects();
        for (const Named& n : Loops())
            all.push_back(n);
        return all;
    }

private:
    static SoundBank* s_bank;
};

SoundBank* SoundBankTest::s_bank = nullptr;

// Upward zero crossings per second over a stretch of a clip: its pitch, for a clean tone.
double CrossingRate(const AudioClip& clip, float from, float to) {
    const auto& s = clip.pcm();
    // Turns fractions of the clip into sample indexes. An index is also a frame, as the bank's
    // clips are mono.
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.samples()));
    const auto b = static_cast<std::size_t>(to * static_cast<float>(clip.samples()));
    int n = 0;
    // Starts one past a because each sample is compared with the one before it.
    for (std::size_t i = a + 1; i < b; ++i)
        n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    // Crossings divided by the stretch's length in seconds: 44 crossings in 4410 samples at 44100
    // Hz are 44 / 0.1, or 440 per second.
    return n / (static_cast<double>(b - a) / clip.frequency());
}

TEST_F(SoundBankTest, EveryClipIsMonoAt44kAndStaysBelowFullScale) {
    for (const Named& n : Everything()) {
        const AudioClip& c = *n.clip;
        // The clip's own name must equal the field's, so a message that prints either one points
        // to the same sound.
        EXPECT_EQ(c.name(), n.field);
        EXPECT_FALSE(c.empty()) << n.field;
        EXPECT_EQ(c.channels(), 1) << n.field;
        EXPECT_EQ(c.frequency(), SoundBank::SAMPLE_RATE) << n.field;
        int peak = 0;
        for (std::int16_t s : c.pcm())
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // A sample at full scale is one the clip had to clip.
        EXPECT_LT(peak, 32767) << n.field;
        // 3277 is about a tenth of full scale.
        EXPECT_GT(peak, 3277) << n.field << " is nearly silent";
    }
}

TEST_F(SoundBankTest, EffectsAreShortAndStartAndEndInSilence) {
    for (const Named& n : Effects()) {
        const AudioClip& c = *n.clip;
        EXPECT_LT(c.length(), 2.0f) << n.field;
        // A clip that starts or stops away from zero makes the output jump, which is heard as a
        // click.
        EXPECT_LT(std::fabs(c.Sample(0)), 0.01f) << n.field;
        EXPECT_LT(std::fabs(c.Sample(c.samples() - 1)), 0.01f) << n.field;
    }
}

TEST_F(SoundBankTest, LoopsJoinTheirEndToTheirStartWithoutAClick) {
    for (const Named& n : Loops()) {
        const AudioClip& c = *n.clip;
        const int frames = c.samples();
        // The mean change from one sample to the next, over frames - 1 pairs, is the yardstick for
        // the seam below.
        double step = 0.0;
        for (int i = 1; i < frames; ++i)
            step += std::fabs(c.Sample(i) - c.Sample(i - 1));
        step /= static_cast<double>(frames - 1);
        // When a loop wraps, playback goes from the last sample straight to the first; this is the
        // size of that jump.
        const float seam = std::fabs(c.Sample(frames - 1) - c.Sample(0));
        // No bigger than an ordinary step of the sound itself, and small in absolute terms.
        EXPECT_LE(seam, 4.0 * step + 1e-4) << n.field;
        // A loud, busy clip has large ordinary steps and would allow a large seam, hence the fixed
        // limit as well.
        EXPECT_LT(seam, 0.02f) << n.field;
    }
}

TEST_F(SoundBankTest, MusicLayersAreEqualWholeBeatLoops) {
    const auto& layers = Bank().soundLayers;
    // Fatal, because layers[0] is the reference for the others below.
    ASSERT_GE(layers.size(), 3u);
    const double framesPerBeat = 60.0 / SoundBank::MUSIC_BPM * SoundBank::SAMPLE_RATE;
    for (const AudioClip& layer : layers) {
        // Layers of unequal length would drift apart a little more with every repeat.
        EXPECT_EQ(layer.samples(), layers[0].samples()) << layer.name();
        // Dividing the length by the frames in a beat must give the full beat count, with no
        // fraction left over at the wrap.
        EXPECT_DOUBLE_EQ(layer.samples() / framesPerBeat, SoundBank::MUSIC_BEATS) << layer.name();
    }
    EXPECT_FLOAT_EQ(layers[0].length(), 16.0f);
}

TEST_F(SoundBankTest, NoTwoClipsAreTheSame) {
    const std::vector<Named> all = Everything();
    // Starting j after i compares each pair once and no clip with itself.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i].clip->pcm(), all[j].clip->pcm()) << all[i].field << " and " << all[j].field;
}

TEST_F(SoundBankTest, GlidesGoTheWayTheirNamesSay) {
    const SoundBank& b = Bank();
    const struct {
        const char* name;
        const AudioClip* clip;
        bool rises;
    } cases[] = {
        {"jump", &b.jump, true},
        {"teleport", &b.teleport, true},
        {"fallIntoPit", &b.fallIntoPit, false},
        {"death", &b.death, false},
    };
    for (const auto& c : cases) {
        // The windows leave out the very start and the last quarter of the clip. A rise from 500
        // crossings must pass 650, and a fall from 500 must drop below about 385.
        const double early = CrossingRate(*c.clip, 0.05f, 0.3f);
        const double late = CrossingRate(*c.clip, 0.5f, 0.75f);
        if (c.rises)
            EXPECT_GT(late, early * 1.3) << c.name;
        else
            EXPECT_LT(late, early / 1.3) << c.name;
    }
}

TEST_F(SoundBankTest, PillarKnocksAreShortAndEachAtItsOwnPitch) {
    const auto& knocks = Bank().pillars;
    ASSERT_GE(knocks.size(), 3u);
    // Zero lets the first knock pass if it has any pitch at all.
    double previous = 0.0;
    for (const AudioClip& k : knocks) {
        EXPECT_LT(k.length(), 0.3f) << k.name();
        const double pitch = CrossingRate(k, 0.0f, 0.5f);
        // The margin is 3 percent, about half a semitone, so the knocks must be stored from low to
        // high: after one at 200, the next must exceed 206.
        EXPECT_GT(pitch, previous * 1.03) << k.name() << " is not above the knock before it";
        previous = pitch;
    }
}

} // namespace
