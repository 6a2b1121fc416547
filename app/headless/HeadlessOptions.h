// Command-line options of the headless host.
#pragma once

#include <cstdint>
#include <string>

namespace headless {

struct HeadlessOptions {
    enum class Command { None, DumpPath, Demo };
    Command command = Command::None;
    std::string mode = "endless"; // "endless" or "level"
    int level = 1;
    std::uint64_t seed = 1;
    float seconds = 60.0f;
    std::string skill = "perfect";
    std::string continueWith = "none";
    std::string dataDir;
    std::string assetsDir;
    bool json = false;
    // The demo plays the sandbox ads unless this is set.
    bool noAds = false;
    bool noSignIn = false;
    // Remote ad settings from a file (empty: the configured ones stand); the sandbox fill rate (below 0:
    // built in).
    std::string remoteConfig;
    float adFillRate = -1.0f;
    // Builds the ads diagnostic panel over the screens.
    bool adsDebug = false;
};

// Returns false (after printing one clear line) when the arguments cannot be used.
bool ParseOptions(int argc, char** argv, HeadlessOptions& out);
void PrintUsage();

} // namespace headless
