// Parses the headless host's arguments: strict, with one clear line for anything it cannot use.
#include "HeadlessOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/headless/ScreenButtons.h"

namespace headless {
namespace {

bool ParseWhole(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (!end || *end != '\0' || errno != 0 || v < min || v > max) return false;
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

bool ParseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

const char* Usage(HeadlessOptions::Command command) {
    if (command == HeadlessOptions::Command::DumpPath)
        return "usage: ./quillfen dump-path [options]   the laid path of a run as JSON lines\n"
               "  --mode level|endless      the run's mode (default endless)\n"
               "  --level N                 the level of a level run, a whole number from 1 to 10000\n"
               "  --seed S                  the random seed, a whole number from 0 (default 1)\n"
               "  --data DIR                a data folder whose saved progress the run starts from\n"
               "                            (default: none, in memory)\n"
               "  --assets DIR              the game's data files (default: the source tree's assets)\n"
               "  --verbose                 every log line on the terminal (also QF_LOG=debug)\n"
               "  --help                    this list\n";
    return "usage: ./quillfen demo [options]   the game played headless by the autopilot\n"
           "  --mode level|endless      the run's mode (default endless)\n"
           "  --level N                 the level of a level run, a whole number from 1 to 10000\n"
           "  --seed S                  the random seed, a whole number from 0 (default 1)\n"
           "  --seconds S               game-time seconds to play, above 0 and up to 86400 (default 60)\n"
           "  --skill perfect|good|poor how well the autopilot plays (default perfect)\n"
           "  --continue none|coins|video|skip-ad   what it does with a continue offer (default none)\n"
           "  --no-ads                  no ads\n"
           "  --ad-fill RATE            the sandbox ad networks' share of loads that get an ad, 0 to 1\n"
           "  --remote-config FILE      ad settings as a JSON object of key to value\n"
           "  --no-sign-in              the game-services sign-in fails, as when not signed in\n"
           "  --ads-debug               builds the ads diagnostic panel over the screens\n"
           "  --runs N                  plays until N runs have ended (1 to 100000000) and reports memory\n"
           "  --save-every FRAMES       asks for a save every FRAMES frames (1 to 1000000), each one "
           "printed\n"
           "  --check-save              with --data: reads that folder's saved data strictly, and says so\n"
           "  --data DIR                where the saves and the log live (default: a fresh temporary\n"
           "                            folder, removed at the end)\n"
           "  --keep-data               keeps that temporary folder\n"
           "  --assets DIR              the game's data files (default: the source tree's assets)\n"
           "  --json                    the summary as one JSON object, the only thing on stdout\n"
           "  --verbose                 every log line on the terminal (also QF_LOG=debug)\n"
           "  --help                    this list\n";
}

const char* CommandName(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--dump-path") return "dump-path";
    return "demo";
}

bool ParseOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error) {
    const bool dumpPath = std::string_view(CommandName(args)) == "dump-path";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options only the demo plays by: a path dump refuses them rather than ignore them.
        for (const char* name :
             {"--json", "--no-ads", "--no-sign-in", "--ads-debug", "--keep-data", "--remote-config",
              "--ad-fill", "--seconds", "--skill", "--continue", "--runs", "--save-every"})
            if (dumpPath && arg == name) {
                error = arg + " is an option of demo, not of dump-path";
                return false;
            }
        std::string v;
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        long long n = 0;
        if (arg == "--dump-path")
            out.command = HeadlessOptions::Command::DumpPath;
        else if (arg == "--demo")
            out.command = HeadlessOptions::Command::Demo;
        else if (arg == "--check-save")
            out.command = HeadlessOptions::Command::CheckSave;
        else if (arg == "--json")
            out.json = true;
        else if (arg == "--no-ads")
            out.noAds = true;
        else if (arg == "--no-sign-in")
            out.noSignIn = true;
        else if (arg == "--ads-debug")
            out.adsDebug = true;
        else if (arg == "--keep-data")
            out.keepData = true;
        else if (arg == "--verbose")
            out.verbose = true;
        else if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--remote-config") {
            if (!value()) return false;
            if (v.empty()) {
                error = "--remote-config needs a file";
                return false;
            }
            out.remoteConfig = v;
        } else if (arg == "--ad-fill") {
            if (!value()) return false;
            if (!ParseNumber(v, out.adFillRate) || out.adFillRate < 0.0f || out.adFillRate > 1.0f) {
                error = "--ad-fill takes a share from 0 to 1 (0.5), not '" + v + "'";
                return false;
            }
        } else if (arg == "--mode") {
            if (!value()) return false;
            if (v != "level" && v != "endless") {
                error = "--mode is level or endless, not '" + v + "'";
                return false;
            }
            out.mode = v;
        } else if (arg == "--level") {
            if (!value()) return false;
            if (!ParseWhole(v, 1, MAX_LEVEL, n)) {
                error = "--level takes a whole number from 1 to " + std::to_string(MAX_LEVEL) + ", not '" +
                        v + "'";
                return false;
            }
            out.level = static_cast<int>(n);
            out.levelGiven = true;
        } else if (arg == "--seed") {
            if (!value()) return false;
            if (!ParseSeed(v, out.seed)) {
                error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return false;
            }
        } else if (arg == "--seconds") {
            if (!value()) return false;
            if (!ParseNumber(v, out.seconds) || !(out.seconds > 0.0f) || out.seconds > MAX_SECONDS) {
                error =
                    "--seconds takes game-time seconds, a number above 0 and up to 86400, not '" + v + "'";
                return false;
            }
        } else if (arg == "--skill") {
            if (!value()) return false;
            if (v != "perfect" && v != "good" && v != "poor") {
                error = "--skill is perfect, good or poor, not '" + v + "'";
                return false;
            }
            out.skill = v;
        } else if (arg == "--continue") {
            if (!value()) return false;
            ScreenButtons::Continue choice;
            if (!ScreenButtons::ParseContinue(v.c_str(), choice)) {
                error = "--continue is none, coins, video or skip-ad, not '" + v + "'";
                return false;
            }
            out.continueWith = v;
        } else if (arg == "--runs") {
            if (!value()) return false;
            if (!ParseWhole(v, 1, 100000000, n)) {
                error = "--runs takes a whole number from 1 to 100000000, not '" + v + "'";
                return false;
            }
            out.runs = static_cast<int>(n);
        } else if (arg == "--save-every") {
            if (!value()) return false;
            if (!ParseWhole(v, 1, 1000000, n)) {
                error = "--save-every takes a number of frames from 1 to 1000000, not '" + v + "'";
                return false;
            }
            out.saveEvery = static_cast<int>(n);
        } else if (arg == "--data" || arg == "--assets") {
            if (!value()) return false;
            if (v.empty()) {
                error = arg + " needs a folder";
                return false;
            }
            (arg == "--data" ? out.dataDir : out.assetsDir) = v;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (out.help) return true;
    if (out.command == HeadlessOptions::Command::None) {
        error = "name --demo or --dump-path";
        return false;
    }
    if (out.command == HeadlessOptions::Command::Demo) {
        ScreenButtons::Continue onOffer = ScreenButtons::Continue::Decline;
        ScreenButtons::ParseContinue(out.continueWith.c_str(), onOffer);
        if (out.noAds &&
            (onOffer == ScreenButtons::Continue::Video || onOffer == ScreenButtons::Continue::SkipAd)) {
            error = "--continue " + out.continueWith + " needs the ads; drop --no-ads";
            return false;
        }
        if (out.noAds && out.adsDebug) {
            error = "--ads-debug drives the ad networks; drop --no-ads";
            return false;
        }
    }
    if (out.command == HeadlessOptions::Command::CheckSave && out.dataDir.empty()) {
        error = "--check-save needs --data DIR";
        return false;
    }
    return true;
}

} // namespace headless
