// Colour hex text, byte conversion and blending.
#include "platform/math/Color.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Takes colours through hex text, bytes and float channels and checks round trips, limits and
// blends. Parsed text is compared as bytes, where equality is exact, while blended floats are
// compared within a tolerance. The fixture's log capture shows whether a text was accepted
// silently or refused with a warning.
class MathColor : public ::testing::Test {
protected:
    LogCapture m_log;
};

} // namespace

TEST_F(MathColor, ParsesHexText) {
    struct Case {
        const char* text;
        Color32 want;
    };
    // The leading # is optional, either letter case works, and six digits imply an alpha of 255.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},
        {"00ff0080", {0, 255, 0, 128}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"abcdef", {0xAB, 0xCD, 0xEF, 255}},
        {"#000000", {0, 0, 0, 255}},
        {"#FFFFFF00", {255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color color;
        ASSERT_TRUE(Color::FromHex(c.text, color));
        EXPECT_EQ(color.ToColor32(), c.want);
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0);
}

TEST_F(MathColor, RejectsBadHexTextAndKeepsTheOldValue) {
    // The three- and four-digit short forms are refused too. "#-F0000" and "0x123456" have an
    // accepted length, but number parsers such as strtol take a sign or a 0x prefix, so each
    // character has to be checked as a hex digit.
    const char* cases[] = {"",    "#",        "#FFF",    "#FFFF",   "#GG0000",  "FF00001", "#FF0000FF00",
                           "red", " #FF0000", "#FF 000", "#-F0000", "0x123456", "##FF0000"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Starts from a colour that none of the texts spell, so a partial write would show.
        Color color = Color::GREEN;
        m_log.Clear();
        EXPECT_FALSE(Color::FromHex(text, color));
        EXPECT_EQ(color, Color::GREEN);
        EXPECT_EQ(m_log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(MathColor, HexTextRoundTrips) {
    const char* cases[] = {"#FF8000FF", "#00000000", "#7F7F7F80", "#0A1B2C3D"};
    for (const char* text : cases) {
        Color color;
        ASSERT_TRUE(Color::FromHex(text, color)) << text;
        EXPECT_EQ(color.ToHex(), text);
    }
    // Passing false leaves the alpha digits off. The middle channel is 0.5 * 255 = 127.5, which
    // rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(false), "#FF8000");
    EXPECT_EQ(Color::WHITE.ToHex(), "#FFFFFFFF");
}

TEST_F(MathColor, BytesRoundAndClamp) {
    struct Case {
        float channel;
        std::uint8_t want;
    };
    // Channels are clamped before they are scaled, so 2.0 gives 255. NaN has to be caught as well,
    // since converting it to an integer is undefined in C++.
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},
        {0.2f, 51},
        {-1.0f, 0},
        {2.0f, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Color32 bytes = Color(c.channel, c.channel, c.channel, c.channel).ToColor32();
        EXPECT_EQ(bytes, Color32(c.want, c.want, c.want, c.want));
    }
    // Dividing a byte by 255 and multiplying back can land just below the whole number, so cutting
    // off the fraction could lose a step; rounding returns all 256 values.
    for (int v = 0; v < 256; ++v) {
        auto byte = static_cast<std::uint8_t>(v);
        ASSERT_EQ(Color::FromColor32(Color32(byte, byte, byte, byte)).ToColor32(),
                  Color32(byte, byte, byte, byte));
    }
}

TEST_F(MathColor, LerpBlendsEveryChannelAndClamps) {
    Color from{0, 0.2f, 1, 0}, to{1, 0.4f, 0, 1};
    EXPECT_TRUE(Color::Approximately(Color::Lerp(from, to, 0.5f), {0.5f, 0.3f, 0.5f, 0.5f}));
    EXPECT_TRUE(Color::Approximately(Color::Lerp(from, to, 2.0f), to));
    EXPECT_TRUE(Color::Approximately(Color::Lerp(from, to, -1.0f), from));
    // Unclamped, 2.0 goes as far again past the end: green is 0.2 + 2 * 0.2 = 0.6 and blue is 1 -
    // 2 = -1, outside the displayable range.
    EXPECT_TRUE(Color::Approximately(Color::LerpUnclamped(from, to, 2.0f), {2, 0.6f, -1, 2}));
}

TEST_F(MathColor, ApproximatelyUsesTheTolerancePerChannel) {
    // The default tolerance lies between the 0.00005 accepted here and the 0.01 refused below, and
    // alpha counts like the other channels.
    EXPECT_TRUE(Color::Approximately({0.5f, 0.5f, 0.5f, 1}, {0.50005f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(Color::Approximately({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.99f}));
    EXPECT_TRUE(Color::Approximately({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.99f}, 0.02f));
}

TEST_F(MathColor, ConvertsToVectorsAndKeepsDefaults) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).ToVec4(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(Color::FromVec4({0.1f, 0.2f, 0.3f, 0.4f}), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // A colour built from nothing is fully transparent, while one built from three channels gets
    // an alpha of 1, as the first check shows.
    EXPECT_EQ(Color(), Color::CLEAR);
    EXPECT_EQ(Color::BLACK.a, 1.0f);
    EXPECT_EQ(Color::WHITE * Color(0.5f, 0.25f, 1, 1), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(Color::RED.WithAlpha(0.5f), Color(1, 0, 0, 0.5f));
}
