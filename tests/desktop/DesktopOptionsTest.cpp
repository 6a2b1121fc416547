// The desktop host's arguments: what each list of arguments gives, and the one line for what it refuses.
#include <gtest/gtest.h>

#include "app/desktop/DesktopOptions.h"

namespace desktop {
namespace {

using Args = std::vector<std::string>;

// Feeds argument lists to ParseDesktopOptions and checks either the fields it fills or the error
// text it gives, then checks which folder DefaultDataDir picks. Accepted lists go through Parsed,
// which starts from fresh options and reports the parser's message on failure; it still returns
// the options then, since an expectation does not stop the test. Refused lists call the parser
// directly because they need its false result and its message. No state passes from one case to
// the next.
DesktopOptions Parsed(const Args& args) {
    DesktopOptions o;
    std::string error;
    EXPECT_TRUE(ParseDesktopOptions(args, o, error)) << error;
    return o;
}

TEST(DesktopOptionsTest, DefaultsAreAPortraitWindowPlayedByHand) {
    const DesktopOptions o = Parsed({});
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.autopilot, DesktopOptions::Autopilot::Off);
    EXPECT_TRUE(o.screenshotAt.empty());
    // Negative stands for no exit time, because 0 is a real one: "--exit-after 0" is accepted and
    // makes the session scripted.
    EXPECT_LT(o.exitAfter, 0.0);
    EXPECT_FALSE(o.offline);
    EXPECT_FALSE(o.Scripted());
}

TEST(DesktopOptionsTest, TheScriptedScreenshotSession) {
    // The exit at 31 lies after the last picture at 30; a picture due after the exit would be
    // refused.
    const DesktopOptions o = Parsed({"--autopilot", "perfect", "--seed", "7", "--screenshot-at", "30,2,10,2",
                                     "--out", "/tmp/shots", "--exit-after", "31"});
    EXPECT_EQ(o.autopilot, DesktopOptions::Autopilot::Perfect);
    EXPECT_EQ(o.seed, 7u);
    // Sorted, repeats dropped.
    EXPECT_EQ(o.screenshotAt, (std::vector<double>{2.0, 10.0, 30.0}));
    EXPECT_EQ(o.outDir, "/tmp/shots");
    EXPECT_DOUBLE_EQ(o.exitAfter, 31.0);
    EXPECT_TRUE(o.Scripted());
}

TEST(DesktopOptionsTest, EachOptionLandsInItsField) {
    struct Case {
        Args args;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        bool (*check)(const DesktopOptions&);
    };
    // Values may follow as the next argument or after an equals sign. The seed shown is the
    // largest unsigned 64-bit number, 2^64 - 1, which a signed or floating-point step on the way
    // would not preserve.
    const Case cases[] = {
        {{"--lang", "pt-BR"}, [](const DesktopOptions& o) { return o.lang == "pt-BR"; }},
        {{"--lang=de"}, [](const DesktopOptions& o) { return o.lang == "de"; }},
        {{"--data", "/srv/q"}, [](const DesktopOptions& o) { return o.dataDir == "/srv/q"; }},
        {{"--assets", "a"}, [](const DesktopOptions& o) { return o.assetsDir == "a"; }},
        {{"--offline"}, [](const DesktopOptions& o) { return o.offline; }},
        {{"--autopilot", "good"},
         [](const DesktopOptions& o) { return o.autopilot == DesktopOptions::Autopilot::Good; }},
        {{"--autopilot=poor"},
         [](const DesktopOptions& o) { return o.autopilot == DesktopOptions::Autopilot::Poor; }},
        {{"--msaa", "0"}, [](const DesktopOptions& o) { return o.msaa == 0; }},
        {{"--size", "720x1280"}, [](const DesktopOptions& o) { return o.width == 720 && o.height == 1280; }},
        {{"--seed", "18446744073709551615"},
         [](const DesktopOptions& o) { return o.seed == 18446744073709551615ull; }},
        {{"--screenshot-at", "0,0.5"},
         [](const DesktopOptions& o) {
             // Exact comparison holds because 0 and 0.5 have exact binary forms.
             return o.screenshotAt == std::vector<double>{0.0, 0.5};
         }},
        {{"--exit-after", "0"}, [](const DesktopOptions& o) { return o.exitAfter == 0.0 && o.Scripted(); }},
        {{"--help"}, [](const DesktopOptions& o) { return o.help; }},
        {{"--ads-debug"}, [](const DesktopOptions& o) { return o.adsDebug && !o.noAds; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(Parsed(c.args))) << c.args.front();
}

TEST(DesktopOptionsTest, RefusesWhatItCannotUseWithOneClearLine) {
    struct Case {
        Args args;
        const char* error;
    };
    // An argument after an option that needs a value is taken as that value even when it begins
    // with a dash, so "-3" gives the whole-number error and not an unknown option. Numbers must
    // use up the whole text and fit the type: "12abc" and the 23-digit seed both fail. The last
    // two rows combine options that are fine alone but contradict each other.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed takes a whole number"},
        {{"--seed", "12abc"}, "--seed takes a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed takes a whole number"},
        {{"--lang", "e"}, "--lang takes a language code"},
        {{"--lang", "en;rm -rf"}, "--lang takes a language code"},
        {{"--autopilot", "great"}, "--autopilot is perfect, good or poor"},
        {{"--screenshot-at", "2,,3"}, "--screenshot-at takes game-time seconds"},
        {{"--screenshot-at", "-1"}, "--screenshot-at takes game-time seconds"},
        {{"--screenshot-at", "nan"}, "--screenshot-at takes game-time seconds"},
        {{"--exit-after", "soon"}, "--exit-after takes game-time seconds"},
        {{"--msaa", "3"}, "--msaa takes 0, 2, 4 or 8"},
        {{"--size", "540"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "540.5x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--offline=yes"}, "--offline takes no value"},
        {{"--screenshot-at", "5", "--exit-after", "4"}, "after --exit-after"},
        {{"--ads-debug", "--no-ads"}, "--ads-debug drives the ad networks; drop --no-ads"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args.front();
        // The table holds only a fragment, so the message may say more around it, as long as it
        // stays on one line.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(DesktopOptionsTest, DataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Null stands for an unset variable. The first folder is used only when it is an absolute
    // path; null, empty and relative values fall back to the home folder, and with neither the
    // result is an empty string.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/quillfen"},
        {nullptr, "/home/p", "/home/p/.local/share/quillfen"},
        {"", "/home/p", "/home/p/.local/share/quillfen"},
        // A relative XDG_DATA_HOME is to be ignored.
        {"rel/data", "/home/p", "/home/p/.local/share/quillfen"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultDataDir(c.xdg, c.home), c.expected);
}

} // namespace
} // namespace desktop
