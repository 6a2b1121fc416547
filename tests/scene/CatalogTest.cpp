// The theme and shape files: the shipped ones read cleanly, bad ones fall back with an error line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "scene/ShapeCatalog.h"
#include "scene/ThemeCatalog.h"

namespace scene {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Checks the theme and shape loaders from both ends: the shipped files go through Load and must
// leave no warning or error, while small inline texts go through Parse and must give usable
// defaults and a log line. The shipped files are found through QF_ASSETS when it is set, otherwise
// two folders above this source file's own. Each LogCapture is made before the load whose lines it
// counts.
std::string Assets() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

TEST(CatalogTest, ShippedThemesAreCompleteAndUsable) {
    LogCapture log;
    const ThemeCatalogData data = ThemeCatalog::Load(Assets() + "/themes.json");
    // A member that quietly fell back to its default would still give a plausible list; the log
    // count is what exposes it.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    ASSERT_GE(data.themes.size(), 8u);
    for (const Theme& t : data.themes) {
        EXPECT_GE(t.paintColors.size(), 2u) << t.name;
        // Fog fades the path into the sky, so the two must not be far apart.
        EXPECT_LT(std::abs(t.fog.r - t.camera.r) + std::abs(t.fog.g - t.camera.g) +
                      std::abs(t.fog.b - t.camera.b),
                  0.3f)
            << t.name;
    }
}

TEST(CatalogTest, ShippedShapesAreCompleteAndTheFirstIsFree) {
    LogCapture log;
    const std::vector<ShapeSpec> shapes = ShapeCatalog::Load(Assets() + "/shapes.json");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    ASSERT_GE(shapes.size(), 12u);
    EXPECT_EQ(shapes[0].cost, 0);
    for (std::size_t i = 1; i < shapes.size(); ++i)
        EXPECT_GT(shapes[i].cost, 0) << shapes[i].name;
}

TEST(CatalogTest, BadThemeFilesFallBackToTheBuiltInTheme) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t themes;
        const char* log;
    };
    // Each row ends with one theme, either the built-in or a survivor of the list, so the size
    // alone cannot tell them apart; the log fragment shows which check was hit.
    const Case cases[] = {
        {"not JSON", "{themes: [", 1, "not JSON"},
        {"no list", R"({"current":"A"})", 1, "no \"themes\""},
        {"no paint pairs", R"({"themes":[{"name":"A","path":"#FFFFFF"}]})", 1, "no paint pairs"},
        {"one good one bad",
         R"({"themes":[{"name":"A","paintColors":[{"spill":"#FF0000","top":"#00FF00"}]},7]})", 1,
         "must be an object"},
        {"bad colour",
         R"({"themes":[{"name":"A","path":"pink","paintColors":[{"spill":"#FF0000","top":"#00FF00"}]}]})", 1,
         "not a colour"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        platform::SetLogQuiet(true);
        const ThemeCatalogData data = ThemeCatalog::Parse(c.text, "themes.json");
        platform::SetLogQuiet(false);
        EXPECT_EQ(data.themes.size(), c.themes) << c.what;
        EXPECT_FALSE(data.themes[0].paintColors.empty()) << c.what;
        EXPECT_TRUE(log.Contains(c.log)) << c.what;
    }
    // A bad colour keeps the built-in one.
    const ThemeCatalogData data = ThemeCatalog::Parse(
        R"({"themes":[{"name":"A","path":"pink","paintColors":[{"spill":"#FF0000","top":"#00FF00"}]}]})",
        "t");
    // The built-in path next to the file's own name shows that the fallback is per member, not for
    // the whole theme.
    EXPECT_EQ(data.themes[0].path, ThemeCatalog::DefaultTheme().path);
    EXPECT_EQ(data.themes[0].name, "A");
}

TEST(CatalogTest, MissingFilesFallBack) {
    LogCapture log;
    EXPECT_EQ(ThemeCatalog::Load("/nonexistent/themes.json").themes.size(), 1u);
    EXPECT_EQ(ShapeCatalog::Load("/nonexistent/shapes.json").size(), 1u);
    // One error for each missing file, and each load still returns one built-in entry.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A mesh larger than the collider every shape shares is cut down to it, with a warning.
TEST(CatalogTest, AMeshLargerThanTheColliderIsCutDownToIt) {
    LogCapture log;
    const std::vector<ShapeSpec> shapes =
        ShapeCatalog::Parse(R"({"shapes":[{"name":"Big","size":[3,0.5,2.5]}]})", "s");
    ASSERT_EQ(shapes.size(), 1u);
    // Each axis is limited on its own: 3 becomes 1.2, 0.5 stays, 2.5 becomes 2. Two axes are cut,
    // yet the shape gets a single warning.
    EXPECT_EQ(shapes[0].size, glm::vec3(1.2f, 0.5f, 2.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(CatalogTest, BadShapeMembersKeepTheirDefaults) {
    LogCapture log;
    const std::vector<ShapeSpec> shapes = ShapeCatalog::Parse(
        R"({"shapes":[{"name":"A","cost":50},{"name":"B","mesh":"Teapot","size":[1,-2,1],"cost":-5},"x"]})",
        "s");
    // The string "x" is no shape and is dropped, while B stays in spite of its three bad members.
    ASSERT_EQ(shapes.size(), 2u);
    // The first shape is free whatever the file says, so the 50 is ignored.
    EXPECT_EQ(shapes[0].cost, 0);
    EXPECT_EQ(shapes[1].mesh, platform::MeshKind::Box);
    EXPECT_EQ(shapes[1].size, ShapeCatalog::DefaultShape().size);
    // A bad price on a later shape becomes 100, not 0, so a mistake in the file does not give the
    // shape away.
    EXPECT_EQ(shapes[1].cost, 100);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace scene
