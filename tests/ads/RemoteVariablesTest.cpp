// The remote-settings reader: defaults published as JSON text, the first update applied once, and
// malformed remote values keeping the configured value for their key.
#include "tests/ads/AdsTestKit.h"

#include <string>

#include "ads/RemoteVariables.h"
#include "platform/services/fake/FakeRemoteSettings.h"
#include "platform/storage/JsonRecord.h"

namespace ads_test {
namespace {

using platform::LogLevel;
using platform::OrderedJson;

// Feeds the reader through a fake remote service and checks what reaches an AdsConfig. Init
// publishes the configured values as defaults and binds the reader to the config. The service's
// first update, or Init itself when an update came earlier or there is no service, then writes the
// accepted values into that same object, builds the priority maps and raises onConfigLoad. The
// tests therefore read results from config and count the loads. Each reader applies one update, so
// a test that needs several tries needs several readers.
class RemoteVariablesTest : public QuietTest {
protected:
    // The service and the listener are attached before Init, so a test can deliver an update first
    // and still have its load counted.
    RemoteVariablesTest() {
        reader.SetService(&service);
        reader.onConfigLoad.AddListener([this] { ++configLoads; });
    }

    // The reader writes into this object after Init has returned, so it has to outlive the reader.
    // Members are destroyed in reverse order, which takes the reader first, then the service, then
    // this.
    AdsConfig config = SmallConfig();
    platform::FakeRemoteSettings service;
    RemoteVariables reader;
    int configLoads = 0;
};

TEST_F(RemoteVariablesTest, DefaultsAreTheConfiguredValuesAndParseBackToTheRecords) {
    reader.Init(config);
    ASSERT_TRUE(reader.defaults["continue_by_video"].is_string()) << "records are published as JSON text";
    AdPlacement placement;
    ASSERT_EQ(platform::FromJsonText(reader.defaults["continue_by_video"].get<std::string>(), placement),
              platform::JsonLoadResult::Loaded);
    // The first record in SmallConfig is continue_by_video with its full order of six networks, so
    // the round trip covers the nested list too.
    EXPECT_EQ(placement, config.adPlacements[0]);
    AdsPriorities priorities;
    ASSERT_EQ(platform::FromJsonText(reader.defaults["ads_priorities_new"].get<std::string>(), priorities),
              platform::JsonLoadResult::Loaded);
    EXPECT_EQ(priorities, config.adsPriorities);
    // SmallConfig does not set the counts 5, 10 and 2, which come from AdsConfig itself. It does
    // set the 3, the "B" and the "0.0.0" checked further down.
    EXPECT_EQ(reader.defaults["challenge_mode_ad_count"], 5);
    EXPECT_EQ(reader.defaults["rateus_session_count"], 10);
    EXPECT_EQ(reader.defaults["sub_bootup_count"], 2);
    EXPECT_EQ(reader.defaults["ad_logic_type"], "B");
    EXPECT_EQ(reader.defaults["app_version"], "0.0.0");
    // The service answers the defaults for keys it lacks.
    EXPECT_EQ(service.GetString("home_banner"), reader.defaults["home_banner"].get<std::string>());
    EXPECT_EQ(service.GetInt("attempts_ad_count"), 3);
    EXPECT_EQ(configLoads, 0) << "nothing is applied before the service's update";
}

TEST_F(RemoteVariablesTest, WithoutRemoteValuesEverySettingStaysAsConfigured) {
    // A copy, because the reader works on config itself and comparing it with itself would prove
    // nothing.
    const AdsConfig before = config;
    reader.Init(config);
    service.DeliverNothing();
    EXPECT_TRUE(reader.loaded);
    // An update without values still counts as a load, so listeners waiting for the configuration
    // are released.
    EXPECT_EQ(configLoads, 1);
    EXPECT_EQ(config.adPlacements, before.adPlacements);
    EXPECT_EQ(config.adsPriorities, before.adsPriorities);
    EXPECT_EQ(config.challengeAdCount, 5);
    EXPECT_EQ(config.levelFailedAdCount, 5);
    EXPECT_EQ(config.levelCompleteAdCount, 5);
    EXPECT_EQ(config.gameSessionCount, 10);
    EXPECT_EQ(config.subBootupCount, 2);
    EXPECT_EQ(config.attemptsAdCount, 3);
    EXPECT_EQ(config.adLogicType, "B");
    EXPECT_EQ(config.appVersion, "0.0.0");
    ASSERT_TRUE(config.updatedInterPriorities.has_value());
    // The map is built even when no remote list came. Vungle stands second in the configured
    // interstitial list, hence rank 2.
    EXPECT_EQ(config.updatedInterPriorities->at(AdNetwork::VUNGLE).priority, 2);
}

TEST_F(RemoteVariablesTest, OnlyTheFirstUpdateIsApplied) {
    reader.Init(config);
    service.Deliver(
        {{"challenge_mode_ad_count", 7}, {"home_banner", R"({"id":"home_banner","value":false})"}});
    // The second update is dropped as a whole, not key by key: app_version was missing from the
    // first one and still keeps "0.0.0".
    service.Deliver({{"challenge_mode_ad_count", 9},
                     {"home_banner", R"({"id":"home_banner","value":true})"},
                     {"app_version", "9.9"}});
    EXPECT_EQ(configLoads, 1);
    EXPECT_EQ(config.challengeAdCount, 7);
    EXPECT_FALSE(config.GetPlacementById("home_banner")->value);
    EXPECT_EQ(config.appVersion, "0.0.0");
}

TEST_F(RemoteVariablesTest, AnUpdateBeforeInitIsAppliedByInit) {
    service.Deliver({{"sub_bootup_count", "4"}});
    // Nothing is delivered after this call, so the load counted below must come from Init picking
    // up the earlier update.
    reader.Init(config);
    EXPECT_EQ(configLoads, 1);
    EXPECT_EQ(config.subBootupCount, 4) << "counts may come as text";
}

TEST_F(RemoteVariablesTest, WithoutAServiceTheConfiguredValuesApplyAtOnce) {
    // A separate reader, since the fixture's already has a service attached.
    RemoteVariables alone;
    int loads = 0;
    alone.onConfigLoad.AddListener([&loads] { ++loads; });
    alone.Init(config);
    EXPECT_TRUE(alone.loaded);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(config.challengeAdCount, 5);
}

TEST_F(RemoteVariablesTest, ARemotePlacementChangesTheRecordInPlaceAndKeepsItsId) {
    // Taken before the update and compared by address afterwards. Code that keeps such a pointer
    // would be left with a stale record if the update replaced the element instead of changing it.
    const AdPlacement* holder = config.GetPlacementById("home_banner");
    reader.Init(config);
    // All six networks are listed because a non-empty placement order that leaves out one with an
    // adapter is refused. The id "renamed" is ignored, so lookups by the configured id go on
    // working.
    service.Deliver({{"home_banner", R"({"id":"renamed","value":false,"adPriorities":[
        {"name":"audiencenetwork","priority":1},{"name":"ADMOB","priority":2},{"name":"UnityAds","priority":3},
        {"name":"Vungle","priority":4},{"name":"Applovin","priority":5},{"name":"Chartboost","priority":6}]})"}});
    EXPECT_EQ(config.GetPlacementById("renamed"), nullptr);
    ASSERT_EQ(config.GetPlacementById("home_banner"), holder) << "the holder sees the change";
    EXPECT_FALSE(holder->value);
    ASSERT_EQ(holder->adPriorities.size(), 6u);
    const std::optional<AdPriority> fan =
        config.GetAdPriorityByAdNetwork(AdNetwork::AUDIENCENETWORK, "home_banner");
    ASSERT_TRUE(fan.has_value()) << "network names match in any casing";
    EXPECT_EQ(fan->priority, 1);
}

TEST_F(RemoteVariablesTest, AnEmptyRemoteListLeavesThePlacementToTheRemoteGlobalOrder) {
    reader.Init(config);
    // An empty placement order is accepted where a partial one would be refused: it clears the six
    // configured entries. The global lists may be partial, and here the reward list names two
    // known networks and two unknown ones.
    service.Deliver({{"continue_by_video", R"({"id":"continue_by_video","value":true,"adPriorities":[]})"},
                     {"ads_priorities_new", R"({"key":"r2","interstitialPriorities":[],
                       "rewardVideoPriorities":[{"name":"vungle","priority":1},{"name":"Admob","priority":2},
                       {"name":"Nowhere","priority":0},{"name":"Elsewhere","priority":0}],
                       "bannerPriorities":[]})"}});
    EXPECT_TRUE(config.GetPlacementById("continue_by_video")->adPriorities.empty());
    EXPECT_EQ(config.adsPriorities.key, "r2");
    ASSERT_TRUE(config.updatedRewardPriorities.has_value());
    const AdPriorityMap& reward = *config.updatedRewardPriorities;
    EXPECT_EQ(reward.at(AdNetwork::VUNGLE).priority, 1);
    EXPECT_EQ(reward.at(AdNetwork::ADMOB).priority, 2);
    EXPECT_EQ(reward.count(AdNetwork::UNITYADS), 0u) << "a network left out keeps the rank it had";
    // Nowhere and Elsewhere share the key NONE without being refused as a network named twice, and
    // the first one keeps the place.
    EXPECT_EQ(reward.at(AdNetwork::NONE).name, "Nowhere") << "unknown names gather under NONE, first kept";
    // An empty remote list replaces the two configured entries; it does not fall back to them.
    EXPECT_TRUE(config.updatedInterPriorities->empty());
}

// Each remote value here is malformed; the key keeps its configured value and an error line says so.
TEST_F(RemoteVariablesTest, MalformedRemoteValuesKeepTheConfiguredValue) {
    // The label goes into the failure trace, and the last member is a piece of text that the error
    // line must contain.
    struct Case {
        const char* what;
        const char* key;
        OrderedJson value;
        const char* logged;
    };
    // A refused value is refused whole. The partial order also carries "value":false, yet the
    // record must stay switched on. Names are compared without regard to case, so Admob and admob
    // are the same network. The text nested 100,000 deep has to be stopped by the depth limit of
    // 64, and the fraction 1.5 is refused, not cut to 1.
    const Case cases[] = {
        {"placement text that is not JSON", "home_banner", "{\"id\":\"home_banner\",", "home_banner"},
        {"placement that is not an object", "home_banner", "[1,2]", "home_banner"},
        {"placement with a member of the wrong type", "home_banner", R"({"value":"no"})", "home_banner"},
        {"placement order naming a network twice", "continue_by_video",
         R"({"value":true,"adPriorities":[{"name":"Admob","priority":1},{"name":"admob","priority":2},
            {"name":"UnityAds","priority":3},{"name":"Vungle","priority":4},{"name":"Applovin","priority":5},
            {"name":"Chartboost","priority":6},{"name":"AudienceNetwork","priority":7}]})",
         "named twice"},
        {"placement order leaving out a network with an adapter", "continue_by_video",
         R"({"value":false,"adPriorities":[{"name":"Admob","priority":1},{"name":"UnityAds","priority":2}]})",
         "leaves out Chartboost"},
        {"priorities that are not JSON", "ads_priorities_new", "not json", "ads_priorities_new"},
        {"placement text nested 100,000 deep", "home_banner",
         R"({"value":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 64"},
        {"a global list naming a network twice", "ads_priorities_new",
         R"({"key":"bad","interstitialPriorities":[{"name":"Vungle","priority":1},{"name":"VUNGLE","priority":2}]})",
         "named twice"},
        {"a global list that is not an array", "ads_priorities_new", R"({"key":"bad","bannerPriorities":{}})",
         "ads_priorities_new"},
        {"a count that is not a number", "challenge_mode_ad_count", "often", "challenge_mode_ad_count"},
        {"a count that is a fraction", "sub_bootup_count", 1.5, "sub_bootup_count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Config, service and reader are new for each case, since a reader that has applied one
        // update would ignore the next.
        AdsConfig fresh = SmallConfig();
        const AdsConfig before = fresh;
        platform::FakeRemoteSettings remote;
        RemoteVariables variables;
        variables.SetService(&remote);
        variables.Init(fresh);
        // Opened after Init, so the expected error can come from the delivery alone.
        platform::LogCapture log;
        remote.Deliver({{c.key, c.value}});
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_EQ(fresh.adPlacements, before.adPlacements);
        EXPECT_EQ(fresh.adsPriorities, before.adsPriorities);
        EXPECT_EQ(fresh.challengeAdCount, before.challengeAdCount);
        EXPECT_EQ(fresh.subBootupCount, before.subBootupCount);
        ASSERT_TRUE(fresh.updatedInterPriorities.has_value()) << "the maps come from the configured lists";
        // The two entries are the configured AdMob and Vungle, also in the case whose remote
        // interstitial list was refused.
        EXPECT_EQ(fresh.updatedInterPriorities->size(), 2u);
        // A bad value does not hold up the load: the reader finishes with what it has.
        EXPECT_TRUE(variables.loaded);
    }
}

TEST_F(RemoteVariablesTest, OneMalformedKeyDoesNotStopTheOthers) {
    reader.Init(config);
    // The broken text comes with three good values, which must all arrive. The negative count is
    // stored as sent, without clamping.
    service.Deliver({{"home_banner", "{broken"},
                     {"level_failed_ad_count", 0},
                     {"attempts_ad_count", -2},
                     {"ad_logic_type", "A"}});
    EXPECT_TRUE(config.GetPlacementById("home_banner")->value);
    EXPECT_EQ(config.levelFailedAdCount, 0) << "0 is a valid count: it means never";
    EXPECT_EQ(config.attemptsAdCount, -2);
    EXPECT_EQ(config.adLogicType, "A");
}

TEST_F(RemoteVariablesTest, ResetForgetsTheServiceAndTheListeners) {
    reader.Init(config);
    // Reset comes between Init and the delivery, so the update finds a reader that was bound to
    // config but no longer listens. The count still at 5 shows that the update itself was not
    // applied, beyond the listener staying silent.
    reader.Reset();
    service.Deliver({{"challenge_mode_ad_count", 8}});
    EXPECT_EQ(configLoads, 0);
    EXPECT_EQ(config.challengeAdCount, 5);
    EXPECT_FALSE(reader.loaded);
}

} // namespace
} // namespace ads_test
