// Lookups on the manager's configuration: placements by exact id, ranks by network in any casing.
#include "tests/ads/AdsTestKit.h"

namespace ads_test {
namespace {

// Pins the lookup rules of the ad manager's configuration, on SmallConfig or on lists built in
// place. Placement ids compare by exact case and network names in any case; where entries repeat,
// the first one counts. A lookup that finds nothing gives a null pointer or an empty optional,
// while CheckPlacementPriorities answers with a text that is empty when the list is usable.
TEST(AdsConfigTest, PlacementIdsMatchExactlyAndTheFirstRecordWins) {
    AdsConfig config = SmallConfig();
    // Same id as a record already there but with value false, so a true below can only come from
    // the earlier record.
    config.adPlacements.push_back({"home_banner", false, {}});
    ASSERT_NE(config.GetPlacementById("home_banner"), nullptr);
    EXPECT_TRUE(config.GetPlacementById("home_banner")->value);
    EXPECT_EQ(config.GetPlacementById("Home_Banner"), nullptr);
    EXPECT_EQ(config.GetPlacementById("skip_level_by_video"), nullptr);
}

TEST(AdsConfigTest, RanksAreFoundByNetworkWhateverTheCasingOfTheList) {
    AdsConfig config = SmallConfig();
    config.adsPriorities.interstitialPriorities = {{"VUNGLE", 4}, {"vungle", 9}, {"admob", 2}};
    EXPECT_EQ(config.GetInterPriorityByAdNetwork(AdNetwork::VUNGLE)->priority, 4) << "the first entry counts";
    EXPECT_EQ(config.GetInterPriorityByAdNetwork(AdNetwork::ADMOB)->priority, 2);
    EXPECT_FALSE(config.GetInterPriorityByAdNetwork(AdNetwork::CHARTBOOST).has_value());
    EXPECT_EQ(config.GetRewardPriorityByAdNetwork(AdNetwork::UNITYADS)->priority, 1);
    EXPECT_EQ(config.GetBannerPriorityByAdNetwork(AdNetwork::ADMOB)->priority, 1);
    // continue_by_video carries FullOrder, where Applovin is the fourth name, hence rank 4.
    EXPECT_EQ(config.GetAdPriorityByAdNetwork(AdNetwork::APPLOVIN, "continue_by_video")->priority, 4);
    // home_banner's record has an empty order, and this lookup does not fall back to
    // bannerPriorities, where Admob has rank 1.
    EXPECT_FALSE(config.GetAdPriorityByAdNetwork(AdNetwork::ADMOB, "home_banner").has_value());
    EXPECT_FALSE(config.GetAdPriorityByAdNetwork(AdNetwork::ADMOB, "no_such_placement").has_value());
}

TEST(AdsConfigTest, ANetworkServesTheFirstEntryOfANameAndKind) {
    AdnetworkConfig network;
    network.placements = {{"home_banner", AdType::BANNER, "first", false},
                          {"home_banner", AdType::INTERSTITIAL, "other kind", false},
                          {"home_banner", AdType::BANNER, "second", true}};
    EXPECT_EQ(network.FindPlacement("home_banner", AdType::BANNER)->unitId, "first");
    EXPECT_EQ(network.FindPlacement("home_banner", AdType::INTERSTITIAL)->unitId, "other kind");
    EXPECT_EQ(network.FindPlacement("home_banner", AdType::REWARD_VIDEO), nullptr);
    AdsConfig config;
    EXPECT_EQ(config.ConfigFor(AdNetwork::POKKT), nullptr) << "the manager holds no POKKT configuration";
    // Compares addresses: the pointer leads to the member of this config, not to a copy.
    EXPECT_EQ(config.ConfigFor(AdNetwork::ADMOB), &config.admobAdConfig);
}

TEST(AdsConfigTest, APlacementOrderMustNameEachNetworkWithAnAdapterOnce) {
    const std::vector<AdNetwork>& adapters = AdsConfig::DefaultAdapterNetworks();
    struct Case {
        std::vector<AdPriority> list;
        const char* problem; // empty: usable
    };
    // An empty list passes, and so does an unknown name such as Mystery as long as all six
    // adapters are named.
    const Case cases[] = {
        {{}, ""},
        {FullOrder(), ""},
        {Order({"ADMOB", "unityads", "Vungle", "Applovin", "Chartboost", "AudienceNetwork", "Mystery"}), ""},
        {Order({"Admob", "UnityAds"}), "leaves out Chartboost, Vungle, Applovin, AudienceNetwork"},
        {Order({"Admob", "UnityAds", "Vungle", "Applovin", "Chartboost", "AudienceNetwork", "AdMob"}),
         "\"Admob\" is named twice"},
    };
    for (const Case& c : cases) {
        const std::string problem = CheckPlacementPriorities(c.list, adapters);
        // A find with an empty text always succeeds, so a usable list needs the exact comparison.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

} // namespace
} // namespace ads_test
