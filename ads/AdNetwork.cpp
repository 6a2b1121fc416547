// Network names and their case-insensitive lookup.
#include "ads/AdNetwork.h"

#include <cctype>

// Maps networks to their display names and back. The names here are the single source for both
// directions: lookup upper-cases them and compares, so "unityAds" becomes "UNITYADS" and matches
// "UnityAds". Unknown text yields NONE.
const char* AdNetworkName(AdNetwork network) {
    switch (network) {
    case AdNetwork::VUNGLE:
        return "Vungle";
    case AdNetwork::CHARTBOOST:
        return "Chartboost";
    case AdNetwork::ADMOB:
        return "Admob";
    case AdNetwork::AUDIENCENETWORK:
        return "AudienceNetwork";
    case AdNetwork::UNITYADS:
        return "UnityAds";
    case AdNetwork::APPLOVIN:
        return "Applovin";
    case AdNetwork::POKKT:
        return "POKKT";
    case AdNetwork::NONE:
        break;
    }
    return "NONE";
}

// Expects text already in upper case; "Admob" passed directly matches nothing. AdNetworkFromName
// does the conversion first.
AdNetwork GetAdNetworkByName(std::string_view upperCaseName) {
    // The order of the comparisons is the configuration's documented order.
    static constexpr AdNetwork ORDER[] = {
        AdNetwork::ADMOB,           AdNetwork::VUNGLE,     AdNetwork::APPLOVIN, AdNetwork::UNITYADS,
        AdNetwork::AUDIENCENETWORK, AdNetwork::CHARTBOOST, AdNetwork::POKKT};
    for (AdNetwork network : ORDER)
        if (upperCaseName == ToUpperAscii(AdNetworkName(network))) return network;
    return AdNetwork::NONE;
}

AdNetwork AdNetworkFromName(std::string_view name) {
    return GetAdNetworkByName(ToUpperAscii(name));
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}
