// Command-line options of the desktop host, and where its data lives by default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/support/ScreenButtons.h"

namespace desktop {

struct DesktopOptions {
    enum class Autopilot { Off, Perfect, Good, Poor };
    // What the autopilot's player does with a continue offer.
    using Continue = hostsupport::ScreenButtons::Continue;

    std::uint64_t seed = 1;
    // A language code for the localization ("de", "pt-BR"); empty: the system's.
    std::string lang;
    // Where the store, the log and the screenshots live; empty: DefaultDataDir(), or for a scripted session
    // a fresh temporary folder, removed at exit unless keepData.
    std::string dataDir;
    bool keepData = false;
    // Every log line on the terminal, not only warnings and errors.
    bool verbose = false;
    std::string assetsDir;
    bool offline = false;
    // The local game-services sign-in fails, as when the player is not signed in.
    bool noSignIn = false;
    Autopilot autopilot = Autopilot::Off;
    Continue continueWith = Continue::Decline;
    // The sandbox ad networks play unless this is set.
    bool noAds = false;
    // Remote ad settings: an http(s) address, a file, or empty (the configured values stand).
    std::string remoteConfig;
    // The sandbox networks' share of loads that get an ad, 0..1; below 0: their built-in rate.
    float adFillRate = -1.0f;
    // The ads diagnostic panel over the screens.
    bool adsDebug = false;
    // Game-time seconds at which the window's frame is written to a PNG, ascending, without repeats.
    std::vector<double> screenshotAt;
    // Where the screenshots go; empty: <data>/screenshots.
    std::string outDir;
    // Game-time seconds after which the host exits; negative: never.
    double exitAfter = -1.0;
    // Window size in screen units (portrait by default).
    int width = 540;
    int height = 960;
    // Samples per pixel of the drawn frame (0: no anti-aliasing; -1: the renderer picks for the device).
    int msaa = -1;
    bool help = false;
    // Not an option of the command line: tests keep the file browser from opening over the share bundle.
    bool openShareFolder = true;

    // A scripted session steps the game by a fixed 1/60 s per frame so a seed replays exactly, however
    // slowly the frames are drawn.
    bool Scripted() const { return autopilot != Autopilot::Off || !screenshotAt.empty() || exitAfter >= 0.0; }
};

// False with `error` set to one clear line when the arguments cannot be used.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);

// $XDG_DATA_HOME/quillfen, else $HOME/.local/share/quillfen, else an empty string (the store stays in
// memory).
std::string DefaultDataDir(const char* xdgDataHome, const char* home);

const char* DesktopUsage();

} // namespace desktop
