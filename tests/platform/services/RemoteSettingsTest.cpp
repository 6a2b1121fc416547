// Remote settings values by key: remote value, then default, then the caller's fallback; bad numbers are
// reported and never used.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/fake/FakeRemoteSettings.h"

namespace platform {
namespace {

// Delivers JSON values to a fake settings object and reads them back by key, checking which source
// wins and how each JSON type comes out as text or as an integer. A remote value that cannot be
// used as an integer is logged with its key and the default takes its place. Deliver and
// DeliverNothing both mark the settings as updated and call the listeners, whether or not usable
// values came.
TEST(RemoteSettingsTest, TextValuesComeFromTheRemoteThenTheDefaultsThenTheFallback) {
    FakeRemoteSettings settings;
    settings.SetDefaults({{"greeting", "hello"}, {"record", "{\"a\":1}"}, {"count", 3}});
    EXPECT_EQ(settings.GetString("greeting", "x"), "hello");
    EXPECT_EQ(settings.GetString("absent", "fallback"), "fallback");
    settings.Deliver(
        {{"greeting", "hi"}, {"object", {{"id", "home_banner"}}}, {"number", 4}, {"flag", true}});
    struct Case {
        const char* key;
        const char* text;
    };
    // Strings come back bare and other types as compact JSON text. "record" and "count" were not
    // delivered, so their defaults still answer.
    const Case cases[] = {
        {"greeting", "hi"},     {"record", "{\"a\":1}"}, {"object", "{\"id\":\"home_banner\"}"},
        {"number", "4"},        {"flag", "true"},        {"count", "3"},
        {"absent", "fallback"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.GetString(c.key, "fallback"), c.text) << c.key;
}

TEST(RemoteSettingsTest, OnlyWholeNumbersAreTakenAsIntegers) {
    struct Case {
        OrderedJson remote;
        int expected;
        bool reported;
    };
    // The whole text must be a number that fits an int: one space in "4 " is enough to refuse it,
    // and 99999999999 is too large. Zero counts as a real value.
    const Case cases[] = {
        {7, 7, false},
        {"12", 12, false},
        {"-3", -3, false},
        {0, 0, false},
        {"seven", 5, true},
        {2.5, 5, true},
        {"4 ", 5, true},
        {" 4", 5, true},
        {"99999999999", 5, true},
        {true, 5, true},
        {OrderedJson::array(), 5, true},
    };
    for (const Case& c : cases) {
        FakeRemoteSettings settings;
        // Default 5 and fallback 1 differ, so the result shows which one stood in.
        settings.SetDefaults({{"count", 5}});
        settings.Deliver({{"count", c.remote}});
        LogCapture log;
        EXPECT_EQ(settings.GetInt("count", 1), c.expected) << c.remote.dump();
        EXPECT_EQ(log.Contains(LogLevel::Error, "\"count\""), c.reported) << c.remote.dump();
    }
}

TEST(RemoteSettingsTest, UpdatedReachesEachListenerOnceAndAListenerMayRemoveItself) {
    FakeRemoteSettings settings;
    int first = 0;
    int second = 0;
    RemoteSettings::ListenerId firstId = 0;
    // The id is known only after this call returns, so the listener captures the variable by
    // reference and reads it at delivery.
    firstId = settings.AddUpdatedListener([&] {
        ++first;
        // Removal happens while listeners are being called; the second one must still be reached
        // in that same round.
        settings.RemoveUpdatedListener(firstId);
    });
    settings.AddUpdatedListener([&] { ++second; });
    EXPECT_FALSE(settings.updated());
    settings.DeliverNothing();
    settings.DeliverNothing();
    EXPECT_TRUE(settings.updated());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(RemoteSettingsTest, ValuesThatAreNotAnObjectCountAsNone) {
    FakeRemoteSettings settings;
    LogCapture log;
    settings.Deliver(OrderedJson::array({1, 2}));
    EXPECT_TRUE(settings.updated());
    // "0" would exist if array elements were taken as keys by index.
    EXPECT_FALSE(settings.HasRemoteValue("0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JSON object"));
}

} // namespace
} // namespace platform
