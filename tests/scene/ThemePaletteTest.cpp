// Every shipped theme keeps its roles apart: the path against the sky, hazards and the coin against the path,
// the coin against the hazards, paint against hazards, for normal vision and for the three colour-blindness
// types. A failure names the theme, the vision and the pair.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/ColorVision.h"
#include "scene/ThemeCatalog.h"

namespace scene {
namespace {

using platform::Color;
using platform::ColorBlindness;

std::string Assets() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

struct Named {
    std::string name;
    Color color;
};

// The colours of one role, each with the name a failure shows.
using Role = std::vector<Named> (*)(const Theme&);

std::vector<Named> Path(const Theme& t) {
    return {{"path", t.path}};
}
std::vector<Named> Sky(const Theme& t) {
    return {{"sky (camera)", t.camera}};
}
std::vector<Named> Coin(const Theme& t) {
    return {{"coin", t.coin}};
}
std::vector<Named> Obstacles(const Theme& t) {
    return {{"obstacle0", t.obstacle0}, {"obstacle1", t.obstacle1}};
}
std::vector<Named> PaintTops(const Theme& t) {
    std::vector<Named> out;
    for (std::size_t i = 0; i < t.paintColors.size(); ++i)
        out.push_back({"paintColors[" + std::to_string(i) + "].top", t.paintColors[i].top});
    return out;
}
// Every colour paint puts on the world: the trail on the path and the pools it spills.
std::vector<Named> PaintAll(const Theme& t) {
    std::vector<Named> out = PaintTops(t);
    for (std::size_t i = 0; i < t.paintColors.size(); ++i)
        out.push_back({"paintColors[" + std::to_string(i) + "].spill", t.paintColors[i].spill});
    return out;
}

enum class Measure { Contrast, DeltaE };

struct Rule {
    Role a;
    Role b;
    Measure measure;
    float least;
    // Checked under normal vision only, or under each simulated deficiency only.
    bool colorBlind;
};

constexpr Rule RULES[] = {
    {Path, Sky, Measure::Contrast, 3.0f, false},       {Obstacles, Path, Measure::Contrast, 3.0f, false},
    {Coin, Path, Measure::Contrast, 3.0f, false},      {Coin, Obstacles, Measure::DeltaE, 20.0f, false},
    {PaintTops, Path, Measure::Contrast, 2.0f, false}, {Obstacles, PaintAll, Measure::DeltaE, 15.0f, false},
    {Path, Sky, Measure::Contrast, 2.0f, true},        {Obstacles, Path, Measure::Contrast, 2.0f, true},
    {Coin, Path, Measure::Contrast, 2.0f, true},       {Coin, Obstacles, Measure::DeltaE, 12.0f, true},
};

constexpr ColorBlindness DEFICIENCIES[] = {ColorBlindness::Protanopia, ColorBlindness::Deuteranopia,
                                           ColorBlindness::Tritanopia};

// One line per pair that falls short, e.g. "Sunset, protanopia: coin against path 1.62 (at least 2)".
std::vector<std::string> Shortfalls(const Theme& theme) {
    std::vector<std::string> out;
    const auto check = [&](const Rule& rule, ColorBlindness vision) {
        for (const Named& a : rule.a(theme))
            for (const Named& b : rule.b(theme)) {
                const Color sa = platform::SimulateColorBlindness(a.color, vision);
                const Color sb = platform::SimulateColorBlindness(b.color, vision);
                const bool contrast = rule.measure == Measure::Contrast;
                const float value = contrast ? platform::ContrastRatio(sa, sb) : platform::DeltaE(sa, sb);
                if (value >= rule.least) continue;
                char line[256];
                std::snprintf(line, sizeof line, "%s, %s: %s %s %s %.2f (at least %g)", theme.name.c_str(),
                              platform::ColorBlindnessName(vision), a.name.c_str(),
                              contrast ? "against" : "apart from", b.name.c_str(), value, rule.least);
                out.emplace_back(line);
            }
    };
    for (const Rule& rule : RULES) {
        if (!rule.colorBlind) {
            check(rule, ColorBlindness::None);
            continue;
        }
        for (ColorBlindness vision : DEFICIENCIES)
            check(rule, vision);
    }
    return out;
}

TEST(ThemePaletteTest, EveryShippedThemeKeepsItsRolesApartForEveryVision) {
    platform::LogCapture log;
    const ThemeCatalogData data = ThemeCatalog::Load(Assets() + "/themes.json");
    std::vector<std::string> names;
    for (const Theme& theme : data.themes) {
        names.push_back(theme.name);
        for (const std::string& line : Shortfalls(theme))
            ADD_FAILURE() << line;
    }
    // The set a player knows: none lost, none merged.
    const std::vector<std::string> shipped = {"Lagoon", "Sunset", "Mint",   "Midnight", "Desert",
                                              "Candy",  "Forest", "Arctic", "Neon"};
    EXPECT_EQ(names, shipped);
}

TEST(ThemePaletteTest, TheBuiltInThemeKeepsItsRolesApartToo) {
    for (const std::string& line : Shortfalls(ThemeCatalog::DefaultTheme()))
        ADD_FAILURE() << line;
}

// The faults players met: a coin in the hazards' amber, paint in an obstacle's colour, a pale path on a
// pale sky. Each is named with its pair.
TEST(ThemePaletteTest, ShortfallsNameTheThemeVisionAndPair) {
    Theme theme = ThemeCatalog::DefaultTheme();
    theme.name = "Faulty";
    struct Case {
        const char* what;
        void (*spoil)(Theme&);
        const char* expected;
    };
    const Case cases[] = {
        {"coin like an obstacle", [](Theme& t) { t.coin = t.obstacle1; },
         "Faulty, normal vision: coin apart from obstacle1"},
        {"amber coin by an amber obstacle under deuteranopia",
         [](Theme& t) {
             Color::FromHex("#FFD60A", t.coin);
             Color::FromHex("#FFB703", t.obstacle1);
         },
         "Faulty, deuteranopia: coin apart from obstacle1"},
        {"paint spill in an obstacle's colour", [](Theme& t) { t.paintColors[1].spill = t.obstacle0; },
         "Faulty, normal vision: obstacle0 apart from paintColors[1].spill"},
        {"pale path on a pale sky",
         [](Theme& t) {
             Color::FromHex("#FDF6E3", t.path);
             Color::FromHex("#E3F1FA", t.camera);
         },
         "Faulty, normal vision: path against sky (camera)"},
    };
    for (const Case& c : cases) {
        Theme spoilt = theme;
        c.spoil(spoilt);
        bool named = false;
        for (const std::string& line : Shortfalls(spoilt))
            named = named || line.rfind(c.expected, 0) == 0;
        EXPECT_TRUE(named) << c.what << ": no line starts with \"" << c.expected << "\"";
    }
}

} // namespace
} // namespace scene
