// Command-line options of the headless host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    // Empty: the demo plays in a fresh temporary folder (removed at the end unless keepData), the path dump
    // in memory.
    std::string dataDir;
    bool keepData = false;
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
    // Every log line on the terminal, not only warnings and errors.
    bool verbose = false;
    bool help = false;
    // The demo stops once this many runs have ended (0: after `seconds` of play).
    int runs = 0;
    // The demo asks for a save every this many frames and prints a "saved" line once each is on disk (0:
    // only the game's own saves).
    int saveEvery = 0;
};

inline constexpr int MAX_LEVEL = 10000;
inline constexpr float MAX_SECONDS = 86400.0f;

// False with `error` set to one clear line when the arguments cannot be used.
bool ParseOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
// The ./quillfen command these arguments are for ("demo", "dump-path"); "demo" when they name neither.
const char* CommandName(const std::vector<std::string>& args);
// Every option of the command, as `./quillfen help demo` and `./quillfen help dump-path` print it.
const char* Usage(HeadlessOptions::Command command);

} // namespace headless
