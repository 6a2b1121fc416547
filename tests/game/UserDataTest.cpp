// The saved record's stored form: member names and order, forgiving reads, and the gift time's text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/UserData.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonRecord.h"

namespace {

using platform::JsonLoadResult;

// Logging is silenced during each test because some of them load bad records on purpose. The
// switch is set outside the fixture object, so TearDown has to undo it or later suites would run
// quiet too.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLogQuiet(true); }
    void TearDown() override { platform::SetLogQuiet(false); }
};

// Names are compared letter by letter and in sequence, so a renamed, added, dropped or moved
// member fails here. The round trip below can't show a member that is never written, since it
// would be missing from both texts.
TEST_F(UserDataTest, WritesEveryMemberInDeclarationOrder) {
    const std::vector<std::string> expected{"challengeUnlocked",
                                            "lives",
                                            "lastTimeGiftWasRecieved",
                                            "currentLevelAttempts",
                                            "chalengeAttempts",
                                            "endlessMode",
                                            "rated",
                                            "highscore",
                                            "coins",
                                            "mute",
                                            "useShadows",
                                            "gamesPlayed",
                                            "totalMetersTravelled",
                                            "currentShape",
                                            "attemptsCount",
                                            "endlessAttemptsCount",
                                            "shapesLockData",
                                            "currentLevel",
                                            "completedTutorial",
                                            "lastLevel",
                                            "followedOnTwitter",
                                            "likedOnFacebook"};
    // A default-built record is enough, because members are written even when they still hold
    // their defaults.
    const platform::OrderedJson json = platform::ToJson(UserData{});
    std::vector<std::string> names;
    for (const auto& item : json.items())
        names.push_back(item.key());
    EXPECT_EQ(names, expected);
    // A fresh record's last level carries index -1. The two type checks below make sure that an
    // empty list is stored as an array and the float highscore as a number.
    EXPECT_EQ(json["lastLevel"]["index"], -1);
    EXPECT_TRUE(json["shapesLockData"].is_array());
    EXPECT_TRUE(json["highscore"].is_number());
}

TEST_F(UserDataTest, FreshRecordHasTheDefaults) {
    const UserData fresh;
    EXPECT_EQ(fresh.lives, 1);
    EXPECT_EQ(fresh.coins, 10);
    EXPECT_EQ(fresh.currentLevel, 1);
    EXPECT_FALSE(fresh.endlessMode);
    EXPECT_TRUE(fresh.shapesLockData.empty());
    EXPECT_TRUE(fresh.lastTimeGiftWasRecieved.empty());
}

// Lives, coins and currentLevel are moved away from their defaults of 1, 10 and 1, so a value the
// reader skipped would come back as the default and make the two texts differ.
TEST_F(UserDataTest, RoundTripKeepsEveryValue) {
    UserData before;
    before.challengeUnlocked = true;
    before.lives = 2;
    before.lastTimeGiftWasRecieved = "12/22/2026 3:04:05 PM";
    before.currentLevelAttempts = 4;
    before.endlessMode = true;
    before.highscore = 37.0f;
    before.coins = 150;
    before.mute = true;
    before.currentShape = 3;
    before.attemptsCount = 12;
    before.endlessAttemptsCount = 9;
    before.shapesLockData = {true, false, true};
    before.currentLevel = 8;
    before.completedTutorial = true;
    before.lastLevel.index = 8;
    PathChunk chunk;
    chunk.length = 15.0f;
    chunk.obstacleCount = 1;
    chunk.sideBlade = true;
    chunk.forth = 5;
    before.lastLevel.paths.push_back(chunk);
    before.likedOnFacebook = true;

    UserData after;
    // Loaded, not LoadedWithProblems, is required: the reader must accept everything the writer
    // produces without a complaint.
    ASSERT_EQ(platform::FromJsonText(platform::ToJsonText(before), after), JsonLoadResult::Loaded);
    // Comparing the stored texts covers each written member at once, including those nested in
    // lastLevel, without an equality operator for the whole record.
    EXPECT_EQ(platform::ToJsonText(after), platform::ToJsonText(before));
    // This has to be an ASSERT, since reading paths[0] of an empty vector on the next line would
    // be undefined.
    ASSERT_EQ(after.lastLevel.paths.size(), 1u);
    EXPECT_EQ(after.lastLevel.paths[0], chunk);
}

// Missing members keep the fresh defaults; a member of the wrong type keeps its default and the rest loads.
TEST_F(UserDataTest, ForgivingReads) {
    // The last three fields are the values expected after the load. Where a row's JSON leaves a
    // member out, they repeat the fresh defaults: lives 1, coins 10, currentLevel 1.
    struct Case {
        const char* what;
        const char* json;
        JsonLoadResult result;
        int lives;
        int coins;
        int currentLevel;
    };
    // In the second row "lots" is no number, so coins stays 10 while lives 2 and currentLevel 5
    // still load. Missing and unknown members don't count as problems. For lives 1.5 the expected
    // 1 would also come from cutting the fraction off, so it is the LoadedWithProblems result that
    // shows the value was refused.
    const Case cases[] = {
        {"no lives member", R"({"coins":40,"currentLevel":3})", JsonLoadResult::Loaded, 1, 40, 3},
        {"coins as text", R"({"lives":2,"coins":"lots","currentLevel":5})",
         JsonLoadResult::LoadedWithProblems, 2, 10, 5},
        {"lives as a fraction", R"({"lives":1.5,"coins":7})", JsonLoadResult::LoadedWithProblems, 1, 7, 1},
        {"lastLevel not an object", R"({"lastLevel":3,"coins":9})", JsonLoadResult::LoadedWithProblems, 1, 9,
         1},
        {"unknown members ignored", R"({"future":true,"coins":11})", JsonLoadResult::Loaded, 1, 11, 1},
    };
    for (const Case& c : cases) {
        // Each row needs a new record. A shared one would carry the first row's 40 coins into the
        // second, which expects the default 10.
        UserData record;
        EXPECT_EQ(platform::FromJsonText(c.json, record), c.result) << c.what;
        EXPECT_EQ(record.lives, c.lives) << c.what;
        EXPECT_EQ(record.coins, c.coins) << c.what;
        EXPECT_EQ(record.currentLevel, c.currentLevel) << c.what;
    }
}

// Each date is turned into seconds, formatted, and parsed again, so the writer and the reader are
// both held to the same literal text and can't drift together.
TEST_F(UserDataTest, GiftTimeTextReadsBackExactly) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* text;
    };
    // The rows cover the turns of the 12-hour clock: hour 0 is written as 12 AM, 12:30 stays 12
    // PM, and 15 becomes 3 PM. Month, day and hour have no leading zero, while minutes and seconds
    // take two digits. 29 February 2024 covers a leap day.
    const Case cases[] = {
        {2026, 12, 22, 15, 4, 5, "12/22/2026 3:04:05 PM"}, {2026, 1, 2, 0, 0, 0, "1/2/2026 12:00:00 AM"},
        {2026, 7, 9, 12, 30, 59, "7/9/2026 12:30:59 PM"},  {2024, 2, 29, 23, 59, 59, "2/29/2024 11:59:59 PM"},
        {1999, 12, 31, 9, 8, 7, "12/31/1999 9:08:07 AM"},
    };
    for (const Case& c : cases) {
        const std::int64_t seconds = UserData::ToLocalSeconds(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(UserData::FormatGiftTime(seconds), c.text);
        std::int64_t read = 0;
        ASSERT_TRUE(UserData::ParseGiftTime(c.text, read)) << c.text;
        EXPECT_EQ(read, seconds) << c.text;
    }
}

// The parser takes the exact form that FormatGiftTime writes and guesses at nothing close to it.
TEST_F(UserDataTest, GiftTimeRejectsOtherForms) {
    // Besides other layouts, the list holds near misses: hour 15 without AM or PM, a lower-case
    // pm, month 13, 30 February, hour 0 on a 12-hour clock, text after the end, and a two-digit
    // year.
    const char* texts[] = {"",
                           "22.12.2026 15:04:05",
                           "2026-12-22 15:04:05",
                           "12/22/2026 15:04:05",
                           "12/22/2026 3:04:05 pm",
                           "13/1/2026 1:00:00 AM",
                           "2/30/2026 1:00:00 AM",
                           "12/22/2026 0:04:05 AM",
                           "12/22/2026 3:04:05 PM trailing",
                           "12/22/26 3:04:05 PM"};
    for (const char* text : texts) {
        // The 42 is a marker: a failed parse must leave the caller's value untouched, so it has to
        // be still there afterwards.
        std::int64_t read = 42;
        EXPECT_FALSE(UserData::ParseGiftTime(text, read)) << text;
        EXPECT_EQ(read, 42) << text;
    }
}

} // namespace
