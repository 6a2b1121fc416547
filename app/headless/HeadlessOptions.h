// Command-line options of the headless host.
#pragma once

#include <cstdint>
#include <string>

namespace headless {

struct HeadlessOptions {
    enum class Command { None, DumpPath, Demo, CheckSave };
    Command command = Command::None;
    std::string mode = "endless"; // "endless" or "level"
    int level = 1;
    // The demo starts a level-mode game at `level` only when it was given; else the saved level stands.
    bool levelGiven = false;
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
    // The demo stops once this many runs have ended (0: after `seconds` of play).
    int runs = 0;
    // The demo asks for a save every this many frames and prints a "saved" line once each is on disk (0:
    // only the game's own saves).
    int saveEvery = 0;
};

// Returns false (after printing one clear line) when the arguments cannot be used.
bool ParseOptions(int argc, char** argv, HeadlessOptions& out);
void PrintUsage();

} // namespace headless
