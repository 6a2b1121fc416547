// The release configuration in assets/ads.json, and what a broken file falls back to.
#include "tests/ads/AdsTestKit.h"

#include "ads/AdsConfigFile.h"
#include "ads/RemoteVariables.h"
#include "platform/services/SystemBrowser.h"

namespace ads_test {
namespace {

using platform::LogLevel;

// Checks that the shipped ads.json loads without an error or a warning and has what each placement
// needs, and that damaged text turns into defaults plus an error in the log. Load reads a file
// from the assets folder, while Parse takes the text directly, so the broken cases need no files.
// A platform::LogCapture opened just before the call under test sees what that call logs, even
// though QuietTest keeps the log silent around each test.
class AdsConfigFileTest : public QuietTest {};

TEST_F(AdsConfigFileTest, TheShippedConfigurationReadsCleanlyAndCoversEveryPlacement) {
    platform::LogCapture log;
    const AdsReleaseConfig release = AdsConfigFile::Load(AssetsDir() + "/" + AdsConfigFile::FILE_NAME);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    const AdsConfig& config = release.ads;
    // PLACEMENT_COUNT bounds the Placement values, so a placement added to the code fails here
    // until ads.json has its record.
    for (int i = 0; i < PLACEMENT_COUNT; ++i) {
        const auto placement = static_cast<Placement>(i);
        const char* name = PlacementName(placement);
        const AdPlacement* record = config.GetPlacementById(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_TRUE(record->value) << name;
        EXPECT_EQ(CheckPlacementPriorities(record->adPriorities, config.adapterNetworks), "") << name;
        // Every kind of placement has at least one network that serves it.
        int served = 0;
        // Each network adds at most 1, however many entries match. ConfigFor's pointer is used
        // unchecked, so adapterNetworks may hold only networks that have a configuration; POKKT
        // has none.
        for (AdNetwork network : config.adapterNetworks)
            served += config.ConfigFor(network)->FindPlacement(name, PlacementAdType(placement)) != nullptr;
        // The floor is two networks for a banner placement and five for the other kinds.
        EXPECT_GE(served, PlacementAdType(placement) == AdType::BANNER ? 2 : 5) << name;
    }
    // The global lists go through the same check as a placement's own order; an empty text means
    // nothing to report.
    for (const std::vector<AdPriority>* list :
         {&config.adsPriorities.interstitialPriorities, &config.adsPriorities.rewardVideoPriorities,
          &config.adsPriorities.bannerPriorities})
        EXPECT_EQ(CheckPlacementPriorities(*list, config.adapterNetworks), "") << "every adapter has a rank";
    for (const AdnetworkPlacement& entry : config.unityAdConfig.placements)
        EXPECT_TRUE(entry.autoCached) << entry.name << ": Unity Ads never answers a load request";
    EXPECT_FALSE(config.admobAdConfig.appId.empty());
    EXPECT_TRUE(config.applovinAdConfig.zoneActive);
    EXPECT_EQ(config.challengeAdCount, 5);
    EXPECT_EQ(config.subBootupCount, 2);
    EXPECT_NE(config.appVersion, QF_VERSION) << "the kill switch is off for the version that ships";
    EXPECT_TRUE(platform::SystemBrowser::IsAllowedUrl(release.storeReviewUrl));
}

TEST_F(AdsConfigFileTest, TheShippedDefaultsSurviveAnUpdateWithNoValues) {
    AdsConfig config = AdsConfigFile::Load(AssetsDir() + "/" + AdsConfigFile::FILE_NAME).ads;
    const AdsConfig before = config;
    RemoteVariables reader;
    // Opened after Load, so only errors logged by reader.Init count.
    platform::LogCapture log;
    reader.Init(config);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(config.adPlacements, before.adPlacements);
    EXPECT_EQ(config.adsPriorities, before.adsPriorities);
}

TEST_F(AdsConfigFileTest, BrokenPartsAreReportedAndReplacedBySafeValues) {
    // Parse gets text, logged must occur in an error line, and check looks at the result. As check
    // is a plain function pointer, a case's lambda cannot capture anything.
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
        void (*check)(const AdsConfig&);
    };
    const Case cases[] = {
        {"not JSON", "{\"adPlacements\": [", "not JSON",
         [](const AdsConfig& c) {
             EXPECT_TRUE(c.adPlacements.empty());
             EXPECT_EQ(c.challengeAdCount, 5);
         }},
        {"not an object", "[]", "must be an object",
         [](const AdsConfig& c) { EXPECT_EQ(c.gameSessionCount, 10); }},
        {"a count that is text", R"({"challengeAdCount": "five"})", "challengeAdCount",
         [](const AdsConfig& c) { EXPECT_EQ(c.challengeAdCount, 5); }},
        {"a placement order leaving out networks",
         R"({"adPlacements": [{"id": "home_banner", "value": true, "adPriorities": [{"name": "Admob", "priority": 1}]}]})",
         "leaves out",
         [](const AdsConfig& c) {
             // Only one of the six adapter networks is named, so the whole order is dropped, but
             // the record itself stays.
             ASSERT_EQ(c.adPlacements.size(), 1u);
             EXPECT_TRUE(c.adPlacements[0].adPriorities.empty()) << "the global order applies instead";
         }},
        {"a global list naming a network twice",
         R"({"adsPriorities": {"interstitialPriorities": [{"name": "Admob", "priority": 1}, {"name": "ADMOB", "priority": 2}]}})",
         "twice",
         [](const AdsConfig& c) {
             // Names compare without regard to case, so ADMOB repeats Admob: the second entry goes
             // and rank 1 stays.
             ASSERT_EQ(c.adsPriorities.interstitialPriorities.size(), 1u);
             EXPECT_EQ(c.adsPriorities.interstitialPriorities[0].priority, 1);
         }},
        {"an entry of unknown ad type",
         R"({"networks": {"admob": {"placements": [{"name": "home_banner", "adType": "POPUP", "unitId": "x"},
                                                  {"name": "home_banner", "adType": 1, "unitId": "y"}]}}})",
         "adType",
         [](const AdsConfig& c) {
             // An adType may be a name or a number: POPUP is dropped and the entry with 1 is kept,
             // so y is the one unit left.
             ASSERT_EQ(c.admobAdConfig.placements.size(), 1u);
             EXPECT_EQ(c.admobAdConfig.placements[0].unitId, "y");
         }},
        {"a Unity Ads entry waiting for loads",
         R"({"networks": {"UnityAds": {"placements": [{"name": "continue_by_video", "adType": "REWARD_VIDEO",
                                                     "unitId": "v", "autoCached": false}]}}})",
         "autoCached",
         [](const AdsConfig& c) {
             ASSERT_EQ(c.unityAdConfig.placements.size(), 1u);
             // The entry is kept, but its false is overruled and reads true.
             EXPECT_TRUE(c.unityAdConfig.placements[0].autoCached);
         }},
        {"networks that are not an object", R"({"networks": []})", "networks",
         [](const AdsConfig& c) { EXPECT_TRUE(c.admobAdConfig.placements.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        const AdsReleaseConfig release = AdsConfigFile::Parse(c.text, "ads.json");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        c.check(release.ads);
    }
}

TEST_F(AdsConfigFileTest, AMissingFileGivesNoAdsAndSaysSo) {
    platform::LogCapture log;
    const AdsReleaseConfig release = AdsConfigFile::Load(AssetsDir() + "/no-such-ads.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-ads.json"));
    EXPECT_TRUE(release.ads.adPlacements.empty());
    EXPECT_TRUE(release.reviewSettingsUrl.empty());
}

} // namespace
} // namespace ads_test
