// The headless host's options: what each command takes, the one line a bad value gets (with its range), and
// help that matches `./quillfen help`.
#include "app/headless/HeadlessOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/UsageText.h"

namespace headless {
namespace {

// Feeds argument lists to ParseOptions and checks the refusals, the accepted values and the help
// text. Refused rows pair a command line with the error it must produce. The last test ties three
// things together: the option names found in the parser's sources, what the parser accepts for
// each command, and what Usage and the script's help print.
struct Refused {
    std::vector<std::string> args;
    // Only a fragment of the message, looked up with find, so "above 0" is enough for a row that
    // tests one end of a range.
    const char* error;
};

TEST(HeadlessOptions, BadValuesGetOneLineNamingTheRange) {
    // The rows cover values just past a limit, values of the wrong kind, missing values and
    // options that clash. 99999999999999999999 is more than 64 bits can hold, so it must be
    // refused and not wrapped.
    const Refused cases[] = {
        {{"--demo", "--seconds", "-5"},
         "--seconds takes game-time seconds, a number above 0 and up to 86400"},
        {{"--demo", "--seconds", "0"}, "above 0"},
        {{"--demo", "--seconds", "1e9"}, "up to 86400"},
        {{"--demo", "--seconds", "nan"}, "--seconds takes"},
        {{"--dump-path", "--level", "1000000"},
         "--level takes a whole number from 1 to 10000, not '1000000'"},
        {{"--dump-path", "--level", "0"}, "from 1 to 10000"},
        {{"--dump-path", "--level", "2.5"}, "from 1 to 10000"},
        {{"--demo", "--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615"},
        {{"--demo", "--seed", "99999999999999999999"}, "--seed takes a whole number from 0"},
        {{"--demo", "--ad-fill", "1.5"}, "--ad-fill takes a share from 0 to 1"},
        {{"--demo", "--ad-fill", "-0.1"}, "--ad-fill takes a share from 0 to 1"},
        {{"--demo", "--mode", "race"}, "--mode is level or endless, not 'race'"},
        {{"--demo", "--skill", "great"}, "--skill is perfect, good or poor"},
        {{"--demo", "--continue", "later"}, "--continue is none, coins, video or skip-ad"},
        {{"--demo", "--level"}, "--level needs a value"},
        {{"--demo", "--data", ""}, "--data needs a folder"},
        {{"--demo", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--demo", "--no-ads", "--continue", "video"}, "--continue video needs the ads; drop --no-ads"},
        {{"--demo", "--no-ads", "--ads-debug"}, "--ads-debug drives the ad networks"},
        {{"--dump-path", "--json"}, "--json is an option of demo, not of dump-path"},
        {{"--dump-path", "--seconds", "5"}, "--seconds is an option of demo"},
        {{"--seed", "3"}, "name --demo or --dump-path"},
    };
    for (const Refused& c : cases) {
        // Fresh options and error for every row, so nothing left by one parse can affect the next.
        HeadlessOptions o;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, o, error)) << c.args.back();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(HeadlessOptions, GoodValuesAreTaken) {
    HeadlessOptions o;
    std::string error;
    // Uses the largest level and seed, which shows both upper limits are inclusive. It is an
    // ASSERT because the checks below read what the parse filled in.
    ASSERT_TRUE(
        ParseOptions({"--demo", "--mode", "level", "--level", "10000", "--seed", "18446744073709551615",
                      "--seconds", "0.5", "--keep-data", "--verbose", "--json"},
                     o, error))
        << error;
    EXPECT_EQ(o.level, 10000);
    // A double cannot hold this number exactly, so a seed parsed through floating point would fail
    // here.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(o.seconds, 0.5f);
    EXPECT_TRUE(o.keepData);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.json);
}

TEST(HeadlessOptions, TheCommandNamedInErrorsIsTheOneTyped) {
    // The level "x" is not a number, so the name has to come from the raw arguments without a
    // successful parse.
    EXPECT_STREQ(CommandName({"--dump-path", "--level", "x"}), "dump-path");
    EXPECT_STREQ(CommandName({"--demo", "--seconds", "-5"}), "demo");
}

TEST(HeadlessUsage, EachCommandsHelpListsEveryOptionItTakesAndMatchesTheScript) {
    // Options are collected from the source text, so a newly added one joins this check without an
    // edit here.
    std::set<std::string> parsed =
        usage_test::OptionLiterals(QF_SOURCE_DIR "/app/headless/HeadlessOptions.cpp");
    // The options both hosts take are declared once, in the hosts' shared code.
    parsed.merge(usage_test::OptionLiterals(QF_SOURCE_DIR "/app/support/HostOptions.cpp"));
    // One known option per source file guards against a scan that found nothing, which would let
    // the loop below pass without testing those options.
    ASSERT_TRUE(parsed.count("--seed")) << "the shared options' source was read";
    ASSERT_TRUE(parsed.count("--seconds")) << "the parser's source was read";
    const struct {
        HeadlessOptions::Command command;
        const char* name;
        const char* flag;
    } commands[] = {{HeadlessOptions::Command::Demo, "demo", "--demo"},
                    {HeadlessOptions::Command::DumpPath, "dump-path", "--dump-path"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const std::string usage = Usage(c.command);
        EXPECT_EQ(usage, usage_test::ScriptHelp(QF_SOURCE_DIR, c.name));
        // Comparing with an empty list makes a failure print the offending lines.
        EXPECT_EQ(usage_test::LongLines(usage, 100), std::vector<std::string>{});
        EXPECT_NE(usage.find(std::string("./quillfen ") + c.name), std::string::npos);
        for (const std::string& option : parsed) {
            // --demo and --dump-path select the command, so they are not options a command could
            // take.
            if (option == "--demo" || option == "--dump-path" || option == "--check-save") continue;
            // An option the command takes is listed; one it refuses is not.
            HeadlessOptions o;
            std::string error;
            // The return value is ignored because only the error text matters. Given alone,
            // --level stops at "needs a value", so it is tried again with "1" to get past that
            // message.
            ParseOptions({c.flag, option}, o, error);
            if (error.find("needs a value") != std::string::npos) {
                HeadlessOptions again;
                error.clear();
                ParseOptions({c.flag, option, "1"}, again, error);
            }
            // Only these two messages count as a refusal. --mode 1 fails too, but over its value,
            // so --mode still counts as taken by demo.
            const bool taken = error.find("is an option of demo") == std::string::npos &&
                               error.find("unknown option") == std::string::npos;
            // The spaces around the name match a whole entry in the help, not part of a longer
            // option. Comparing with taken catches both a missing entry and one the command
            // refuses.
            EXPECT_EQ(usage.find("  " + option + " ") != std::string::npos, taken) << option << ": " << error;
        }
    }
}

} // namespace
} // namespace headless
