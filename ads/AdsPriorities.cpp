// Priority-list lookups and checks shared by the configuration file and the remote values.
#include "ads/AdsPriorities.h"

// Both names are upper-cased before comparing, so casing in the list does not matter. The result
// points into `list` and is valid only until that list changes.
const AdPriority* FindPriorityIn(const std::vector<AdPriority>& list, AdNetwork network) {
    const std::string wanted = ToUpperAscii(AdNetworkName(network));
    for (const AdPriority& entry : list)
        if (ToUpperAscii(entry.name) == wanted) return &entry;
    return nullptr;
}

bool BuildPriorityMap(const std::vector<AdPriority>& list, AdPriorityMap& out, std::string* problem) {
    out.clear();
    bool fine = true;
    for (const AdPriority& entry : list) {
        const AdNetwork network = AdNetworkFromName(entry.name);
        // emplace leaves an existing key alone, which is how the first entry wins. `fine` also
        // limits the report to the first repeat, while the loop goes on so that the map is
        // complete.
        if (!out.emplace(network, entry).second && network != AdNetwork::NONE && fine) {
            fine = false;
            if (problem)
                *problem = std::string("the network \"") + AdNetworkName(network) + "\" is named twice";
        }
    }
    return fine;
}

std::string CheckPlacementPriorities(const std::vector<AdPriority>& list,
                                     const std::vector<AdNetwork>& adapterNetworks) {
    if (list.empty()) return {};
    AdPriorityMap named;
    std::string problem;
    // Repeats are reported ahead of gaps, so a list with both faults yields only the repeat.
    if (!BuildPriorityMap(list, named, &problem)) return problem;
    std::string missing;
    // Missing names follow the adapters' order: with adapters A, B, C and a list naming only B,
    // the text reads "A, C".
    for (AdNetwork network : adapterNetworks) {
        if (named.count(network)) continue;
        missing += missing.empty() ? "" : ", ";
        missing += AdNetworkName(network);
    }
    if (!missing.empty()) return "the list leaves out " + missing + ", which the manager has adapters for";
    return {};
}

std::string UnknownNetworkNames(const std::vector<AdPriority>& list) {
    std::string unknown;
    for (const AdPriority& entry : list) {
        if (AdNetworkFromName(entry.name) != AdNetwork::NONE) continue;
        unknown += unknown.empty() ? "\"" : ", \"";
        unknown += entry.name + "\"";
    }
    return unknown;
}
