// Parses the desktop host's arguments: strict, with one clear line for anything it cannot use.
#include "app/desktop/DesktopOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/support/HostOptions.h"
#include "app/support/OptionTable.h"

namespace desktop {

using namespace hostsupport;

namespace {

// Also reads the sizes and the ad share below, since it takes a plain number from 0. strtod stops
// at the first character it can't use, so the check on *end demands that the whole text was a
// number: "2.5" passes, "2s" doesn't. The isfinite test refuses "inf", "nan" and overflowing input
// such as "1e999". On failure `out` keeps its value.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0.0) return false;
    out = v;
    return true;
}

// "540x960": whole numbers, each within what a window can be.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first 'x', so a second one stays in the height and fails there: "540x960x2"
    // leaves "960x2".
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string a = text.substr(0, x), b = text.substr(x + 1);
    double dw = 0, dh = 0;
    if (!ParseSeconds(a, dw) || !ParseSeconds(b, dh)) return false;
    // ParseSeconds lets fractions through, so "540.5x960" is stopped here. The range is checked
    // while the values are still doubles, which keeps the casts below from overflowing.
    if (dw != std::floor(dw) || dh != std::floor(dh) || dw < 64 || dh < 64 || dw > 16384 || dh > 16384)
        return false;
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
    return true;
}

// "en", "pt-BR", "zh_Hans": letters first, then letters, digits, '-' or '_'.
bool ValidLang(const std::string& text) {
    // The cast matters: isalpha and isalnum are undefined for negative values, which a plain char
    // can hold for bytes outside ASCII.
    if (text.size() < 2 || text.size() > 16 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// Turns "10,2,10" into {2, 10}. One bad piece refuses the whole list, and `out` is replaced only
// once every piece has parsed.
bool ParseTimes(const std::string& text, std::vector<double>& out) {
    std::vector<double> times;
    std::size_t start = 0;
    // With <= rather than <, the empty piece after a trailing comma is still visited, so "2," is
    // refused, as are "2,,5" and an empty text.
    while (start <= text.size()) {
        // The last piece has no comma after it; min turns npos into the text's length, and start
        // then moves one past it, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        double t = 0;
        if (!ParseSeconds(text.substr(start, comma - start), t)) return false;
        times.push_back(t);
        start = comma + 1;
    }
    std::sort(times.begin(), times.end());
    // unique drops only neighbouring repeats, so the sort has to come first.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    out = times;
    return true;
}

// Every option, in the order the help lists them; the scripted runs' own come last, under their heading.
OptionTable Table(DesktopOptions& out) {
    // The setters keep references to `out` and write straight into it, so `out` must outlive the
    // table.
    OptionTable t("usage: ./quillfen play [options]   the game in a window", true);
    t.Add(SeedOption(out.seed));

    Option lang;
    lang.name = "--lang";
    lang.value = "CODE";
    lang.help =
        "the language: de, pt-BR, zh-Hant, fr-CA ... or the game's own name\n(german, thai ...); default: "
        "the system's";
    lang.set = [&out](const std::string& v, std::string& error) {
        // Checks the shape alone, not whether the language exists; names such as "german" have to
        // pass too.
        if (!ValidLang(v)) {
            error = "--lang takes a language code such as en or pt-BR, not '" + v + "'";
            return false;
        }
        out.lang = v;
        return true;
    };
    t.Add(std::move(lang));
    t.Add(
        FolderOption("--data",
                     "where the saves, the log and the screenshots live (default\n$XDG_DATA_HOME/quillfen; a "
                     "scripted run: a fresh temporary folder)",
                     out.dataDir));
    t.Add(KeepDataOption("a scripted run keeps its temporary folder", out.keepData));
    t.Add(AssetsOption(out.assetsDir));
    t.Add(Flag("--offline", "no network connection", out.offline));
    t.Add(NoSignInOption(out.noSignIn));

    Option size;
    size.name = "--size";
    size.value = "WxH";
    size.help = "the window's size, each from 64 to 16384 (default 540x960)";
    size.set = [&out](const std::string& v, std::string& error) {
        // ParseSize sets both sides or neither, so a refused size leaves the earlier one whole.
        if (!ParseSize(v, out.width, out.height)) {
            error = "--size takes WIDTHxHEIGHT from 64 to 16384 (540x960), not '" + v + "'";
            return false;
        }
        return true;
    };
    t.Add(std::move(size));

    Option msaa;
    msaa.name = "--msaa";
    msaa.value = "N";
    msaa.help = "samples per pixel: 0, 2, 4 or 8 (default: the renderer's choice)";
    msaa.set = [&out](const std::string& v, std::string& error) {
        // Compares whole strings, so "04" and "4x" are refused and the value is known to be a
        // single digit for the conversion below: '4' - '0' gives 4.
        if (v != "0" && v != "2" && v != "4" && v != "8") {
            error = "--msaa takes 0, 2, 4 or 8 samples, not '" + v + "'";
            return false;
        }
        out.msaa = v[0] - '0';
        return true;
    };
    t.Add(std::move(msaa));
    t.Add(NoAdsOption(out.noAds));
    t.Add(Text("--remote-config", "FILE|URL", "ad settings as a JSON object of key to value",
               out.remoteConfig, "needs a file or an http(s) address"));

    Option adFill;
    adFill.name = "--ad-fill";
    adFill.value = "RATE";
    adFill.help = "the sandbox ad networks' share of loads that get an ad, 0 to 1";
    adFill.set = [&out](const std::string& v, std::string& error) {
        double rate = 0.0;
        // Negative values have already failed in ParseSeconds, leaving only the upper bound to
        // test. The built-in rate, marked by a value below 0, therefore applies only when the
        // option is absent.
        if (!ParseSeconds(v, rate) || rate > 1.0) {
            error = "--ad-fill takes a share from 0 to 1 (0.5), not '" + v + "'";
            return false;
        }
        out.adFillRate = static_cast<float>(rate);
        return true;
    };
    t.Add(std::move(adFill));
    t.Add(AdsDebugOption("the ads diagnostic panel over the screens", out.adsDebug));
    t.Add(VerboseOption(out.verbose));
    t.Add(HelpOption(out.help));

    // Options added from here on belong to this section, so the order of the Add calls matters.
    t.Section("scripted runs (a fixed 1/60 s step a frame; times in game-time seconds):",
              OptionTable::WIDE_COLUMN);
    Option autopilot;
    autopilot.name = "--autopilot";
    autopilot.value = "perfect|good|poor";
    autopilot.help = "the autopilot plays";
    // Off has no word of its own: it is what remains when the option is not given.
    autopilot.set = [&out](const std::string& v, std::string& error) {
        if (v == "perfect")
            out.autopilot = DesktopOptions::Autopilot::Perfect;
        else if (v == "good")
            out.autopilot = DesktopOptions::Autopilot::Good;
        else if (v == "poor")
            out.autopilot = DesktopOptions::Autopilot::Poor;
        else {
            error = "--autopilot is perfect, good or poor, not '" + v + "'";
            return false;
        }
        return true;
    };
    t.Add(std::move(autopilot));
    t.Add(ContinueOption(
        "what the autopilot does with a continue offer",
        [&out](const std::string&, DesktopOptions::Continue choice) { out.continueWith = choice; }));

    Option screenshotAt;
    screenshotAt.name = "--screenshot-at";
    screenshotAt.value = "T1,T2,...";
    screenshotAt.help = "writes the window to PNG files at these times";
    screenshotAt.set = [&out](const std::string& v, std::string& error) {
        if (!ParseTimes(v, out.screenshotAt)) {
            error = "--screenshot-at takes game-time seconds from 0, separated by commas (2,10,30), not '" +
                    v + "'";
            return false;
        }
        return true;
    };
    t.Add(std::move(screenshotAt));
    t.Add(FolderOption("--out", "where they go (default <data>/screenshots)", out.outDir));

    Option exitAfter;
    exitAfter.name = "--exit-after";
    exitAfter.value = "S";
    exitAfter.help = "quits after S seconds, a number from 0";
    exitAfter.set = [&out](const std::string& v, std::string& error) {
        // 0 is a real value here, unlike the default of -1: "--exit-after 0" makes the session a
        // scripted one.
        if (!ParseSeconds(v, out.exitAfter)) {
            error = "--exit-after takes game-time seconds, a number from 0, not '" + v + "'";
            return false;
        }
        return true;
    };
    t.Add(std::move(exitAfter));
    return t;
}

} // namespace

const char* DesktopUsage() {
    // The table needs options to bind to even when it only prints help, so this set exists for its
    // setters alone.
    static DesktopOptions unused;
    // Built on the first call and kept for the life of the program, which keeps the returned
    // pointer valid.
    static const std::string usage = Table(unused).Help();
    return usage.c_str();
}

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
    // Conflicts between options are checked after the whole line is parsed, so the order of the
    // arguments doesn't matter. By then `out` already holds the parsed values, and a false from
    // the checks below doesn't undo them.
    if (!Table(out).Parse(args, error)) return false;
    if (out.noAds && (out.continueWith == DesktopOptions::Continue::Video ||
                      out.continueWith == DesktopOptions::Continue::SkipAd)) {
        error = "--continue video and skip-ad need the ads; drop --no-ads";
        return false;
    }
    if (out.noAds && out.adsDebug) {
        error = "--ads-debug drives the ad networks; drop --no-ads";
        return false;
    }
    // ParseTimes sorts, so back() is the latest time. Times 2,10,30 with an exit after 20 are
    // refused because 30 > 20; a screenshot exactly at the exit time is accepted.
    if (out.exitAfter >= 0.0 && !out.screenshotAt.empty() && out.screenshotAt.back() > out.exitAfter) {
        error = "--screenshot-at asks for a frame after --exit-after";
        return false;
    }
    return true;
}

std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quillfen";
    // Null, empty and relative values all fail the test for a leading '/', so a relative
    // XDG_DATA_HOME falls through to here, and an unusable home gives the empty string.
    if (home && home[0] == '/') return std::string(home) + "/.local/share/quillfen";
    return "";
}

} // namespace desktop
