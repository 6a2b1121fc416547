// The ad networks the game knows, and the name lookups the configuration uses to match them.
#pragma once

#include <string>
#include <string_view>

// There is no value 0; NONE stands for any text that names no network.
enum class AdNetwork {
    VUNGLE = 1,
    CHARTBOOST = 2,
    ADMOB = 3,
    AUDIENCENETWORK = 4,
    UNITYADS = 5,
    APPLOVIN = 6,
    POKKT = 7,
    NONE = 8,
};

// "Vungle", "Chartboost", "Admob", "AudienceNetwork", "UnityAds", "Applovin", "POKKT"; "NONE" for NONE.
const char* AdNetworkName(AdNetwork network);

// Exact comparison with the upper-case forms of the names; callers upper-case first ("ADMOB" → ADMOB,
// "Admob" → NONE).
AdNetwork GetAdNetworkByName(std::string_view upperCaseName);

// Any casing ("admob", "Admob", "ADMOB" all give ADMOB).
AdNetwork AdNetworkFromName(std::string_view name);

// ASCII upper case; network names are plain ASCII.
std::string ToUpperAscii(std::string_view text);
