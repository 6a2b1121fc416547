// Network names match in any casing through the configuration's lookups; placements and ad kinds have
// exact text forms.
#include <gtest/gtest.h>

#include "ads/AdNetwork.h"
#include "ads/AdsConfig.h"
#include "ads/OstrelAdTypes.h"

namespace {

// Runs each parser over a table or over the whole enum and compares its answer with the expected
// value. Network texts go to two lookups: AdNetworkFromName ignores casing, while
// AdsConfig::GetAdNetworkByName takes only the upper-case form, and both answer NONE for unknown
// text. The placement and ad kind parsers return a success flag and write through an out
// parameter, so the tests also check what a refused text leaves in it.
TEST(AdNamesTest, NetworkNamesMatchInAnyCasingOnlyThroughTheUpperCaseForm) {
    struct Case {
        const char* text;
        AdNetwork anyCase;
        AdNetwork exactUpper;
    };
    const Case cases[] = {
        {"Admob", AdNetwork::ADMOB, AdNetwork::NONE},
        {"ADMOB", AdNetwork::ADMOB, AdNetwork::ADMOB},
        {"admob", AdNetwork::ADMOB, AdNetwork::NONE},
        {"audienceNETWORK", AdNetwork::AUDIENCENETWORK, AdNetwork::NONE},
        {"UNITYADS", AdNetwork::UNITYADS, AdNetwork::UNITYADS},
        {"pokkt", AdNetwork::POKKT, AdNetwork::NONE},
        {"Unity Ads", AdNetwork::NONE, AdNetwork::NONE},
        {"", AdNetwork::NONE, AdNetwork::NONE},
        {"NONE", AdNetwork::NONE, AdNetwork::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdNetworkFromName(c.text), c.anyCase) << c.text;
        EXPECT_EQ(AdsConfig::GetAdNetworkByName(c.text), c.exactUpper) << c.text;
    }
}

TEST(AdNamesTest, EveryPlacementRoundTripsThroughItsTextAndNothingElseParses) {
    // Casting each integer below PLACEMENT_COUNT relies on the enum values running from 0 without
    // gaps.
    for (int i = 0; i < PLACEMENT_COUNT; ++i) {
        const auto placement = static_cast<Placement>(i);
        Placement parsed = Placement::home_banner;
        ASSERT_TRUE(ParsePlacement(PlacementName(placement), parsed)) << i;
        EXPECT_EQ(parsed, placement);
    }
    EXPECT_STREQ(PlacementName(Placement::continue_by_video), "continue_by_video");
    // Pins the number too: a value inserted earlier in the enum could still round-trip but would
    // shift this one.
    EXPECT_EQ(static_cast<int>(Placement::initial_attempt_interstitial), 14);
    Placement untouched = Placement::home_banner;
    for (const char* text : {"Continue_by_video", "continue_by_video ", "", "2"})
        EXPECT_FALSE(ParsePlacement(text, untouched)) << "placements match exactly: '" << text << "'";
    EXPECT_EQ(untouched, Placement::home_banner);
}

TEST(AdNamesTest, AdTypesParseByNameOrNumber) {
    struct Case {
        const char* text;
        bool parses;
        AdType type;
    };
    const Case cases[] = {
        {"INTERSTITIAL", true, AdType::INTERSTITIAL},
        {"reward_video", true, AdType::REWARD_VIDEO},
        {"1", true, AdType::BANNER},
        {"2", true, AdType::REWARD_VIDEO},
        {"3", false, AdType::INTERSTITIAL},
        {"video", false, AdType::INTERSTITIAL},
    };
    for (const Case& c : cases) {
        // Reset for each row, so the rows for "3" and "video" show that a refused text leaves the
        // caller's value alone.
        AdType type = AdType::INTERSTITIAL;
        EXPECT_EQ(ParseAdType(c.text, type), c.parses) << c.text;
        EXPECT_EQ(type, c.type) << c.text;
    }
}

} // namespace
