// Buying and selecting shapes, and how a theme recolours the shared materials.
#include "tests/game/HubFixture.h"

#include <set>
#include <tuple>

#include "platform/render/Material.h"
#include "ui/GameOverScreen.h"
#include "ui/PlayScreen.h"
#include "ui/ShapeSelector.h"

namespace hub_test {
namespace {

using platform::Color;
using platform::Material;

using ShapesTest = HubTest;

// Drives Game's static calls against a hub brought up by Start(), then reads the outcome from the
// scene objects, the live data and the saved copy. The shape tests follow coins and lock flags
// through a purchase or selection and count writes against a baseline. The theme tests pass a
// Theme to Game::SetTheme and read the colours back from the materials Game points to, with
// Distinct() supplying values that can be told apart. Start() has to come first, because the
// shapes, screens and materials are used straight after it.
TEST_F(ShapesTest, UnlockPaysThePriceOnceTheCoinsSuffice) {
    Start();
    // 150 covers one price of 100 but not two: the first purchase leaves 50, which is what makes
    // the second one fail below.
    Game::SetCoins(150);
    Shape& first = Game::shapes()[1];
    Shape& second = Game::shapes()[2];
    ASSERT_EQ(first.spawnedPlayer()->cost, 100);
    ASSERT_EQ(second.spawnedPlayer()->cost, 100);
    // Later counts are relative to this one, so writes made during setup do not matter.
    const int writes = Writes();

    EXPECT_EQ(Game::UnlockShape(1), &first);
    EXPECT_EQ(Game::coins(), 50);
    EXPECT_TRUE(first.unlocked);
    EXPECT_TRUE(data().shapesLockData[1]);
    EXPECT_FALSE(hub.shapeSelector->cells[1].lockIcon);
    EXPECT_EQ(hub.playScreen->coinText.text, "50");
    EXPECT_EQ(hub.gameOverScreen->coinText.text, "50");
    // One write carries both the cleared lock and the new balance; two separate writes would fail
    // here.
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(Saved().shapesLockData[1]);
    EXPECT_EQ(Saved().coins, 50);

    // This goes through the overload taking a Shape. With 50 coins against a price of 100 it must
    // return null, keep the lock and its icon, and write nothing.
    EXPECT_EQ(Game::UnlockShape(second), nullptr);
    EXPECT_EQ(Game::coins(), 50);
    EXPECT_FALSE(second.unlocked);
    EXPECT_FALSE(data().shapesLockData[2]);
    EXPECT_TRUE(hub.shapeSelector->cells[2].lockIcon);
    EXPECT_EQ(Writes(), writes + 1);
}

TEST_F(ShapesTest, UnlockOfAMissingIndexChangesNothing) {
    Start();
    Game::SetCoins(1000);
    EXPECT_EQ(Game::UnlockShape(-1), nullptr);
    // size() is one past the last valid index, so together with -1 this probes just outside both
    // ends. The balance of 1000 keeps a lack of coins from being the reason for the refusal.
    EXPECT_EQ(Game::UnlockShape(static_cast<int>(Game::shapes().size())), nullptr);
    EXPECT_EQ(Game::coins(), 1000);
}

TEST_F(ShapesTest, SelectingTheCurrentShapeDoesNotSave) {
    Start();
    // Relies on shape 0 being the selected one after Start().
    Shape& current = Game::shapes()[0];
    const int writes = Writes();
    Game::SetCurrentShape(current);
    EXPECT_EQ(Writes(), writes);

    Shape& other = Game::shapes()[3];
    Game::SetCurrentShape(other);
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_EQ(controller->settings.player, other.spawnedPlayer());
    // Selecting swaps the active nodes: the new player is switched on and the old one off.
    EXPECT_TRUE(other.spawnedPlayer()->node().activeSelf());
    EXPECT_FALSE(current.spawnedPlayer()->node().activeSelf());
    EXPECT_EQ(Saved().currentShape, 3);
}

TEST_F(ShapesTest, RandomUnlockPicksALockedShapeUntilNoneIsLeft) {
    Start();
    const int count = static_cast<int>(Game::shapes().size());
    Game::SetCoins(100000);
    // Starts at 1 because one shape is already unlocked, leaving count - 1 to buy. If a pick ever
    // repeated an unlocked shape, a locked one would remain after the loop and the check below
    // would fail.
    for (int bought = 1; bought < count; ++bought) {
        ASSERT_TRUE(Game::HasLockedCharacters());
        Shape* picked = Game::UnlockRandomShape();
        ASSERT_NE(picked, nullptr);
        EXPECT_TRUE(picked->unlocked);
    }
    EXPECT_FALSE(Game::HasLockedCharacters());
    EXPECT_EQ(Game::UnlockRandomShape(), nullptr);
}

TEST_F(ShapesTest, RandomUnlockReturnsThePickEvenWhenShort) {
    Start();
    Game::SetCoins(0);
    Shape* picked = Game::UnlockRandomShape();
    // Unlike UnlockShape, a non-null result does not mean the purchase went through. The caller
    // has to look at unlocked to learn that.
    ASSERT_NE(picked, nullptr);
    EXPECT_FALSE(picked->unlocked);
    EXPECT_EQ(Game::coins(), 0);
}

// A theme with one paint pair and a distinct colour for every member, so each material's value names its
// source.
Theme Distinct() {
    // The colours differ only in red, in steps of 0.05, so a material given the wrong member shows
    // a wrong red value.
    Theme t;
    t.name = "Test";
    t.path = {0.10f, 0.0f, 0.0f, 1.0f};
    t.pillar = {0.15f, 0.0f, 0.0f, 1.0f};
    t.obstacle0 = {0.20f, 0.0f, 0.0f, 1.0f};
    t.obstacle1 = {0.25f, 0.0f, 0.0f, 1.0f};
    t.paint = {0.30f, 0.0f, 0.0f, 1.0f};
    t.fog = {0.35f, 0.0f, 0.0f, 1.0f};
    t.camera = {0.40f, 0.0f, 0.0f, 1.0f};
    t.coin = {0.45f, 0.0f, 0.0f, 1.0f};
    t.arrow = {0.50f, 0.0f, 0.0f, 1.0f};
    t.uiMainColor = {0.55f, 0.0f, 0.0f, 1.0f};
    // A single pair leaves the draw no choice, so tests can expect paintColors[0].
    t.paintColors = {{{0.60f, 0.0f, 0.0f, 1.0f}, {0.65f, 0.0f, 0.0f, 1.0f}}};
    t.offsetX = 0.25f;
    return t;
}

using ThemeTest = HubTest;

TEST_F(ThemeTest, RecoloursEverySharedMaterialAndTheSky) {
    Start();
    const Theme t = Distinct();
    Game::SetTheme(t);
    Game& g = *hub.game;
    // Each row gives a label for failures, the material, the property to read and the colour
    // expected there. The "_Color2" rows all expect the camera colour, the same one the background
    // is checked against.
    const std::tuple<const char*, Material*, const char*, Color> expected[] = {
        {"pillar", g.pillarMat, "_Color", t.pillar},
        {"pillar far", g.pillarMat, "_Color2", t.camera},
        {"path", g.pathMat, "_Color", t.path},
        {"path far", g.pathMat, "_Color2", t.camera},
        {"spill", g.spillMat, "_Color", t.paintColors[0].spill},
        {"spill far", g.spillMat, "_Color2", t.camera},
        {"paint", g.paintMat, "_Color", t.paintColors[0].top},
        {"fog", g.fogMat, "_Color", t.fog},
        {"gradient", g.obstacleGradient, "_Color", t.obstacle0},
        {"gradient far", g.obstacleGradient, "_Color2", t.camera},
        {"obstacle 0", g.obstacleMat0, "_Color", t.obstacle0},
        {"obstacle 1", g.obstacleMat1, "_Color", t.obstacle1},
        {"ui", g.uiMainColor, "_Color", t.uiMainColor},
        {"coin", g.coinMat, "_Color", t.coin},
    };
    for (const auto& [what, material, property, color] : expected)
        EXPECT_TRUE(Color::Approximately(material->GetColor(property), color)) << what;
    EXPECT_FLOAT_EQ(g.pathMat->GetFloat("_OffsetX"), 0.25f);
    EXPECT_TRUE(Color::Approximately(hub.camera->backgroundColor, t.camera));
    EXPECT_TRUE(Color::Approximately(Game::paintColor(), t.paintColors[0].top));
    EXPECT_EQ(g.currentTheme.name, "Test");
    // The shape takes a light tint of the paint it lays: toward the paint's hue, still far lighter.
    ASSERT_NE(g.playerMat, nullptr);
    const Color player = g.playerMat->color();
    EXPECT_GT(player.r, player.g) << "toward the paint's red";
    // The paint is pure red with green at 0, so green above 0.6 can only come from lightening,
    // while red above green shows the hue survived.
    EXPECT_GT(player.g, 0.6f) << "still a light shape";
    EXPECT_GT(player.r, t.paintColors[0].top.r);
}

// Two slots sharing one material show which step writes last: the later step's colour must win.
TEST_F(ThemeTest, WritesInItsFixedOrder) {
    using Slot = Material* Game::*;
    struct Case {
        const char* what;
        // Pointers to members let the table name two slots of Game, which the loop then redirects
        // to one material.
        Slot earlier;
        Slot later;
        Color Theme::*winner; // null: the paint pair's colour named below
        bool pairTop;
    };
    const Case cases[] = {
        {"path after pillar", &Game::pillarMat, &Game::pathMat, &Theme::path, false},
        {"spill after path", &Game::pathMat, &Game::spillMat, nullptr, false},
        {"paint after spill", &Game::spillMat, &Game::paintMat, nullptr, true},
        {"fog after paint", &Game::paintMat, &Game::fogMat, &Theme::fog, false},
        {"gradient after fog", &Game::fogMat, &Game::obstacleGradient, &Theme::obstacle0, false},
        {"obstacle 1 after obstacle 0", &Game::obstacleMat0, &Game::obstacleMat1, &Theme::obstacle1, false},
        {"ui after arrow", &Game::arrowMat, &Game::uiMainColor, &Theme::uiMainColor, false},
        {"coin after ui", &Game::uiMainColor, &Game::coinMat, &Theme::coin, false},
    };
    Start();
    const Theme t = Distinct();
    Game& g = *hub.game;
    for (const Case& c : cases) {
        // Lives only for this pass, so both slots must be restored before it goes out of scope or
        // Game would keep dangling pointers. The check in between is an EXPECT, which lets a
        // failing case still reach the restore.
        Material shared("Shared");
        Material* savedEarlier = g.*c.earlier;
        Material* savedLater = g.*c.later;
        g.*c.earlier = &shared;
        g.*c.later = &shared;
        Game::SetTheme(t);
        // For "obstacle 1 after obstacle 0", the shared material gets red 0.20 and then 0.25, so
        // 0.25 must remain. A null winner falls back to the paint pair, with pairTop choosing
        // between top and spill.
        const Color expected =
            c.winner ? t.*c.winner : (c.pairTop ? t.paintColors[0].top : t.paintColors[0].spill);
        EXPECT_TRUE(Color::Approximately(shared.GetColor("_Color"), expected)) << c.what;
        g.*c.earlier = savedEarlier;
        g.*c.later = savedLater;
    }
}

TEST_F(ThemeTest, ArrowKeepsItsTransparency) {
    Start();
    Material& arrow = *hub.game->arrowMat;
    // The alpha of 0.35 has to be on the material before the theme is applied. The theme's arrow
    // has alpha 1, so the expected result mixes the theme's RGB with the material's own alpha.
    arrow.SetColor("_Color", {1.0f, 1.0f, 1.0f, 0.35f});
    Theme t = Distinct();
    t.arrow = {0.2f, 0.4f, 0.6f, 1.0f};
    Game::SetTheme(t);
    EXPECT_TRUE(Color::Approximately(arrow.color(), {0.2f, 0.4f, 0.6f, 0.35f}));
}

TEST_F(ThemeTest, EachApplicationDrawsItsPaintPairAgain) {
    Start();
    Theme t = Distinct();
    // Both halves of a pair are equal, so spill and paint must match whichever pair is drawn; a
    // mix of two pairs would show as a difference.
    t.paintColors = {{Color::RED, Color::RED}, {Color::GREEN, Color::GREEN}, {Color::BLUE, Color::BLUE}};
    std::set<std::tuple<float, float, float>> seen;
    int changes = 0;
    Color previous = Color::CLEAR;
    for (int i = 0; i < 30; ++i) {
        Game::SetTheme(t);
        const Color c = Game::paintColor();
        seen.insert({c.r, c.g, c.b});
        // The first pass is skipped because previous still holds the CLEAR placeholder, not a
        // drawn colour.
        changes += i > 0 && !(c == previous) ? 1 : 0;
        previous = c;
        // Spill and paint always come from the same pair.
        EXPECT_EQ(hub.game->spillMat->color(), c);
    }
    // With even, independent draws, 30 applications miss one of the three pairs only about once in
    // 60,000 runs.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(changes, 0);
}

TEST_F(ThemeTest, ThemeWithoutPaintPairsLeavesPaintAlone) {
    Start();
    const Color before = Game::paintColor();
    Theme t = Distinct();
    t.paintColors.clear();
    Game::SetTheme(t);
    EXPECT_EQ(Game::paintColor(), before);
    // Shows that the rest of the theme was still applied, so an empty pair list does not abort the
    // whole call.
    EXPECT_TRUE(Color::Approximately(hub.game->pathMat->color(), t.path));
}

} // namespace
} // namespace hub_test
