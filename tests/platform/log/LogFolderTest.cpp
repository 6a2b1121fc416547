// Repetition folding: what the terminal shows for a sequence of lines at given times.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/log/LogFolder.h"

namespace {

using platform::LogFolder;
using platform::LogLevel;

// One line offered to the folder; at is its time in seconds on the test's own clock, so no case
// has to wait.
struct Input {
    double at;
    LogLevel level;
    const char* line;
};

struct FoldCase {
    const char* name;
    std::vector<Input> inputs;
    // Lines shown, in order, after the inputs and a final flush.
    std::vector<std::string> shown;
};

// The context is the vector given to Offer and Flush. The level is dropped, so cases compare only
// text and order.
void Collect(void* context, LogLevel, const char* line) {
    static_cast<std::vector<std::string>*>(context)->push_back(line);
}

constexpr LogLevel W = LogLevel::Warning;
constexpr LogLevel E = LogLevel::Error;

class LogFolderTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(LogFolderTest, ShowsEachLineOnceAndCountsItsRepeats) {
    const FoldCase& c = GetParam();
    LogFolder folder(10.0);
    std::vector<std::string> shown;
    for (const Input& in : c.inputs)
        folder.Offer(in.level, in.line, in.at, Collect, &shown);
    // Brings out counts whose window has not ended. Without it, three "a" lines at 0, 1 and 2
    // would show just the first.
    folder.Flush(Collect, &shown);
    EXPECT_EQ(shown, c.shown);
}

// In the steady stream, "a" at 0 shows and 5 is counted. At 10 the window ends: the count of 1
// shows, and the line at 10 starts the next count. With 15 that makes 2, shown at 20, and the
// flush shows the last 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFolderTest,
    ::testing::Values(
        FoldCase{"single", {{0, W, "a"}}, {"a"}},
        FoldCase{"distinct lines all show", {{0, W, "a"}, {1, W, "b"}, {2, W, "c"}}, {"a", "b", "c"}},
        FoldCase{"repeats within the window are counted",
                 {{0, W, "a"}, {1, W, "a"}, {2, W, "a"}},
                 {"a", "a (repeated 2 times)"}},
        FoldCase{"the count shows when the window ends, before the next line",
                 {{0, W, "a"}, {1, W, "a"}, {11, W, "b"}},
                 {"a", "a (repeated 1 times)", "b"}},
        FoldCase{"a line back after a quiet window shows again", {{0, W, "a"}, {20, W, "a"}}, {"a", "a"}},
        FoldCase{"a steady stream shows one count per window",
                 {{0, W, "a"}, {5, W, "a"}, {10, W, "a"}, {15, W, "a"}, {20, W, "a"}},
                 {"a", "a (repeated 1 times)", "a (repeated 2 times)", "a (repeated 1 times)"}},
        FoldCase{"interleaved lines fold apart",
                 {{0, W, "a"}, {1, W, "b"}, {2, W, "a"}, {3, W, "b"}, {4, W, "b"}},
                 {"a", "b", "a (repeated 1 times)", "b (repeated 2 times)"}},
        FoldCase{"the same text at another level is another line", {{0, W, "a"}, {1, E, "a"}}, {"a", "a"}},
        FoldCase{"lines that differ only in a number do not fold",
                 {{0, W, "x 1"}, {1, W, "x 2"}},
                 {"x 1", "x 2"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces and
        // commas are replaced. Two cases must not become equal this way.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(LogFolderFull, MoreDistinctLinesThanSlotsLoseNoCount) {
    LogFolder folder(10.0);
    std::vector<std::string> shown;
    folder.Offer(W, "first", 0.0, Collect, &shown);
    folder.Offer(W, "first", 0.5, Collect, &shown);
    // Every slot taken by a newer line: the oldest gives way and its count shows then.
    for (std::size_t i = 0; i < LogFolder::SLOTS; ++i) {
        const std::string line = "other " + std::to_string(i);
        // The times advance by 0.01 to stay inside the first line's window of 10, so its count is
        // brought out by the lack of a slot and not by time. There is no Flush here for the same
        // reason.
        folder.Offer(W, line.c_str(), 1.0 + static_cast<double>(i) * 0.01, Collect, &shown);
    }
    const std::string last = "other " + std::to_string(LogFolder::SLOTS - 1);
    const auto count = std::find(shown.begin(), shown.end(), "first (repeated 1 times)");
    ASSERT_NE(count, shown.end());
    EXPECT_EQ(count + 1, std::find(shown.begin(), shown.end(), last)) << "shown as its slot is taken";
    // The first line, its count and one entry per newer line: none of those repeats, so none adds
    // a count.
    EXPECT_EQ(shown.size(), LogFolder::SLOTS + 2);
}

} // namespace
