// A small ad configuration built in code (two networks' worth of orders, three placement records), so each
// case reads against values it can see; and the shipped assets folder for the release configuration.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"
#include "platform/log/Log.h"

namespace ads_test {

inline std::string AssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

inline std::vector<AdPriority> Order(std::initializer_list<const char*> names) {
    std::vector<AdPriority> list;
    int rank = 1;
    for (const char* name : names)
        list.push_back({name, rank++});
    return list;
}

// Every network the game has adapters for, in a given order.
inline std::vector<AdPriority> FullOrder() {
    return Order({"Admob", "UnityAds", "Vungle", "Applovin", "Chartboost", "AudienceNetwork"});
}

inline AdsConfig SmallConfig() {
    AdsConfig config;
    config.adPlacements = {
        {"continue_by_video", true, FullOrder()},
        {"home_banner", true, {}},
        {"level_mode_game_over_interstitial", false, {}},
    };
    config.adsPriorities.key = "test";
    config.adsPriorities.interstitialPriorities = Order({"Admob", "Vungle"});
    config.adsPriorities.rewardVideoPriorities = Order({"UnityAds", "Admob"});
    config.adsPriorities.bannerPriorities = Order({"Admob"});
    config.adLogicType = "B";
    config.attemptsAdCount = 3;
    config.appVersion = "0.0.0";
    return config;
}

class QuietTest : public ::testing::Test {
protected:
    QuietTest() { platform::SetLogQuiet(true); }
    ~QuietTest() override { platform::SetLogQuiet(false); }
};

} // namespace ads_test
