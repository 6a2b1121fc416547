// The desktop host's help: every option its parser takes is listed, within 100 characters a line, and the
// text is the one `./quillfen help play` prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopOptions.h"
#include "tests/support/UsageText.h"

namespace desktop {
namespace {

// Takes the option names from the parser's sources instead of a list kept here, so an option added
// to the parser but not to the help fails the test.
TEST(DesktopUsage, ListsEveryOptionTheParserTakesAndMatchesTheScript) {
    const std::string usage = DesktopUsage();
    EXPECT_EQ(usage, usage_test::ScriptHelp(QF_SOURCE_DIR, "play"));
    EXPECT_EQ(usage_test::LongLines(usage, 100), std::vector<std::string>{});
    EXPECT_EQ(usage.rfind("usage: ./quillfen play", 0), 0u) << usage;
    std::set<std::string> parsed =
        usage_test::OptionLiterals(QF_SOURCE_DIR "/app/desktop/DesktopOptions.cpp");
    // The options both hosts take are declared once, in the hosts' shared code.
    parsed.merge(usage_test::OptionLiterals(QF_SOURCE_DIR "/app/support/HostOptions.cpp"));
    // One known option from each source proves that both were read; with an empty set the loop
    // below would pass without checking anything.
    ASSERT_TRUE(parsed.count("--seed")) << "the shared options' source was read";
    ASSERT_TRUE(parsed.count("--ad-fill")) << "the parser's source was read";
    for (const std::string& option : parsed) {
        DesktopOptions o;
        std::string error;
        // The result is ignored on purpose: an option that needs a value may fail here for lack of
        // one, and only an "unknown option" error counts.
        ParseDesktopOptions({option}, o, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << option;
        // The spaces on both sides make it a whole-word match, so a longer option with the same
        // beginning cannot stand in for a missing one.
        EXPECT_NE(usage.find("  " + option + " "), std::string::npos) << option << " is not in the help";
    }
}

TEST(DesktopUsage, NumberErrorsSayTheRange) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615"},
        {{"--exit-after", "-5"}, "--exit-after takes game-time seconds, a number from 0"},
        {{"--screenshot-at", "2,-1"}, "game-time seconds from 0"},
        {{"--ad-fill", "2"}, "from 0 to 1"},
        {{"--size", "10x10"}, "from 64 to 16384"},
        {{"--msaa", "3"}, "0, 2, 4 or 8"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--keep-data=1"}, "--keep-data takes no value"},
    };
    // Each error is matched as a substring, so a row may give just the range; "2,-1" shows that
    // one bad moment rejects the whole list.
    for (const auto& c : cases) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace desktop
