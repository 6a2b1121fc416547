// Parses the desktop host's arguments: strict, with one clear line for anything it cannot use.
#include "app/desktop/DesktopOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace desktop {
namespace {

bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0.0) return false;
    out = v;
    return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (!end || *end != '\0' || errno != 0) return false;
    out = v;
    return true;
}

// "540x960": whole numbers, each within what a window can be.
bool ParseSize(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string a = text.substr(0, x), b = text.substr(x + 1);
    double dw = 0, dh = 0;
    if (!ParseSeconds(a, dw) || !ParseSeconds(b, dh)) return false;
    if (dw != std::floor(dw) || dh != std::floor(dh) || dw < 64 || dh < 64 || dw > 16384 || dh > 16384)
        return false;
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
    return true;
}

// "en", "pt-BR", "zh_Hans": letters first, then letters, digits, '-' or '_'.
bool ValidLang(const std::string& text) {
    if (text.size() < 2 || text.size() > 16 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

bool ParseTimes(const std::string& text, std::vector<double>& out) {
    std::vector<double> times;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        double t = 0;
        if (!ParseSeconds(text.substr(start, comma - start), t)) return false;
        times.push_back(t);
        start = comma + 1;
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    out = times;
    return true;
}

} // namespace

const char* DesktopUsage() {
    return "usage: ./quillfen play [options]   the game in a window\n"
           "  --seed S                  the random seed, a whole number from 0 (default 1)\n"
           "  --lang CODE               the language: de, pt-BR, zh-Hant, fr-CA ... or the game's own name\n"
           "                            (german, thai ...); default: the system's\n"
           "  --data DIR                where the saves, the log and the screenshots live (default\n"
           "                            $XDG_DATA_HOME/quillfen; a scripted run: a fresh temporary folder)\n"
           "  --keep-data               a scripted run keeps its temporary folder\n"
           "  --assets DIR              the game's data files (default: the source tree's assets)\n"
           "  --offline                 no network connection\n"
           "  --no-sign-in              the game-services sign-in fails, as when not signed in\n"
           "  --size WxH                the window's size, each from 64 to 16384 (default 540x960)\n"
           "  --msaa N                  samples per pixel: 0, 2, 4 or 8 (default: the renderer's choice)\n"
           "  --no-ads                  no ads\n"
           "  --remote-config FILE|URL  ad settings as a JSON object of key to value\n"
           "  --ad-fill RATE            the sandbox ad networks' share of loads that get an ad, 0 to 1\n"
           "  --ads-debug               the ads diagnostic panel over the screens\n"
           "  --verbose                 every log line on the terminal (also QF_LOG=debug)\n"
           "  --help                    this list\n"
           "scripted runs (a fixed 1/60 s step a frame; times in game-time seconds):\n"
           "  --autopilot perfect|good|poor         the autopilot plays\n"
           "  --continue none|coins|video|skip-ad   what the autopilot does with a continue offer\n"
           "  --screenshot-at T1,T2,...             writes the window to PNG files at these times\n"
           "  --out DIR                             where they go (default <data>/screenshots)\n"
           "  --exit-after S                        quits after S seconds, a number from 0\n";
}

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // --name=value is the same as --name value.
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        auto take = [&]() {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto flag = [&]() {
            if (!hasValue) return true;
            error = name + " takes no value";
            return false;
        };

        if (name == "--help" || name == "-h") {
            if (!flag()) return false;
            out.help = true;
        } else if (name == "--verbose") {
            if (!flag()) return false;
            out.verbose = true;
        } else if (name == "--keep-data") {
            if (!flag()) return false;
            out.keepData = true;
        } else if (name == "--offline") {
            if (!flag()) return false;
            out.offline = true;
        } else if (name == "--no-sign-in") {
            if (!flag()) return false;
            out.noSignIn = true;
        } else if (name == "--no-ads") {
            if (!flag()) return false;
            out.noAds = true;
        } else if (name == "--ads-debug") {
            if (!flag()) return false;
            out.adsDebug = true;
        } else if (name == "--remote-config") {
            if (!take()) return false;
            if (value.empty()) {
                error = "--remote-config needs a file or an http(s) address";
                return false;
            }
            out.remoteConfig = value;
        } else if (name == "--ad-fill") {
            if (!take()) return false;
            double rate = 0.0;
            if (!ParseSeconds(value, rate) || rate > 1.0) {
                error = "--ad-fill takes a share from 0 to 1 (0.5), not '" + value + "'";
                return false;
            }
            out.adFillRate = static_cast<float>(rate);
        } else if (name == "--continue") {
            if (!take()) return false;
            if (!headless::ScreenButtons::ParseContinue(value.c_str(), out.continueWith)) {
                error = "--continue is none, coins, video or skip-ad, not '" + value + "'";
                return false;
            }
        } else if (name == "--seed") {
            if (!take()) return false;
            if (!ParseSeed(value, out.seed)) {
                error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + value + "'";
                return false;
            }
        } else if (name == "--lang") {
            if (!take()) return false;
            if (!ValidLang(value)) {
                error = "--lang takes a language code such as en or pt-BR, not '" + value + "'";
                return false;
            }
            out.lang = value;
        } else if (name == "--data" || name == "--out" || name == "--assets") {
            if (!take()) return false;
            if (value.empty()) {
                error = name + " needs a folder";
                return false;
            }
            (name == "--data" ? out.dataDir : name == "--out" ? out.outDir : out.assetsDir) = value;
        } else if (name == "--autopilot") {
            if (!take()) return false;
            if (value == "perfect")
                out.autopilot = DesktopOptions::Autopilot::Perfect;
            else if (value == "good")
                out.autopilot = DesktopOptions::Autopilot::Good;
            else if (value == "poor")
                out.autopilot = DesktopOptions::Autopilot::Poor;
            else {
                error = "--autopilot is perfect, good or poor, not '" + value + "'";
                return false;
            }
        } else if (name == "--screenshot-at") {
            if (!take()) return false;
            if (!ParseTimes(value, out.screenshotAt)) {
                error = "--screenshot-at takes game-time seconds from 0, separated by commas (2,10,30), "
                        "not '" +
                        value + "'";
                return false;
            }
        } else if (name == "--exit-after") {
            if (!take()) return false;
            if (!ParseSeconds(value, out.exitAfter)) {
                error = "--exit-after takes game-time seconds, a number from 0, not '" + value + "'";
                return false;
            }
        } else if (name == "--msaa") {
            if (!take()) return false;
            if (value != "0" && value != "2" && value != "4" && value != "8") {
                error = "--msaa takes 0, 2, 4 or 8 samples, not '" + value + "'";
                return false;
            }
            out.msaa = value[0] - '0';
        } else if (name == "--size") {
            if (!take()) return false;
            if (!ParseSize(value, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT from 64 to 16384 (540x960), not '" + value + "'";
                return false;
            }
        } else {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    if (out.noAds && (out.continueWith == DesktopOptions::Continue::Video ||
                      out.continueWith == DesktopOptions::Continue::SkipAd)) {
        error = "--continue video and skip-ad need the ads; drop --no-ads";
        return false;
    }
    if (out.noAds && out.adsDebug) {
        error = "--ads-debug drives the ad networks; drop --no-ads";
        return false;
    }
    if (out.exitAfter >= 0.0 && !out.screenshotAt.empty() && out.screenshotAt.back() > out.exitAfter) {
        error = "--screenshot-at asks for a frame after --exit-after";
        return false;
    }
    return true;
}

std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quillfen";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/quillfen";
    return "";
}

} // namespace desktop
