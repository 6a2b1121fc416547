// Reading ads.json: the counters, placements, global priorities, each network's ids and placement entries,
// and the review settings' addresses. Bad parts are reported and replaced by safe values.
#include "ads/AdsConfigFile.h"
#include "platform/storage/TextFile.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/JsonText.h"

using platform::OrderedJson;

namespace {

// Gives every line the file's name and keeps the messages short to write.
class Reader {
public:
    // The name is taken by value and moved in, so the reader owns its copy and the log lines do
    // not depend on the caller's text staying alive.
    explicit Reader(std::string source) : m_source(std::move(source)) {}

    // Both texts are passed as arguments to a fixed format, so a percent sign in a member name or
    // in the file's own values is printed and never read as a format.
    void Error(const std::string& line) const {
        platform::LogError("%s: %s", m_source.c_str(), line.c_str());
    }
    void Warn(const std::string& line) const {
        platform::LogWarning("%s: %s", m_source.c_str(), line.c_str());
    }

    // An absent member is no error: out keeps what it held, which is how the built-in defaults
    // survive. A wrong type also leaves out alone but is reported; "appId": 7 logs the complaint
    // along with the text that stays in force.
    void Text(const OrderedJson& object, const char* member, std::string& out,
              const std::string& where) const {
        const auto it = object.find(member);
        if (it == object.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Error(where + "\"" + member + "\" must be text, not " + platform::JsonTypeName(*it) +
                  "; it stays \"" + out + "\"");
    }
    // Only a JSON true or false is taken. The number 1 or the text "true" is reported and the flag
    // keeps its value.
    void Flag(const OrderedJson& object, const char* member, bool& out, const std::string& where) const {
        const auto it = object.find(member);
        if (it == object.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Error(where + "\"" + member + "\" must be true or false, not " + platform::JsonTypeName(*it) +
                  "; it stays " + (out ? "true" : "false"));
    }
    // The conversion goes through a local, so a failed one cannot disturb out. No range is checked
    // here, because 0 or less is a legal count that means never.
    void Count(const OrderedJson& object, const char* member, int& out) const {
        const auto it = object.find(member);
        if (it == object.end()) return;
        int value = 0;
        if (platform::JsonToInt(*it, value))
            out = value;
        else
            Error(std::string("\"") + member + "\" must be a whole number; it stays " + std::to_string(out));
    }
    // Lists the members a network object may have, so a misspelt id does not go unnoticed.
    void UnknownMembers(const OrderedJson& object, std::initializer_list<const char*> known,
                        const std::string& where) const {
        // The check only warns; the ids themselves are read by separate calls, so a new member has
        // to be added both to the known list and to the reading code.
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* name : known)
                found = found || it.key() == name;
            if (!found) Warn(where + "unknown member \"" + it.key() + "\" is ignored");
        }
    }

private:
    std::string m_source;
};

// A global list: a network named twice keeps its first entry.
void CheckGlobalList(const Reader& reader, const char* name, std::vector<AdPriority>& list) {
    // Entries are walked in order, with seen holding the first one per network and kept the
    // survivors. ADMOB, UNITYADS, ADMOB becomes ADMOB, UNITYADS, with one error for the third.
    AdPriorityMap seen;
    std::vector<AdPriority> kept;
    for (AdPriority& entry : list) {
        const AdNetwork network = AdNetworkFromName(entry.name);
        // NONE is exempt because all unknown names map to it; without that test the second unknown
        // name would be reported as a repeated network.
        if (network != AdNetwork::NONE && seen.count(network)) {
            reader.Error(std::string("adsPriorities.") + name + " names \"" + AdNetworkName(network) +
                         "\" twice; the later entry is dropped");
            continue;
        }
        // The entry is copied into seen before the next line moves it away, so the order of these
        // two lines matters. For a second unknown name the emplace does nothing, as the key NONE
        // is already there.
        seen.emplace(network, entry);
        kept.push_back(std::move(entry));
    }
    // The entries of list have been moved from by now, so the list must be replaced before the
    // unknown names are collected from it.
    list = std::move(kept);
    const std::string unknown = UnknownNetworkNames(list);
    if (!unknown.empty())
        reader.Warn(std::string("adsPriorities.") + name + ": " + unknown +
                    " name no network; never matched");
}

// When the member is missing the three global lists stay empty, and the checks below are skipped
// since there is nothing to check.
void ReadPriorities(const Reader& reader, const OrderedJson& root, AdsConfig& config) {
    const auto it = root.find("adsPriorities");
    if (it == root.end()) {
        reader.Error("no \"adsPriorities\": every network keeps its start-up rank");
        return;
    }
    std::string problems;
    // A failure here does not end the reading: members that were good are kept, and the lists are
    // still checked for repeated networks below.
    if (!platform::FromJson(*it, config.adsPriorities, &problems))
        reader.Error("\"adsPriorities\" has bad members, which keep their defaults: " + problems);
    CheckGlobalList(reader, "interstitialPriorities", config.adsPriorities.interstitialPriorities);
    CheckGlobalList(reader, "rewardVideoPriorities", config.adsPriorities.rewardVideoPriorities);
    CheckGlobalList(reader, "bannerPriorities", config.adsPriorities.bannerPriorities);
}

// Each record's own order is judged against config.adapterNetworks, which at this point still
// holds the default networks, since nothing in Parse changes it.
void ReadPlacements(const Reader& reader, const OrderedJson& root, AdsConfig& config) {
    const auto it = root.find("adPlacements");
    if (it == root.end() || !it->is_array()) {
        reader.Error("\"adPlacements\" must be an array of placement records; every placement is left on");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const OrderedJson& item = (*it)[i];
        const std::string where = "adPlacements[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            reader.Error(where + " is not an object; it is left out");
            continue;
        }
        // A fresh record for each item keeps values of the previous one from showing through where
        // a member is absent or bad.
        AdPlacement record;
        std::string problems;
        if (!platform::FromJson(item, record, &problems))
            reader.Error(where + " has bad members, which keep their defaults: " + problems);
        // Only the success of the parse matters and the parsed value is not used. A record with an
        // unknown id is still stored.
        Placement known;
        if (!ParsePlacement(record.id, known))
            reader.Warn(where + ": \"" + record.id + "\" is not a placement the game asks for");
        // This has to run before the record is pushed, or each record would find itself. A
        // repeated record is stored as well, but GetPlacementById returns the first match and so
        // never reaches it.
        if (config.GetPlacementById(record.id))
            reader.Warn(where + ": \"" + record.id + "\" has an earlier record, which is the one used");
        // An order that is not empty must name all adapter networks once, so a list with ADMOB
        // alone is refused when other adapters exist. An empty list passes and simply means no
        // order of its own.
        const std::string problem = CheckPlacementPriorities(record.adPriorities, config.adapterNetworks);
        if (!problem.empty()) {
            reader.Error(where + " (\"" + record.id + "\"): " + problem +
                         "; its own order is dropped and the global order applies");
            // Clearing only the order keeps the rest of the record, its on/off switch included.
            record.adPriorities.clear();
        }
        config.adPlacements.push_back(std::move(record));
    }
}

// One entry of a network's "placements"; false when it cannot be used.
bool ReadNetworkPlacement(const Reader& reader, const OrderedJson& item, AdNetwork network,
                          const std::string& where, AdnetworkPlacement& entry) {
    // The entry is filled step by step, so after a false return it may be half read and the caller
    // has to discard it.
    if (!item.is_object()) {
        reader.Error(where + " is not an object; it is left out");
        return false;
    }
    reader.Text(item, "name", entry.name, where);
    reader.Text(item, "unitId", entry.unitId, where);
    reader.Flag(item, "autoCached", entry.autoCached, where);
    const auto type = item.find("adType");
    // Success needs its own flag because entry.adType starts as INTERSTITIAL: without it, a
    // missing or misspelt type would pass for a real interstitial.
    bool typeRead = false;
    if (type != item.end() && type->is_string())
        typeRead = ParseAdType(type->get<std::string>(), entry.adType);
    int number = -1;
    // The type may also be given as a whole number, which is cast straight to the enum; the range
    // test keeps values outside 0 to 2 from becoming an invalid AdType. With 3 the flag stays
    // false and the entry is left out.
    if (type != item.end() && platform::JsonToInt(*type, number) && number >= 0 && number <= 2) {
        entry.adType = static_cast<AdType>(number);
        typeRead = true;
    }
    if (!typeRead) {
        reader.Error(where + " (\"" + entry.name +
                     "\"): \"adType\" must be INTERSTITIAL, BANNER or REWARD_VIDEO; the entry is left out");
        return false;
    }
    Placement placement;
    // Both findings only warn and the entry is kept. One with the wrong kind does no harm, because
    // FindPlacement compares name and kind together and a request for the right kind passes it by.
    if (!ParsePlacement(entry.name, placement)) {
        reader.Warn(where + ": \"" + entry.name + "\" is not a placement the game asks for");
    } else if (PlacementAdType(placement) != entry.adType) {
        reader.Warn(where + ": \"" + entry.name + "\" is asked for as " +
                    AdTypeName(PlacementAdType(placement)) + ", not " + AdTypeName(entry.adType) +
                    "; this entry is never used");
    }
    // An empty unit id is worth a warning only for the networks not excluded here; the entry is
    // kept in either case.
    const bool usesUnitIds = network != AdNetwork::CHARTBOOST && network != AdNetwork::APPLOVIN;
    if (usesUnitIds && entry.unitId.empty()) reader.Warn(where + " (\"" + entry.name + "\") has no unitId");
    // Unity Ads never answers a load request; an entry that waits for one would hold the request queue.
    if (network == AdNetwork::UNITYADS && !entry.autoCached) {
        reader.Error(where + " (\"" + entry.name +
                     "\"): Unity Ads loads by itself, so the entry is made autoCached");
        entry.autoCached = true;
    }
    return true;
}

// A missing list is a warning and a wrong type an error, but both leave config.placements empty,
// and an empty list means FindPlacement returns null for each request.
void ReadNetworkPlacements(const Reader& reader, const OrderedJson& object, AdNetwork network,
                           const std::string& where, AdnetworkConfig& config) {
    const auto it = object.find("placements");
    if (it == object.end()) {
        reader.Warn(where + "no \"placements\": the network serves nothing");
        return;
    }
    if (!it->is_array()) {
        reader.Error(where + "\"placements\" must be an array; the network serves nothing");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string itemWhere = where + "placements[" + std::to_string(i) + "]";
        AdnetworkPlacement entry;
        if (!ReadNetworkPlacement(reader, (*it)[i], network, itemWhere, entry)) continue;
        // The lookup comes before the push so that an entry does not match itself. The same name
        // under another ad type is not a repeat. A real repeat is still stored, behind the entry
        // that wins.
        if (config.FindPlacement(entry.name, entry.adType))
            reader.Warn(itemWhere + ": \"" + entry.name + "\" as " + AdTypeName(entry.adType) +
                        " is listed before; the first entry is used");
        config.placements.push_back(std::move(entry));
    }
}

// Reads the ids that differ per network in the switch, then the placements in the one way they
// share. The prefix already ends in a colon and a space, so messages can be appended directly.
void ReadNetwork(const Reader& reader, AdNetwork network, const OrderedJson& object, AdsConfig& config) {
    const std::string where = std::string("networks.") + AdNetworkName(network) + ": ";
    switch (network) {
    case AdNetwork::ADMOB:
        reader.UnknownMembers(object, {"placements", "appId"}, where);
        reader.Text(object, "appId", config.admobAdConfig.appId, where);
        break;
    case AdNetwork::CHARTBOOST:
        reader.UnknownMembers(object, {"placements", "appId", "appSignature"}, where);
        reader.Text(object, "appId", config.chartboostAdConfig.appId, where);
        reader.Text(object, "appSignature", config.chartboostAdConfig.appSignature, where);
        break;
    case AdNetwork::UNITYADS:
        reader.UnknownMembers(object, {"placements", "gameId"}, where);
        reader.Text(object, "gameId", config.unityAdConfig.gameId, where);
        break;
    case AdNetwork::APPLOVIN:
        reader.UnknownMembers(
            object, {"placements", "sdkKey", "interstitialZone", "rewardVideoZone", "zoneActive"}, where);
        reader.Text(object, "sdkKey", config.applovinAdConfig.sdkKey, where);
        reader.Text(object, "interstitialZone", config.applovinAdConfig.interstitialZone, where);
        reader.Text(object, "rewardVideoZone", config.applovinAdConfig.rewardVideoZone, where);
        reader.Flag(object, "zoneActive", config.applovinAdConfig.zoneActive, where);
        break;
    case AdNetwork::VUNGLE:
        reader.UnknownMembers(object, {"placements", "id"}, where);
        reader.Text(object, "id", config.vungleAdConfig.id, where);
        break;
    case AdNetwork::AUDIENCENETWORK:
        // No id is read for this network, only its placements.
        reader.UnknownMembers(object, {"placements"}, where);
        break;
    case AdNetwork::POKKT:
    case AdNetwork::NONE:
        // ConfigFor gives null for these two, so returning here protects the dereference after the
        // switch.
        return;
    }
    // The pointer leads to the AdnetworkConfig part of that network's record inside config, so one
    // function can fill the placement list of each kind.
    ReadNetworkPlacements(reader, object, network, where, *config.ConfigFor(network));
}

void ReadNetworks(const Reader& reader, const OrderedJson& root, AdsConfig& config) {
    const auto it = root.find("networks");
    if (it == root.end() || !it->is_object()) {
        reader.Error(
            "\"networks\" must be an object of network name to its configuration; no network serves ads");
        return;
    }
    // The keys are the network names, so a network that is absent from the object is never visited
    // and keeps its built-in, empty configuration.
    for (auto network = it->begin(); network != it->end(); ++network) {
        const AdNetwork which = AdNetworkFromName(network.key());
        // POKKT is a name the enum knows but has no configuration to fill, so it is turned away
        // together with unknown names before ReadNetwork is reached.
        if (which == AdNetwork::NONE || which == AdNetwork::POKKT) {
            reader.Warn("networks: \"" + network.key() + "\" has no adapter; it is ignored");
            continue;
        }
        if (!network.value().is_object()) {
            reader.Error(std::string("networks.") + AdNetworkName(which) +
                         " must be an object; it serves nothing");
            continue;
        }
        ReadNetwork(reader, which, network.value(), config);
    }
}

// This section is optional, so its absence is silent, unlike that of the priorities or networks.
// The addresses then stay empty, which keeps review offers off.
void ReadReviewSettings(const Reader& reader, const OrderedJson& root, AdsReleaseConfig& out) {
    const auto it = root.find("reviewSettings");
    if (it == root.end()) return;
    if (!it->is_object()) {
        reader.Error("\"reviewSettings\" must be an object; review offers stay off");
        return;
    }
    reader.Text(*it, "url", out.reviewSettingsUrl, "reviewSettings: ");
    reader.Text(*it, "storeReviewUrl", out.storeReviewUrl, "reviewSettings: ");
}

// A wait in seconds: a positive number of at most an hour.
void ReadTimeout(const Reader& reader, const OrderedJson& root, const char* member, float& out) {
    const auto it = root.find(member);
    if (it == root.end()) return;
    // The type is tested first because get on a value that is no number would throw. 0.5 and 3600
    // pass; 0, 3601 and "30" are reported and the old wait stays.
    if (it->is_number() && it->get<double>() > 0.0 && it->get<double>() <= 3600.0) {
        out = it->get<float>();
        return;
    }
    reader.Error(std::string("\"") + member +
                 "\" must be a number of seconds above 0 and at most 3600; it stays " +
                 std::to_string(static_cast<int>(out)));
}

} // namespace

// The path also serves as the source name in log lines. An unreadable file gives a
// default-constructed configuration, so callers need no separate failure path.
AdsReleaseConfig AdsConfigFile::Load(const std::string& path) {
    std::string text;
    if (!platform::ReadTextFile(path, text)) {
        platform::LogError("%s: cannot be opened; no ads are configured", path.c_str());
        return {};
    }
    return Parse(text, path);
}

AdsReleaseConfig AdsConfigFile::Parse(std::string_view text, std::string_view source) {
    // The view is copied into a string here because the reader keeps its source name.
    const Reader reader{std::string(source)};
    AdsReleaseConfig out;
    OrderedJson root;
    std::string error;
    if (!platform::ParseJsonText(text, root, &error)) {
        reader.Error("not JSON (" + error + "); no ads are configured");
        return out;
    }
    // Valid JSON can still be an array or a bare number. The member lookups below expect an
    // object, so anything else ends the reading with the defaults.
    if (!root.is_object()) {
        reader.Error(std::string("must be an object, not ") + platform::JsonTypeName(root) +
                     "; no ads are configured");
        return out;
    }
    // A reference into the result, so what the readers below fill in is what gets returned. Each
    // of them handles its own errors, and one bad section does not stop the next.
    AdsConfig& config = out.ads;
    reader.Count(root, "challengeAdCount", config.challengeAdCount);
    reader.Count(root, "levelFailedAdCount", config.levelFailedAdCount);
    reader.Count(root, "levelCompleteAdCount", config.levelCompleteAdCount);
    reader.Count(root, "gameSessionCount", config.gameSessionCount);
    reader.Count(root, "subBootupCount", config.subBootupCount);
    reader.Count(root, "attemptsAdCount", config.attemptsAdCount);
    ReadTimeout(reader, root, "loadTimeoutSeconds", config.loadTimeoutSeconds);
    ReadTimeout(reader, root, "bannerLoadTimeoutSeconds", config.bannerLoadTimeoutSeconds);
    reader.Text(root, "adLogicType", config.adLogicType, "");
    reader.Text(root, "appVersion", config.appVersion, "");
    ReadPlacements(reader, root, config);
    ReadPriorities(reader, root, config);
    ReadNetworks(reader, root, config);
    ReadReviewSettings(reader, root, out);
    return out;
}
