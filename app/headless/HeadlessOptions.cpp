// Parses the headless host's arguments: strict, with one clear line for anything it cannot use.
#include "HeadlessOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/headless/ScreenButtons.h"

namespace headless {
namespace {

bool ParseInt(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

bool ParseFloat(const char* text, float& out) {
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (!end || *end != '\0' || end == text || !(v >= 0.0f)) return false;
    out = v;
    return true;
}

} // namespace

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: quillfen-headless --dump-path [--mode level|endless] [--level N] [--seed S]\n"
        "       quillfen-headless --demo [--mode level|endless] [--level N] [--seed S] [--seconds S]\n"
        "                         [--skill perfect|good|poor] [--continue none|coins|video|skip-ad]\n"
        "                         [--no-ads] [--ad-fill RATE] [--remote-config FILE] [--no-sign-in]\n"
        "                         [--ads-debug] [--runs N] [--save-every FRAMES] [--data DIR] [--json]\n"
        "       quillfen-headless --check-save --data DIR\n"
        "common: --assets DIR (default: the source tree's assets)\n");
}

bool ParseOptions(int argc, char** argv, HeadlessOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quillfen-headless: %s needs a value\n", argv[i]);
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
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
        else if (arg == "--remote-config") {
            if (!value(v)) return false;
            if (!*v) {
                std::fprintf(stderr, "quillfen-headless: --remote-config needs a file\n");
                return false;
            }
            out.remoteConfig = v;
        } else if (arg == "--ad-fill") {
            if (!value(v)) return false;
            if (!ParseFloat(v, out.adFillRate) || out.adFillRate > 1.0f) {
                std::fprintf(stderr, "quillfen-headless: --ad-fill takes a share from 0 to 1, not '%s'\n", v);
                return false;
            }
        } else if (arg == "--mode") {
            if (!value(v)) return false;
            if (std::strcmp(v, "level") != 0 && std::strcmp(v, "endless") != 0) {
                std::fprintf(stderr, "quillfen-headless: --mode is level or endless, not '%s'\n", v);
                return false;
            }
            out.mode = v;
        } else if (arg == "--level") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 100000, n)) {
                std::fprintf(stderr, "quillfen-headless: --level takes a whole number from 1, not '%s'\n", v);
                return false;
            }
            out.level = static_cast<int>(n);
            out.levelGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 0x7FFFFFFFFFFFFFFFll, n)) {
                std::fprintf(stderr, "quillfen-headless: --seed takes a whole number, not '%s'\n", v);
                return false;
            }
            out.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!ParseFloat(v, out.seconds)) {
                std::fprintf(stderr, "quillfen-headless: --seconds takes a number of seconds, not '%s'\n", v);
                return false;
            }
        } else if (arg == "--skill") {
            if (!value(v)) return false;
            if (std::strcmp(v, "perfect") != 0 && std::strcmp(v, "good") != 0 &&
                std::strcmp(v, "poor") != 0) {
                std::fprintf(stderr, "quillfen-headless: --skill is perfect, good or poor, not '%s'\n", v);
                return false;
            }
            out.skill = v;
        } else if (arg == "--continue") {
            if (!value(v)) return false;
            ScreenButtons::Continue choice;
            if (!ScreenButtons::ParseContinue(v, choice)) {
                std::fprintf(stderr,
                             "quillfen-headless: --continue is none, coins, video or skip-ad, not '%s'\n", v);
                return false;
            }
            out.continueWith = v;
        } else if (arg == "--runs") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 100000000, n)) {
                std::fprintf(stderr, "quillfen-headless: --runs takes a whole number from 1, not '%s'\n", v);
                return false;
            }
            out.runs = static_cast<int>(n);
        } else if (arg == "--save-every") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 1000000, n)) {
                std::fprintf(
                    stderr, "quillfen-headless: --save-every takes a number of frames from 1, not '%s'\n", v);
                return false;
            }
            out.saveEvery = static_cast<int>(n);
        } else if (arg == "--data") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            out.assetsDir = v;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return false;
        } else {
            std::fprintf(stderr, "quillfen-headless: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    if (out.command == HeadlessOptions::Command::None) {
        PrintUsage();
        return false;
    }
    if (out.command == HeadlessOptions::Command::CheckSave && out.dataDir.empty()) {
        std::fprintf(stderr, "quillfen-headless: --check-save needs --data DIR\n");
        return false;
    }
    return true;
}

} // namespace headless
