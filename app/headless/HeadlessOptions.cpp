// Parses the headless host's arguments: strict, with one clear line for anything it cannot use.
#include "HeadlessOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "app/support/HostOptions.h"
#include "app/support/OptionTable.h"
#include "app/support/ScreenButtons.h"

namespace headless {

using namespace hostsupport;

namespace {

// Takes decimal digits with an optional minus and nothing around them. strtoll itself would skip
// leading spaces and accept a plus sign, so the first character is checked beforehand. "12x" fails
// because parsing stops at the x, and a lone "-" because nothing is converted. `out` changes only
// on success.
bool ParseWhole(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (!end || *end != '\0' || errno != 0 || v < min || v > max) return false;
    out = v;
    return true;
}

// Checks the form only; the range is up to the caller, after `out` has been written. The isfinite
// test refuses "nan", "inf" and numbers too large for a float, such as 1e50.
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Every option either command takes, in the order the help lists them. A path dump refuses the options only
// the demo plays by rather than ignore them, and lists neither them nor --check-save.
OptionTable Table(HeadlessOptions& out, bool dumpPath) {
    // The final `false` turns inline values off: "--level=3" is looked up as one name and refused
    // as unknown, while "--level 3" works.
    OptionTable t(dumpPath ? "usage: ./quillfen dump-path [options]   the laid path of a run as JSON lines"
                           : "usage: ./quillfen demo [options]   the game played headless by the autopilot",
                  false);
    // Builds an option that selects a command. It has no value, so the parser treats it as a flag,
    // and no help text, so it is taken without being listed. When several are given, the last one
    // parsed stands.
    auto command = [&out](const char* name, HeadlessOptions::Command c) {
        Option o;
        o.name = name;
        o.set = [&out, c](const std::string&, std::string&) {
            out.command = c;
            return true;
        };
        return o;
    };
    // For a path dump the refusal text does two jobs: Parse() puts it after the name, as in
    // "--skill is an option of demo, not of dump-path", and Help() leaves the option out. For the
    // demo the option passes through unchanged.
    auto demoOnly = [dumpPath](Option o) {
        if (dumpPath) o.refusal = " is an option of demo, not of dump-path";
        return o;
    };
    t.Add(command("--dump-path", HeadlessOptions::Command::DumpPath));
    t.Add(command("--demo", HeadlessOptions::Command::Demo));

    Option mode;
    mode.name = "--mode";
    mode.value = "level|endless";
    mode.help = "the run's mode (default endless)";
    mode.set = [&out](const std::string& v, std::string& error) {
        if (v != "level" && v != "endless") {
            error = "--mode is level or endless, not '" + v + "'";
            return false;
        }
        out.mode = v;
        return true;
    };
    t.Add(std::move(mode));

    Option level;
    level.name = "--level";
    level.value = "N";
    level.help = "the level of a level run, a whole number from 1 to 10000";
    level.set = [&out](const std::string& v, std::string& error) {
        long long n = 0;
        // The range check keeps the later cast to int from losing anything.
        if (!ParseWhole(v, 1, MAX_LEVEL, n)) {
            error =
                "--level takes a whole number from 1 to " + std::to_string(MAX_LEVEL) + ", not '" + v + "'";
            return false;
        }
        out.level = static_cast<int>(n);
        // Lets the demo tell an explicit "--level 1" from the default, which is also 1.
        out.levelGiven = true;
        return true;
    };
    t.Add(std::move(level));
    t.Add(SeedOption(out.seed));

    Option seconds;
    seconds.name = "--seconds";
    seconds.value = "S";
    seconds.help = "game-time seconds to play, above 0 and up to 86400 (default 60)";
    seconds.set = [&out](const std::string& v, std::string& error) {
        // The order matters: ParseNumber writes out.seconds, and the two range tests then read it.
        // "0" parses and is refused by the second test; 86400 itself passes.
        if (!ParseNumber(v, out.seconds) || !(out.seconds > 0.0f) || out.seconds > MAX_SECONDS) {
            error = "--seconds takes game-time seconds, a number above 0 and up to 86400, not '" + v + "'";
            return false;
        }
        return true;
    };
    t.Add(demoOnly(std::move(seconds)));

    Option skill;
    skill.name = "--skill";
    skill.value = "perfect|good|poor";
    skill.help = "how well the autopilot plays (default perfect)";
    skill.set = [&out](const std::string& v, std::string& error) {
        if (v != "perfect" && v != "good" && v != "poor") {
            error = "--skill is perfect, good or poor, not '" + v + "'";
            return false;
        }
        out.skill = v;
        return true;
    };
    t.Add(demoOnly(std::move(skill)));
    // Only the text is kept here. ParseOptions turns it into a choice again when it checks it
    // against --no-ads.
    t.Add(demoOnly(ContinueOption(
        "what it does with a continue offer (default none)",
        [&out](const std::string& text, ScreenButtons::Continue) { out.continueWith = text; })));
    t.Add(demoOnly(NoAdsOption(out.noAds)));

    Option adFill;
    adFill.name = "--ad-fill";
    adFill.value = "RATE";
    adFill.help = "the sandbox ad networks' share of loads that get an ad, 0 to 1";
    adFill.set = [&out](const std::string& v, std::string& error) {
        // Both ends are allowed, so 0 means no load gets an ad and 1 means every load does. A
        // negative share is refused, which keeps the default of -1 free to mean that no rate was
        // given.
        if (!ParseNumber(v, out.adFillRate) || out.adFillRate < 0.0f || out.adFillRate > 1.0f) {
            error = "--ad-fill takes a share from 0 to 1 (0.5), not '" + v + "'";
            return false;
        }
        return true;
    };
    t.Add(demoOnly(std::move(adFill)));
    t.Add(demoOnly(Text("--remote-config", "FILE", "ad settings as a JSON object of key to value",
                        out.remoteConfig, "needs a file")));
    t.Add(demoOnly(NoSignInOption(out.noSignIn)));
    t.Add(demoOnly(AdsDebugOption("builds the ads diagnostic panel over the screens", out.adsDebug)));

    Option runs;
    runs.name = "--runs";
    runs.value = "N";
    runs.help = "plays until N runs have ended (1 to 100000000) and reports memory";
    runs.set = [&out](const std::string& v, std::string& error) {
        long long n = 0;
        // The upper limit fits in an int, and the lower limit keeps 0 for "no run count given".
        if (!ParseWhole(v, 1, 100000000, n)) {
            error = "--runs takes a whole number from 1 to 100000000, not '" + v + "'";
            return false;
        }
        out.runs = static_cast<int>(n);
        return true;
    };
    t.Add(demoOnly(std::move(runs)));

    Option saveEvery;
    saveEvery.name = "--save-every";
    saveEvery.value = "FRAMES";
    saveEvery.help = "asks for a save every FRAMES frames (1 to 1000000), each one printed";
    saveEvery.set = [&out](const std::string& v, std::string& error) {
        long long n = 0;
        // Starts at 1 because 0 in the options means that no extra saves are asked for.
        if (!ParseWhole(v, 1, 1000000, n)) {
            error = "--save-every takes a number of frames from 1 to 1000000, not '" + v + "'";
            return false;
        }
        out.saveEvery = static_cast<int>(n);
        return true;
    };
    t.Add(demoOnly(std::move(saveEvery)));

    Option checkSave = command("--check-save", HeadlessOptions::Command::CheckSave);
    // The option goes into both tables, so the parser takes it beside --dump-path too; without
    // help text it just stays out of that list.
    if (!dumpPath) checkSave.help = "with --data: reads that folder's saved data strictly, and says so";
    t.Add(std::move(checkSave));
    // The line breaks in these texts matter: Help() starts a new line at each one and indents it
    // to the text column.
    t.Add(FolderOption(
        "--data",
        dumpPath ? "a data folder whose saved progress the run starts from\n(default: none, in memory)"
                 : "where the saves and the log live (default: a fresh temporary\nfolder, removed at "
                   "the end)",
        out.dataDir));
    t.Add(demoOnly(KeepDataOption("keeps that temporary folder", out.keepData)));
    t.Add(AssetsOption(out.assetsDir));
    t.Add(demoOnly(Flag("--json", "the summary as one JSON object, the only thing on stdout", out.json)));
    t.Add(VerboseOption(out.verbose));
    t.Add(HelpOption(out.help));
    // The setters refer to `out` and not to the table or this function's locals, so returning the
    // table is fine as long as `out` outlives it.
    return t;
}

} // namespace

// Anything but DumpPath gets the demo's list, including None, as when --help is given alone. The
// tables need an object to bind to, but Help() calls no setter, so `unused` keeps its defaults.
// The strings are static because the returned pointer must stay valid after the call.
const char* Usage(HeadlessOptions::Command command) {
    static HeadlessOptions unused;
    static const std::string demo = Table(unused, false).Help();
    static const std::string dumpPath = Table(unused, true).Help();
    return command == HeadlessOptions::Command::DumpPath ? dumpPath.c_str() : demo.c_str();
}

// Looks at the raw arguments because the command decides which table parses them. It returns
// string literals, so the pointer stays valid however long the caller keeps it.
const char* CommandName(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--dump-path") return "dump-path";
    return "demo";
}

bool ParseOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error) {
    // string_view compares the characters; comparing the two pointers would not be reliable.
    const bool dumpPath = std::string_view(CommandName(args)) == "dump-path";
    if (!Table(out, dumpPath).Parse(args, error)) return false;
    // Help needs no command and skips the checks below. A bad argument beside --help still fails,
    // since Parse has already read them all.
    if (out.help) return true;
    if (out.command == HeadlessOptions::Command::None) {
        error = "name --demo or --dump-path";
        return false;
    }
    if (out.command == HeadlessOptions::Command::Demo) {
        // The text is either the default or one that the --continue setter accepted, so the result
        // needs no check here.
        ScreenButtons::Continue onOffer = ScreenButtons::Continue::Decline;
        ScreenButtons::ParseContinue(out.continueWith.c_str(), onOffer);
        // Checked after all arguments are read, so that their order does not matter: "--no-ads
        // --continue video" and "--continue video --no-ads" are both refused. Paying with coins
        // goes together with --no-ads.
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
    // An empty folder here means --data was not given, because its setter refuses an empty value.
    if (out.command == HeadlessOptions::Command::CheckSave && out.dataDir.empty()) {
        error = "--check-save needs --data DIR";
        return false;
    }
    return true;
}

} // namespace headless
