// JSON records: declaration order on write, forgiving reads that report what they could not take.
#include "platform/storage/JsonRecord.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the JSON reader and writer by sending nested records through them and comparing what
// comes back with what went in. Sample holds a Course, which holds Chunks, and each type names its
// members to a visitor in VisitFields. Writing goes through ToJson or ToJsonText; reading goes
// through FromJson or FromJsonText into a record that already has its defaults, so a refused or
// absent member shows up as an unchanged default. The defaulted equality operators compare whole
// records, and the log capture in the fixture shows whether a read also warned.
struct Chunk {
    int length = 1;
    bool moving = false;
    template <class V> void VisitFields(V& v) {
        v("length", length);
        v("moving", moving);
    }
    bool operator==(const Chunk&) const = default;
};

struct Course {
    int index = 0;
    std::vector<Chunk> paths;
    template <class V> void VisitFields(V& v) {
        v("index", index);
        v("paths", paths);
    }
    bool operator==(const Course&) const = default;
};

// Names out of alphabetical order, so a sorted writer would show.
struct Sample {
    // The defaults serve as markers: 3, 1.5f, "x", 10 and the rest are what a test expects
    // wherever a value was absent or refused. The first test also spells them out as text, so
    // changing one means changing the expected strings too.
    int lives = 3;
    float speed = 1.5f;
    bool on = true;
    std::string name = "x";
    std::vector<bool> locks;
    std::vector<int> ids;
    std::vector<float> marks;
    std::vector<std::string> tags;
    double ratio = 0.25;
    Course course;
    int coins = 10;
    template <class V> void VisitFields(V& v) {
        v("lives", lives);
        v("speed", speed);
        v("on", on);
        v("name", name);
        v("locks", locks);
        v("ids", ids);
        v("marks", marks);
        v("tags", tags);
        v("ratio", ratio);
        v("course", course);
        v("coins", coins);
    }
    bool operator==(const Sample&) const = default;
};

class JsonRecordTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the capture starts empty there. Tests that
    // loop over cases must clear it themselves.
    LogCapture m_log;
};

TEST_F(JsonRecordTest, WritesMembersInDeclarationOrder) {
    const Sample sample;
    EXPECT_EQ(ToJsonText(sample),
              R"({"lives":3,"speed":1.5,"on":true,"name":"x","locks":[],"ids":[],"marks":[],)"
              R"("tags":[],"ratio":0.25,"course":{"index":0,"paths":[]},"coins":10})");
}

// A float widened to double before printing would show its rounding error, 0.1f as
// 0.10000000149011612. The expected "0.1" demands the shortest text that still names the same
// float.
TEST_F(JsonRecordTest, FloatsAreWrittenAsTheirShortestDecimal) {
    const std::vector<std::pair<float, const char*>> cases = {
        {0.1f, "0.1"},     {1.5f, "1.5"},    {100.0f, "100.0"},
        {-2.75f, "-2.75"}, {1e-7f, "1e-07"}, {3.4e38f, "3.4e+38"},
    };
    for (const auto& [value, text] : cases) {
        Sample sample;
        sample.speed = value;
        const OrderedJson json = ToJson(sample);
        EXPECT_EQ(DumpJsonText(json["speed"]), text);
        Sample back;
        ASSERT_TRUE(FromJson(json, back));
        // Compared exactly, without a tolerance: the short text has to lead back to the very same
        // float.
        EXPECT_EQ(back.speed, value) << text;
    }
}

// Each member gets a value that differs from its default. A field lost on the way out or in would
// come back as the default and break the equality, for example coins as 10 instead of 0.
TEST_F(JsonRecordTest, EveryKindOfFieldRoundTrips) {
    Sample sample;
    sample.lives = -4;
    sample.speed = 7.25f;
    sample.on = false;
    sample.name = "ключ \"q\" 🎮";
    sample.locks = {true, false, true};
    sample.ids = {3, 1, 2};
    sample.marks = {0.5f, -1.0f};
    sample.tags = {"a", ""};
    sample.ratio = 1.0 / 3.0;
    sample.course = {5, {{4, true}, {9, false}}};
    sample.coins = 0;

    Sample back;
    // Filled beforehand to show that a load without problems empties the string instead of leaving
    // old text in it.
    std::string problems = "stale";
    EXPECT_EQ(FromJsonText(ToJsonText(sample), back, &problems), JsonLoadResult::Loaded);
    EXPECT_EQ(back, sample);
    EXPECT_EQ(problems, "");
}

// The inner object holds just an unknown member, so index stays 0 and paths stays empty. Neither
// the unknown names nor the absent ones count as problems: the result is Loaded and nothing is
// warned about.
TEST_F(JsonRecordTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Sample back;
    EXPECT_EQ(FromJsonText(R"({"lives":5,"retired":true,"course":{"legacy":1}})", back),
              JsonLoadResult::Loaded);
    Sample expected;
    expected.lives = 5;
    EXPECT_EQ(back, expected);
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
}

// A number is taken if the field can hold it: 4.0 has no fraction and becomes 4, while 4.5 is
// refused, not rounded. 2147483648 is one above the largest int, and 1e300 exceeds both int and
// float. Refused numbers leave 3 and 1.5f in place; they are neither clamped nor turned into
// infinity.
TEST_F(JsonRecordTest, NumbersFitTheirFieldsOrAreRefused) {
    struct Case {
        const char* text;
        int lives;
        float speed;
        bool clean;
    };
    const std::vector<Case> cases = {
        {R"({"lives":4,"speed":2})", 4, 2.0f, true},
        {R"({"lives":4.0,"speed":2.5})", 4, 2.5f, true},
        {R"({"lives":-2147483648,"speed":-1e-3})", -2147483648, -1e-3f, true},
        {R"({"lives":4.5})", 3, 1.5f, false},
        {R"({"lives":2147483648})", 3, 1.5f, false},
        {R"({"lives":1e300,"speed":1e300})", 3, 1.5f, false},
    };
    for (const Case& c : cases) {
        Sample back;
        EXPECT_EQ(FromJsonText(c.text, back) == JsonLoadResult::Loaded, c.clean) << c.text;
        EXPECT_EQ(back.lives, c.lives) << c.text;
        EXPECT_EQ(back.speed, c.speed) << c.text;
    }
}

TEST_F(JsonRecordTest, WrongTypedMemberKeepsItsDefaultWhileTheRestLoads) {
    struct Case {
        const char* members;
        // The quotes are part of the search text, so the report has to contain the complete path
        // and not a longer one that merely includes it.
        const char* problemPath;
        std::function<bool(const Sample&)> kept;
    };
    const std::vector<Case> cases = {
        {R"("lives":"three")", "'lives'", [](const Sample& s) { return s.lives == 3; }},
        {R"("speed":"fast")", "'speed'", [](const Sample& s) { return s.speed == 1.5f; }},
        {R"("on":1)", "'on'", [](const Sample& s) { return s.on; }},
        {R"("name":null)", "'name'", [](const Sample& s) { return s.name == "x"; }},
        {R"("ids":{"0":1})", "'ids'", [](const Sample& s) { return s.ids.empty(); }},
        {R"("locks":[true,"yes",true])", "'locks[1]'",
         [](const Sample& s) {
             // The bad element keeps its place as false, so the third value stays at index 2.
             // Dropping it would shift the later elements.
             return s.locks == std::vector<bool>{true, false, true};
         }},
        {R"("course":[])", "'course'", [](const Sample& s) { return s.course == Course{}; }},
        {R"("course":{"index":"two","paths":[{"length":4},{"length":"x","moving":true}]})",
         "'course.paths[1].length'",
         [](const Sample& s) {
             // Problems stay local at every depth: index keeps 0, the first chunk loads length 4,
             // and the second keeps its default length 1 but still takes moving = true.
             return s.course == Course{0, {{4, false}, {1, true}}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // Without this, a warning left by an earlier case could satisfy the check at the end of
        // the loop.
        m_log.Clear();
        Sample back;
        std::string problems;
        // coins follows the bad member and differs from its default of 10, so reading 42 proves
        // that the load went on past the problem.
        const std::string text = std::string("{") + c.members + R"(,"coins":42})";

        EXPECT_EQ(FromJsonText(text, back, &problems), JsonLoadResult::LoadedWithProblems);
        EXPECT_TRUE(c.kept(back));
        EXPECT_EQ(back.coins, 42);
        EXPECT_NE(problems.find(c.problemPath), std::string::npos) << problems;
        EXPECT_TRUE(m_log.Contains(LogLevel::Warning, c.problemPath));
    }
}

// Text that does not parse gives NotJson, including a complete object with something after it and
// a string holding the byte 0xff, which is not valid UTF-8. Valid JSON of another type gives
// NotObject. Either way the record stays as it was.
TEST_F(JsonRecordTest, TextThatIsNoRecordIsReportedAndLeavesTheRecordAlone) {
    const std::vector<std::pair<const char*, JsonLoadResult>> cases = {
        {"", JsonLoadResult::NotJson},
        {"{", JsonLoadResult::NotJson},
        {R"({"lives":})", JsonLoadResult::NotJson},
        {R"({"lives":1} trailing)", JsonLoadResult::NotJson},
        {"{\"name\":\"\xff\"}", JsonLoadResult::NotJson},
        {"[1,2]", JsonLoadResult::NotObject},
        {"\"text\"", JsonLoadResult::NotObject},
        {"null", JsonLoadResult::NotObject},
    };
    for (const auto& [text, result] : cases) {
        SCOPED_TRACE(text);
        m_log.Clear();
        Sample back;
        // 9 is neither the default 3 nor the 1 in the text with trailing characters, so both a
        // reset and a partial load would be noticed.
        back.lives = 9;
        std::string problems;

        EXPECT_EQ(FromJsonText(text, back, &problems), result) << JsonLoadResultName(result);
        EXPECT_EQ(back.lives, 9);
        EXPECT_FALSE(problems.empty());
        EXPECT_EQ(m_log.Count(LogLevel::Warning), 1);
    }
}

// FromJson takes an already parsed value and answers with a bool. The fault lies in the outermost
// value, which has no member path, so the report speaks of "the record" instead.
TEST_F(JsonRecordTest, FromJsonOnANonObjectReportsTheRecord) {
    Sample back;
    std::string problems;
    EXPECT_FALSE(FromJson(OrderedJson::array(), back, &problems));
    EXPECT_EQ(back, Sample{});
    EXPECT_NE(problems.find("the record"), std::string::npos) << problems;
}

} // namespace
} // namespace platform
