// Contrast ratios, CIELAB distances and the colour-vision simulation against published reference values.
#include <gtest/gtest.h>

#include "platform/math/ColorVision.h"

namespace {

using platform::Color;
using platform::ColorBlindness;

// The check is EXPECT because ASSERT cannot be used in a function that returns a value. A bad text
// is reported and the test goes on.
Color Hex(const char* text) {
    Color c;
    EXPECT_TRUE(Color::FromHex(text, c)) << text;
    return c;
}

TEST(ColorVisionTest, ContrastRatiosMatchTheAccessibilityFormula) {
    struct Case {
        const char* a;
        const char* b;
        float ratio;
    };
    // The order of the two colours does not matter. Black and white give (1 + 0.05) / (0 + 0.05) =
    // 21, and a colour with itself gives 1. For #050505, 5/255 divided by 12.92 is about 0.0015,
    // so the ratio is 0.0515 / 0.05 = 1.03.
    const Case cases[] = {
        {"#000000", "#FFFFFF", 21.0f},
        {"#FFFFFF", "#000000", 21.0f},
        {"#777777", "#FFFFFF", 4.478f},
        {"#3A86FF", "#3A86FF", 1.0f},
        // Below the linear toe of the sRGB curve.
        {"#050505", "#000000", 1.030f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(platform::ContrastRatio(Hex(c.a), Hex(c.b)), c.ratio, 0.005f) << c.a << " on " << c.b;
}

TEST(ColorVisionTest, LabAndDistancesMatchReferenceValues) {
    const glm::vec3 red = platform::ToLab(Hex("#FF0000"));
    EXPECT_NEAR(red.x, 53.23f, 0.05f);
    EXPECT_NEAR(red.y, 80.11f, 0.05f);
    EXPECT_NEAR(red.z, 67.22f, 0.05f);
    const glm::vec3 white = platform::ToLab(Color::WHITE);
    // White must come out at full lightness with no tint, which holds only if the white point fits
    // the RGB conversion.
    EXPECT_NEAR(white.x, 100.0f, 0.01f);
    EXPECT_NEAR(white.y, 0.0f, 0.01f);
    EXPECT_NEAR(white.z, 0.0f, 0.01f);
    // This value is the straight-line distance in Lab; the later weighted formulas give other
    // numbers.
    EXPECT_NEAR(platform::DeltaE(Hex("#FF0000"), Hex("#00FF00")), 170.58f, 0.1f);
    EXPECT_FLOAT_EQ(platform::DeltaE(Hex("#3A86FF"), Hex("#3A86FF")), 0.0f);
}

TEST(ColorVisionTest, SimulationMatchesTheMatricesInLinearLight) {
    struct Case {
        const char* color;
        ColorBlindness kind;
        float r, g, b;
    };
    // Expected values are sRGB encoded. Pure red under protanopia has about 0.152 red in linear
    // light, which encodes to 0.4266; a matrix applied to encoded values would give 0.152. The
    // None row is the input itself: 0x3A / 255 = 0.2275.
    const Case cases[] = {
        {"#FF0000", ColorBlindness::Protanopia, 0.4266f, 0.3727f, 0.0f},
        {"#FF0000", ColorBlindness::Deuteranopia, 0.6401f, 0.5658f, 0.0f},
        {"#FF0000", ColorBlindness::Tritanopia, 1.0f, 0.0f, 0.0584f},
        {"#00FF00", ColorBlindness::Deuteranopia, 0.9361f, 0.8392f, 0.2292f},
        {"#3A86FF", ColorBlindness::Protanopia, 0.2540f, 0.5762f, 1.0f},
        {"#3A86FF", ColorBlindness::Tritanopia, 0.0f, 0.6392f, 0.7145f},
        {"#3A86FF", ColorBlindness::None, 0.2275f, 0.5255f, 1.0f},
    };
    for (const Case& c : cases) {
        const Color s = platform::SimulateColorBlindness(Hex(c.color), c.kind);
        SCOPED_TRACE(std::string(c.color) + " " + platform::ColorBlindnessName(c.kind));
        EXPECT_NEAR(s.r, c.r, 0.002f);
        EXPECT_NEAR(s.g, c.g, 0.002f);
        EXPECT_NEAR(s.b, c.b, 0.002f);
    }
}

// The reason the simulation exists: red and green that anyone else tells apart come close, greys stay put.
TEST(ColorVisionTest, RedAndGreenMergeForRedGreenBlindnessWhileGreysKeep) {
    for (ColorBlindness kind : {ColorBlindness::Protanopia, ColorBlindness::Deuteranopia}) {
        SCOPED_TRACE(platform::ColorBlindnessName(kind));
        const Color red = platform::SimulateColorBlindness(Hex("#D62828"), kind);
        const Color green = platform::SimulateColorBlindness(Hex("#3E8914"), kind);
        // The limit is relative: the simulated pair must keep less than 35% of the distance the
        // original pair has.
        EXPECT_LT(platform::DeltaE(red, green), 0.35f * platform::DeltaE(Hex("#D62828"), Hex("#3E8914")));
    }
    for (ColorBlindness kind :
         {ColorBlindness::Protanopia, ColorBlindness::Deuteranopia, ColorBlindness::Tritanopia}) {
        const Color grey = Hex("#808080");
        // A grey stays grey when equal channels come out equal, so this catches a matrix whose
        // rows do not each add up to about one.
        EXPECT_LT(platform::DeltaE(platform::SimulateColorBlindness(grey, kind), grey), 1.0f)
            << platform::ColorBlindnessName(kind);
    }
}

} // namespace
