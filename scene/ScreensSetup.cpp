// The widget trees of every screen, their layout on the reference canvas, the bindings to the screens'
// state and the connection of every control to its handler.
#include "scene/ScreensSetup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/AppShell.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiText.h"
#include "scene/AdsDebugPanel.h"
#include "scene/HubSetup.h"
#include "scene/HudInk.h"
#include "scene/Icons.h"
#include "scene/RefusalFeedback.h"
#include "scene/ScreenKit.h"
#include "services/Local.h"
#include "services/SoundManager.h"
#include "ui/ContinueMenu.h"
#include "ui/DUIButton.h"
#include "ui/DUICanvas.h"
#include "ui/DUIDialog.h"
#include "ui/DUIRaycaster.h"
#include "ui/DUIToggle.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/ShapeSelector.h"
#include "ui/Splashes.h"
#include "ui/TutorialScreen.h"
#include "ui/UIManager.h"
#include "ui/UiBinder.h"

namespace scene {
namespace {

using glm::vec2;
using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::UiAlignment;
using namespace screen_kit;

// How far left of the middle the lives stand on a landscape screen.
constexpr float LIVES_LANDSCAPE_X = 250.0f;
// The landscape columns of the start menu and the game-over screen: the left one (title, score, and the
// shape strip, which there shows only the cells inside it) and the right one (the controls), both kept
// clear of the menu bar's row at the top.
constexpr float LEFT_COLUMN = -330.0f;
constexpr float RIGHT_COLUMN = 340.0f;
constexpr float STRIP_LANDSCAPE_WIDTH = 560.0f;
// Where the prompts over a run stand on a landscape screen, from the bottom's middle: right of the
// player, over the path already run.
constexpr vec2 PROMPT_LANDSCAPE{380.0f, 120.0f};
// A card over the start menu or the game-over screen on a landscape screen centres in the room a top
// banner leaves: 720 high, there is none to spare.
constexpr float CARD_LANDSCAPE_Y = -0.5f * platform::AdPresenter::BANNER_HEIGHT;

// A full-screen panel that on a landscape screen keeps its bottom edge and gives up its top to a top
// banner (LeaveRoomForBanners sets how much).
void UnderTopBanner(Node* panel) {
    auto* rect = panel->GetComponent<RectTransform>();
    RectTransform::Placement p = rect->placement();
    p.pivot = {0.5f, 0.0f};
    rect->SetLandscapePlacement(p);
}

// Sets the side and the options together: Position makes the panel travel towards the given side
// while it hides, and Alpha fades it on the way. The continue menu leaves by the bottom and the
// game-over screen by the top.
void SlideFrom(DynamicUI::DUIPanel& panel, DynamicUI::DUIPanel::Side side) {
    using O = DynamicUI::DUIPanel::HideOptions;
    panel.SetHideSide(side);
    panel.SetHideOptions(O::Position | O::Alpha);
}

// Position and scale stay out of the hide options. For the play screen this matters, because
// LeaveRoomForBanners writes that panel's own position and size while it is in use.
void FadeOnly(DynamicUI::DUIPanel& panel) {
    panel.SetHideOptions(DynamicUI::DUIPanel::HideOptions::Alpha);
}

void PopUp(DynamicUI::DUIPanel& panel) {
    using O = DynamicUI::DUIPanel::HideOptions;
    panel.SetHideOptions(O::Scale | O::Alpha);
}

// ---------------------------------------------------------------- start menu and menu bar

// The host's app shell, read when it is needed: the services are handed to the game after the screens.
platform::AppShell* AppShellOfGame() {
    Game* game = Game::instance();
    return game ? game->platformServices().app : nullptr;
}

// Where the host can put the game on the home screen, a button that raises its prompt; on the launch that
// runs a new build, a one-line note under the title. Both start hidden and follow the shell every frame.
void BuildAppShellControls(Kit& k, Node* start) {
    Kit::Btn install = k.Button(
        start, "Install", CENTER, {0.0f, -251.0f}, {300.0f, 76.0f}, GOOD, "Install", 34.0f,
        [] {
            platform::AppShell* shell = AppShellOfGame();
            if (!shell || !shell->Install()) platform::LogWarning("app: no install prompt to raise");
        },
        false);
    k.Land(install.node, CENTER, {LEFT_COLUMN, -100.0f});
    k.out.lateLabels.emplace_back(install.label, "Install");
    // White with a soft shadow, as the title, so it reads on a pale sky.
    Node* noteNode = k.Rect(start, "UpdateNote", CENTER, {0.0f, 242.0f}, {640.0f, 44.0f});
    for (const bool shadow : {true, false}) {
        platform::UiText* line = k.Label(noteNode, shadow ? "Shadow" : "Text", CENTER,
                                         shadow ? Kit::ShadowOffset(30.0f) : vec2(0.0f), {640.0f, 44.0f}, "",
                                         30.0f, UiAlignment::MiddleCenter, false);
        line->color = shadow ? SHADOW : TEXT;
        k.out.lateLabels.emplace_back(line, "The game was updated");
        // As wide as the left column in landscape.
        k.Land(line->nodePtr(), CENTER, line->node().GetComponent<RectTransform>()->anchoredPosition,
               {540.0f, 44.0f});
    }
    k.Land(noteNode, CENTER, {LEFT_COLUMN, -25.0f});
    Node* installNode = install.node;
    installNode->SetActive(false);
    noteNode->SetActive(false);
    k.binder.Custom([installNode, noteNode] {
        const platform::AppShell* shell = AppShellOfGame();
        const bool offer = shell && shell->CanInstall();
        const bool updated = shell && shell->WasUpdated();
        if (installNode->activeSelf() != offer) installNode->SetActive(offer);
        if (noteNode->activeSelf() != updated) noteNode->SetActive(updated);
    });
}

// The sound switch shows a speaker, struck through while the game is muted, in place of its caption and
// its ON / OFF: the pictogram and the switch's colour say both.
void SoundIcon(Kit& k, Node* toggle, ::UiToggle& muted) {
    Node* caption = toggle ? toggle->FindDeep("Caption") : nullptr;
    Node* state = toggle ? toggle->FindDeep("State") : nullptr;
    if (!caption || !state) {
        platform::LogWarning("Screens: a sound switch without its caption; it keeps its words");
        return;
    }
    caption->SetActive(false);
    state->SetActive(false);
    platform::UiText* icon =
        k.Icon(toggle, "Icon", CENTER, {0.0f, 0.0f}, {60.0f, 60.0f}, icons::SOUND_ON, TEXT);
    const std::string on = icons::Text(icons::SOUND_ON), off = icons::Text(icons::SOUND_OFF);
    auto shown = std::make_shared<int>(-1);
    k.binder.Custom([&muted, icon, on, off, shown] {
        const int now = muted.isOn ? 1 : 0;
        if (*shown == now) return;
        *shown = now;
        icon->SetText(now ? off : on);
    });
}

// Landscape: the title over the shape strip on the left; the mode switch, play, the two modes and the row
// of switches on the right.
void BuildStartMenu(Kit& k, UIManager& ui, Node* canvas) {
    Node* start = ui.startPanel = k.Stretch(canvas, "StartPanel");
    UnderTopBanner(start);
    // The game's name is the same in every language.
    std::size_t mark = k.Mark();
    platform::UiText* titleShadow =
        k.Label(start, "TitleShadow", CENTER, vec2(0.0f, 360.0f) + Kit::ShadowOffset(120.0f),
                {680.0f, 160.0f}, "QUILLFEN", 120.0f, UiAlignment::MiddleCenter, false);
    titleShadow->color = SHADOW;
    titleShadow->SetWrap(false);
    platform::UiText* title = k.Label(start, "Title", CENTER, {0.0f, 360.0f}, {680.0f, 160.0f}, "QUILLFEN",
                                      120.0f, UiAlignment::MiddleCenter, false);
    title->SetWrap(false);
    k.Land(mark, CENTER, {LEFT_COLUMN, 80.0f}, {560.0f, 120.0f});
    Kit::Btn mode = k.StateButton(ui.endlessButton, start, "ModeSwitch", CENTER, {0.0f, 150.0f},
                                  {560.0f, 100.0f}, MUTED, "", 44.0f, [&ui] { ui.OnEndlessToggleChanged(); });
    k.Bound(ui.introModeText, mode.node, "ModeText", CENTER, {0.0f, 0.0f}, {440.0f, 80.0f}, 44.0f);
    k.Label(mode.node, "Prev", CENTER, {-240.0f, 0.0f}, {60.0f, 80.0f}, "<", 48.0f, UiAlignment::MiddleCenter,
            false);
    k.Label(mode.node, "Next", CENTER, {240.0f, 0.0f}, {60.0f, 80.0f}, ">", 48.0f, UiAlignment::MiddleCenter,
            false);
    k.Land(mode.node, CENTER, {RIGHT_COLUMN, 150.0f});
    // The play button starts a run in the mode the switch shows.
    Kit::Btn play = k.StateButton(ui.playButton, start, "PlayButton", CENTER, {0.0f, 0.0f}, {400.0f, 130.0f},
                                  PRIMARY, "PLAY", 64.0f, [&ui] {
                                      if (Game::userData().endlessMode)
                                          ui.OnEndlessModePressed();
                                      else
                                          ui.OnLevelModePressed();
                                  });
    k.Land(play.node, CENTER, {RIGHT_COLUMN, 20.0f});
    Kit::Btn levels =
        k.StateButton(ui.levelModeButton, start, "LevelMode", CENTER, {-130.0f, -140.0f}, {250.0f, 90.0f},
                      SECONDARY, "LEVELS", 36.0f, [&ui] { ui.OnLevelModePressed(); });
    k.IconBefore(levels, icons::LEVELS, 44.0f);
    k.Land(levels.node, CENTER, {RIGHT_COLUMN - 130.0f, -105.0f});
    Kit::Btn endless =
        k.StateButton(ui.endlessModeyButton, start, "EndlessMode", CENTER, {130.0f, -140.0f}, {250.0f, 90.0f},
                      SECONDARY, "ENDLESS", 36.0f, [&ui] { ui.OnEndlessModePressed(); });
    k.IconBefore(endless, icons::ENDLESS, 44.0f);
    k.Land(endless.node, CENTER, {RIGHT_COLUMN + 130.0f, -105.0f});

    // The bottom row: sound, shadows, share, achievements, leaderboard. Pictograms in square cells; the
    // shadows switch keeps its words, and the room they need in every language.
    const vec2 cell{104.0f, 104.0f};
    const vec2 wide{200.0f, 104.0f};
    const float y = 80.0f;
    constexpr float GAP = 16.0f;
    const float left = -0.5f * (4.0f * cell.x + wide.x + 4.0f * GAP);
    auto x = [&](int i) {
        const float before = static_cast<float>(i) * (cell.x + GAP) + (i > 1 ? wide.x - cell.x : 0.0f);
        return left + before + 0.5f * (i == 1 ? wide.x : cell.x);
    };
    // In landscape the row ends the right column.
    constexpr float LAND_X = RIGHT_COLUMN - 45.0f;
    constexpr float LAND_Y = -230.0f;
    DynamicUI::DUIToggle* mute = k.Toggle(
        ui.muteToggle, start, "Mute", BOTTOM, {x(0), y}, cell, "SOUND",
        [&ui](bool m) { ui.OnMutePressed(m); }, true);
    SoundIcon(k, mute->nodePtr(), ui.muteToggle);
    k.Land(mute->nodePtr(), CENTER, {LAND_X + x(0), LAND_Y});
    DynamicUI::DUIToggle* shadows = k.Toggle(ui.shadowsToggle, start, "Shadows", BOTTOM, {x(1), y}, wide,
                                             "SHADOWS", [&ui](bool s) { ui.OnShadowsToggleChanged(s); });
    k.Land(shadows->nodePtr(), CENTER, {LAND_X + x(1), LAND_Y});
    // Share, achievements and leaderboard as the pictograms phone players know them by.
    Kit::Btn share = k.StateButton(ui.shareButton, start, "Share", BOTTOM, {x(2), y}, cell, MUTED, "SHARE",
                                   22.0f, [&ui] { ui.OnSharePressed(); });
    k.IconInstead(share, icons::SHARE, 60.0f);
    k.Land(share.node, CENTER, {LAND_X + x(2), LAND_Y});
    Kit::Btn achievements = k.Button(start, "Achievements", BOTTOM, {x(3), y}, cell, MUTED, "ACHIEVEMENTS",
                                     22.0f, [&ui] { ui.OnAchievementsPressed(); });
    k.IconInstead(achievements, icons::ACHIEVEMENTS, 60.0f);
    k.Land(achievements.node, CENTER, {LAND_X + x(3), LAND_Y});
    Kit::Btn leaderboard = k.Button(start, "Leaderboard", BOTTOM, {x(4), y}, cell, MUTED, "LEADERBOARD",
                                    22.0f, [&ui] { ui.OnLeaderboardPressed(); });
    k.IconInstead(leaderboard, icons::LEADERBOARD, 60.0f);
    k.Land(leaderboard.node, CENTER, {LAND_X + x(4), LAND_Y});
    BuildAppShellControls(k, start);
}

void BuildCarousel(Kit& k, UIManager& ui, Node* parent, HubSetup& out) {
    Node* rect = k.Rect(parent, "ShapeSelector", BOTTOM, {0.0f, 238.0f}, {720.0f, 170.0f});
    // In landscape the strip runs on the left, under the title or the score.
    k.Land(rect, BOTTOM, {LEFT_COLUMN, 85.0f}, {STRIP_LANDSCAPE_WIDTH, 170.0f});
    platform::UiCanvas* canvasOf = k.out.canvas;
    // Takes the touches of the whole strip.
    k.Fill(rect, Color{1.0f, 1.0f, 1.0f, 0.0f}, true);
    ShapeSelector* selector = ui.shapeSelector = out.shapeSelector = rect->AddComponent<ShapeSelector>();
    k.Image(rect, "Centre", CENTER, {0.0f, 0.0f}, {selector->cellWidth + 12.0f, 162.0f},
            Color{1.0f, 1.0f, 1.0f, 0.25f});
    Node* container = k.Rect(rect, "Container", CENTER, {0.0f, 0.0f}, {10.0f, 150.0f});
    // The cells are made when the carousel knows its shapes (its Init); one view per shape of the catalogue.
    constexpr int MAX_CELLS = 32;
    struct CellView {
        Node* node = nullptr;
        platform::UiImageView* icon = nullptr;
        Node* lock = nullptr;
        platform::UiText* price = nullptr;
    };
    auto views = std::make_shared<std::vector<CellView>>();
    for (int i = 0; i < MAX_CELLS; ++i) {
        CellView v;
        v.node = k.Rect(container, "Cell", CENTER, {0.0f, 0.0f}, {selector->cellWidth, 150.0f});
        k.Fill(v.node, MUTED);
        v.icon = k.Image(v.node, "Icon", CENTER, {0.0f, 10.0f}, {90.0f, 90.0f}, GOLD);
        v.lock = k.Rect(v.node, "lock", CENTER, {0.0f, 0.0f}, {selector->cellWidth, 150.0f});
        k.Fill(v.lock, Color{0.0f, 0.0f, 0.0f, 0.55f});
        k.Icon(v.lock, "Padlock", CENTER, {0.0f, 18.0f}, {48.0f, 48.0f}, icons::LOCK, GOLD);
        v.price = k.Label(v.lock, "Price", CENTER, {0.0f, -50.0f}, {selector->cellWidth - 10.0f, 40.0f}, "",
                          30.0f, UiAlignment::MiddleCenter, false);
        v.price->color = GOLD;
        v.node->SetActive(false);
        views->push_back(v);
    }
    auto container_rect = container->GetComponent<RectTransform>();
    auto laidOut = std::make_shared<std::size_t>(0);
    auto locks = std::make_shared<std::vector<int>>(MAX_CELLS, -1);
    k.binder.Custom([selector, views, container_rect, laidOut, locks, canvasOf] {
        const std::size_t n = std::min<std::size_t>(selector->cells.size(), views->size());
        if (*laidOut != n) {
            *laidOut = n;
            container_rect->sizeDelta.x = selector->containerWidth();
            for (std::size_t i = 0; i < views->size(); ++i) {
                CellView& v = (*views)[i];
                v.node->SetActive(i < n);
                if (i >= n) continue;
                v.node->GetComponent<RectTransform>()->anchoredPosition = {selector->cells[i].localX, 0.0f};
                // Each shape its own tone, so the strip reads as different pieces.
                const float hue = static_cast<float>(i) / static_cast<float>(n > 0 ? n : 1);
                v.icon->color = Color::Lerp(GOLD, SECONDARY, hue);
            }
        }
        container_rect->anchoredPosition = {selector->containerX, selector->containerY};
        // In landscape the strip shares the screen's width with a column of controls: only the cells
        // inside it show.
        const bool cull = canvasOf && canvasOf->landscape();
        const float reach = 0.5f * (STRIP_LANDSCAPE_WIDTH - selector->cellWidth) + 1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const bool show = !cull || std::abs(selector->containerX + selector->cells[i].localX) <= reach;
            if ((*views)[i].node->activeSelf() != show) (*views)[i].node->SetActive(show);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const int locked = selector->cells[i].lockIcon ? 1 : 0;
            if ((*locks)[i] == locked) continue;
            (*locks)[i] = locked;
            CellView& v = (*views)[i];
            v.lock->SetActive(locked != 0);
            const Player* tpl =
                selector->cells[i].shape ? selector->cells[i].shape->playerTemplate() : nullptr;
            char price[16];
            std::snprintf(price, sizeof price, "%d", tpl ? tpl->cost : 0);
            v.price->SetText(price);
        }
    });
}

void BuildTopMenu(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    Node* top = ui.topMenu = k.Stretch(canvas, "TopMenu");
    GameOverScreen& over = *ui.gameOverScreen;
    k.Icon(top, "CoinIcon", TOP_RIGHT, {-230.0f, -60.0f}, {52.0f, 52.0f}, icons::COIN, GOLD);
    k.Bound(over.coinText, top, "Coins", TOP_RIGHT, {-110.0f, -60.0f}, {180.0f, 60.0f}, 40.0f,
            UiAlignment::MiddleLeft, true);
    // A gear: the word would have to shrink past reading in the longer languages.
    k.IconInstead(k.StateButton(over.settingsButton, top, "Settings", TOP_LEFT, {70.0f, -60.0f},
                                {100.0f, 76.0f}, MUTED, "SETTINGS", 24.0f,
                                [&over] { over.OnSettingsClicked(); }),
                  icons::SETTINGS, 52.0f);
    k.Bound(ui.attemptsText, top, "Attempts", TOP_LEFT, {110.0f, -150.0f}, {190.0f, 70.0f}, 26.0f,
            UiAlignment::MiddleCenter, true);
    BuildCarousel(k, ui, top, out);
}

void BuildLives(Kit& k, UIManager& ui, Node* canvas) {
    Node* lives = ui.livesRoot = k.Rect(canvas, "LivesRoot", TOP, {0.0f, -70.0f}, {220.0f, 70.0f});
    // In landscape the score box takes the top's middle; the lives stand to its left, at the same height
    // (the banner rule moves them down by its height in both).
    k.Land(lives, TOP, {-LIVES_LANDSCAPE_X, -70.0f});
    Node* heart = k.Rect(lives, "Heart", CENTER, {-50.0f, 0.0f}, {54.0f, 54.0f});
    k.Icon(heart, "Glyph", CENTER, {0.0f, 0.0f}, {62.0f, 62.0f}, icons::HEART, HEART);
    // The burst when the flying heart lands: the heart pops and settles over a third of a second.
    auto burst = std::make_shared<std::pair<int, float>>(0, 1.0f);
    k.binder.Custom([&ui, heart, burst] {
        if (ui.heartBursts != burst->first) {
            burst->first = ui.heartBursts;
            burst->second = 0.0f;
        }
        if (burst->second >= 1.0f) return;
        burst->second = std::min(1.0f, burst->second + 3.0f * ui.engine().clock().unscaledDeltaTime());
        const float s = 1.0f + 0.6f * (1.0f - burst->second);
        heart->SetLocalScale({s, s, 1.0f});
    });
    k.Bound(ui.livesText, lives, "Lives", CENTER, {40.0f, 0.0f}, {110.0f, 60.0f}, 44.0f,
            UiAlignment::MiddleLeft, true);
    Node* second = k.Rect(lives, "HeartSecond", CENTER, {-50.0f, 0.0f}, {54.0f, 54.0f});
    k.Icon(second, "Glyph", CENTER, {0.0f, 0.0f}, {62.0f, 62.0f}, icons::HEART, HEART);
    auto* secondRect = second->GetComponent<RectTransform>();
    // The second heart flies from the heart to the middle of the screen (the director's place), then bursts.
    platform::UiCanvas* canvasOf = k.out.canvas;
    k.binder.Custom([&ui, secondRect, second, canvasOf] {
        const vec2 from{-50.0f, 0.0f};
        // The livesRoot sits 70 below the top; the canvas middle is 640 below the top in the reference
        // (360 in the landscape one, where the lives stand left of the middle).
        const bool land = canvasOf && canvasOf->landscape();
        const vec2 to = land ? vec2(50.0f + LIVES_LANDSCAPE_X, -290.0f) : vec2(50.0f, -570.0f);
        const float t = ui.heartFlight;
        secondRect->anchoredPosition = t < 0.0f ? from : from + (to - from) * t;
        const float s = t < 0.0f ? 1.0f : 1.0f + t;
        second->SetLocalScale({s, s, 1.0f});
    });
}

// ---------------------------------------------------------------- play and tutorial

// Landscape: the score box at the top's middle, smaller; the tip and the message under it; the prompts
// low on the right, where the path has already been run.
void BuildPlayScreen(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    PlayScreen& play = *(ui.playScreen = out.playScreen = k.Panel<PlayScreen>(canvas, "PlayScreen"));
    FadeOnly(play);
    Node* root = play.nodePtr();
    Node* textRoot = k.Stretch(root, "TextRoot");
    auto* textRect = textRoot->GetComponent<RectTransform>();
    k.binder.Custom([&play, textRect] { textRect->anchoredPosition = play.textRootPosition; });

    k.Bound(play.levelText, textRoot, "Level", TOP_LEFT, {130.0f, -80.0f}, {230.0f, 110.0f}, 32.0f,
            UiAlignment::MiddleLeft, true);
    // The tries caption shows the director's count, which the hub writes.
    k.binder.Custom([&play, &ui] {
        if (play.attemptTxt.text != ui.attemptsText.text) play.attemptTxt.text = ui.attemptsText.text;
    });
    k.Bound(play.attemptTxt, textRoot, "Attempts", TOP_RIGHT, {-150.0f, -190.0f}, {260.0f, 90.0f}, 26.0f,
            UiAlignment::MiddleRight, true);
    k.Icon(textRoot, "CoinIcon", TOP_LEFT, {40.0f, -175.0f}, {44.0f, 44.0f}, icons::COIN, GOLD);
    k.Bound(play.coinText, textRoot, "Coins", TOP_LEFT, {140.0f, -175.0f}, {160.0f, 50.0f}, 34.0f,
            UiAlignment::MiddleLeft, true);
    Node* circle = k.Rect(textRoot, "Circle", TOP, {0.0f, -300.0f}, {210.0f, 210.0f});
    k.binder.Image(play.circle, *k.Fill(circle, Color{1.0f, 1.0f, 1.0f, 0.16f}));
    play.circle.color = Color{1.0f, 1.0f, 1.0f, 0.16f};
    k.Land(circle, TOP, {0.0f, -100.0f}, {160.0f, 160.0f});
    std::size_t mark = k.Mark();
    k.Bound(play.scoreText, textRoot, "Score", TOP, {0.0f, -300.0f}, {400.0f, 180.0f}, 120.0f,
            UiAlignment::MiddleCenter, true);
    k.Land(mark, TOP, {0.0f, -100.0f}, {300.0f, 150.0f});
    play.tipText.fadeSeconds = PlayScreen::TIP_FADE;
    // The tip and the message hang from the top, under the score box, so on every screen shape they stay
    // clear of it and of the player below them.
    mark = k.Mark();
    k.Caption(play.tipText, "Tap just before a corner to turn", root, "Tip", TOP, {0.0f, -475.0f},
              {640.0f, 110.0f}, 38.0f);
    k.Land(mark, TOP, {0.0f, -250.0f});
    play.messageText.fadeSeconds = PlayScreen::MESSAGE_FADE;
    mark = k.Mark();
    k.Bound(play.messageText, root, "Message", TOP, {0.0f, -600.0f}, {640.0f, 100.0f}, 44.0f,
            UiAlignment::MiddleCenter, true);
    k.Land(mark, TOP, {0.0f, -355.0f});

    // The run's heads-up display steps back while a result screen is up (also while settings, opened from
    // the game-over screen, stand in for it).
    k.binder.Custom([&ui, textRoot] {
        const bool result = (ui.gameOverScreen && ui.gameOverScreen->isVisible()) ||
                            (ui.levelCompletedScreen && ui.levelCompletedScreen->isVisible());
        if (textRoot->activeSelf() == result) textRoot->SetActive(!result);
    });

    // Pause acts on touch-down; it returns when the resume count-down ends.
    Node* pause = k.Rect(root, "Pause", TOP_RIGHT, {-70.0f, -80.0f}, {96.0f, 96.0f});
    k.Fill(pause, MUTED, true);
    k.Icon(pause, "Bars", CENTER, {0.0f, 0.0f}, {72.0f, 72.0f}, icons::PAUSE, TEXT);
    auto* pauseButton = pause->AddComponent<DynamicUI::DUIButton>();
    pauseButton->onClick().AddListener([&play] {
        if (SoundManager* sound = Game::sound()) sound->Play(sound->buttonTap, 1.0f);
        play.OnPausePressed();
    });
    k.binder.Custom([&ui, &play, pause] {
        const bool result = (ui.gameOverScreen && ui.gameOverScreen->isVisible()) ||
                            (ui.levelCompletedScreen && ui.levelCompletedScreen->isVisible());
        const bool shown = play.pauseButton.active && !result;
        if (pause->activeSelf() != shown) pause->SetActive(shown);
    });

    // While paused: a dimmed screen and the bobbing resume button.
    Node* paused = k.Stretch(root, "Paused");
    k.Fill(paused, DIM, true);
    k.Label(paused, "Title", CENTER, {0.0f, 220.0f}, {600.0f, 100.0f}, "PAUSED", 70.0f);
    Kit::Btn resume = k.Button(paused, "Resume", CENTER, {0.0f, 0.0f}, {380.0f, 130.0f}, GOOD, "RESUME",
                               56.0f, [&play] { play.OnResume(); });
    k.binder.Button(play.resumeButton, *paused);
    auto* resumeRect = resume.node->GetComponent<RectTransform>();
    k.binder.Custom([&play, resumeRect] {
        resumeRect->anchoredPosition.y = play.resumeButtonYpos + play.resumeButtonOffset;
    });

    k.Bound(play.countDown, root, "CountDown", CENTER, {0.0f, 60.0f}, {400.0f, 260.0f}, 160.0f,
            UiAlignment::MiddleCenter, true);

    // The tap area covers the screen; its caption stands on the bottom edge (above a banner), under the
    // player and far from the path ahead.
    Node* tapArea = k.Stretch(root, "TapToPlayArea");
    auto* tapCatcher = tapArea->AddComponent<DynamicUI::DUIRaycaster>();
    tapCatcher->onPointerDown().AddListener([&play] { play.OnTapToPlayPressed(); });
    k.binder.Button(play.tapToPlayButton, *tapArea);
    play.tapToPlay.fadeSeconds = PlayScreen::TAP_TO_PLAY_FADE;
    std::size_t prompt = k.Mark();
    k.Caption(play.tapToPlay, "TAP TO PLAY", root, "TapToPlay", BOTTOM, {0.0f, 190.0f}, {640.0f, 100.0f},
              58.0f);
    k.Land(prompt, BOTTOM, {PROMPT_LANDSCAPE.x, PROMPT_LANDSCAPE.y});

    Node* continueArea = k.Stretch(root, "ContinueArea");
    auto* continueCatcher = continueArea->AddComponent<DynamicUI::DUIRaycaster>();
    continueCatcher->onPointerDown().AddListener([&play] { play.OnContinuePressed(); });
    prompt = k.Mark();
    k.OutlinedLabel(continueArea, "Caption", BOTTOM, {0.0f, 190.0f}, {640.0f, 100.0f}, "TAP TO CONTINUE",
                    54.0f);
    k.Land(prompt, BOTTOM, {PROMPT_LANDSCAPE.x, PROMPT_LANDSCAPE.y});
    k.binder.Button(play.continueButton, *continueArea);
}

void BuildTutorial(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    TutorialScreen& tut =
        *(ui.tutorialScreen = out.tutorialScreen = k.Panel<TutorialScreen>(canvas, "TutorialScreen"));
    FadeOnly(tut);
    Node* root = tut.nodePtr();
    k.Bound(tut.messageText, root, "Message", CENTER, {0.0f, 60.0f}, {640.0f, 110.0f}, 62.0f,
            UiAlignment::MiddleCenter, true);
    Node* area = k.Stretch(root, "PlayButton");
    k.Fill(area, Color{0.0f, 0.0f, 0.0f, 0.0f}, true);
    auto* press = area->AddComponent<platform::UiButton>();
    // The tutorial's press turns at once, on touch-down.
    press->onPointerDown.AddListener([&tut] {
        if (tut.elements.playButton.interactable) tut.OnStartPress();
    });
    k.binder.Button(tut.elements.playButton, *area);
    std::size_t mark = k.Mark();
    k.Caption(tut.elements.tapToPlayText, "TAP HERE", area, "TapText", BOTTOM, {0.0f, 190.0f},
              {600.0f, 90.0f}, 44.0f);
    // Both clear of a bottom banner, as upright.
    k.Land(mark, BOTTOM, {PROMPT_LANDSCAPE.x, 190.0f}, {500.0f, 90.0f});
    // A pointing hand; its fingertip (the glyph's upper middle) is where the ring of the tap shows. It taps
    // below the player, over the caption, never on the player itself (in landscape: right of it, over the
    // caption there).
    constexpr float FINGER_Y = -330.0f;
    constexpr vec2 FINGER_LANDSCAPE{PROMPT_LANDSCAPE.x, 30.0f};
    Node* finger = k.Rect(root, "Finger", CENTER, {0.0f, FINGER_Y}, {70.0f, 70.0f});
    k.Icon(finger, "Hand", CENTER, {12.0f, -30.0f}, {120.0f, 120.0f}, icons::FINGER,
           Color{1.0f, 1.0f, 1.0f, 0.95f});
    k.Land(finger, CENTER, FINGER_LANDSCAPE);
    Node* ring = k.Rect(root, "TapEffect", CENTER, {0.0f, FINGER_Y}, {130.0f, 130.0f});
    k.Fill(ring, Color{1.0f, 1.0f, 1.0f, 0.25f});
    k.Land(ring, CENTER, FINGER_LANDSCAPE);
    auto* fingerRect = finger->GetComponent<RectTransform>();
    platform::UiCanvas* canvasOf = k.out.canvas;
    k.binder.Custom([&tut, fingerRect, ring, canvasOf] {
        const float f = tut.finger();
        const float rest = canvasOf && canvasOf->landscape() ? FINGER_LANDSCAPE.y : FINGER_Y;
        fingerRect->anchoredPosition.y = rest - tut.fingerTravelDistance * (1.0f - f);
        const float s = f > 0.9f ? (f - 0.9f) * 10.0f : 0.0f;
        ring->SetLocalScale({s, s, 1.0f});
    });
}

// ---------------------------------------------------------------- continue, game over, level complete

void BuildContinue(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    ContinueMenu& menu =
        *(ui.continueMenu = out.continueMenu = k.Panel<ContinueMenu>(canvas, "ContinueMenu"));
    SlideFrom(menu, DynamicUI::DUIPanel::Side::Bottom);
    // Landscape: the score and its timer on the left of a wide card, the three ways on the right.
    Node* card = Card(k, menu.nodePtr(), {620.0f, 720.0f});
    k.Land(card, CENTER, {0.0f, 0.0f}, {1120.0f, 500.0f});
    constexpr float LEFT = -270.0f;
    constexpr float RIGHT = 270.0f;
    k.Land(k.Label(card, "Title", CENTER, {0.0f, 290.0f}, {560.0f, 90.0f}, "CONTINUE?", 64.0f)->nodePtr(),
           CENTER, {LEFT, 170.0f});
    Node* caption = k.Rect(card, "TurnsLeftMsg", CENTER, {0.0f, 200.0f}, {560.0f, 50.0f});
    k.Land(caption, CENTER, {LEFT, 85.0f});
    k.Label(caption, "Caption", CENTER, {0.0f, 0.0f}, {560.0f, 50.0f}, "SCORE", 30.0f)->color = SHADE;
    k.binder.Active(menu.turnsLeftMsg, *caption);
    std::size_t mark = k.Mark();
    k.Bound(menu.turnsLeftText, card, "Score", CENTER, {0.0f, 120.0f}, {400.0f, 110.0f}, 96.0f);
    k.Land(mark, CENTER, {LEFT, 0.0f});
    k.Land(k.Image(card, "BarBack", CENTER, {0.0f, 30.0f}, {520.0f, 30.0f}, Color{1.0f, 1.0f, 1.0f, 0.15f})
               ->nodePtr(),
           CENTER, {LEFT, -100.0f});
    Node* bar = k.Rect(card, "TimerBar", CENTER, {0.0f, 30.0f}, {520.0f, 30.0f});
    k.Land(bar, CENTER, {LEFT, -100.0f});
    platform::UiImageView* barImage = k.Fill(bar, menu.green);
    barImage->fillMethod = platform::UiFillMethod::Horizontal;
    menu.timerBar.color = menu.green;
    k.binder.Image(menu.timerBar, *barImage);
    k.Land(k.StateButton(menu.watchVideoButton, card, "WatchVideo", CENTER, {0.0f, -80.0f}, {480.0f, 104.0f},
                         GOOD, "WATCH VIDEO", 44.0f, [&menu] { menu.OnWatchVideoPressed(); })
               .node,
           CENTER, {RIGHT, 110.0f});
    Kit::Btn pay =
        k.StateButton(menu.payCoinsButton, card, "PayCoins", CENTER, {0.0f, -200.0f}, {480.0f, 104.0f},
                      SECONDARY, "PAY COINS", 40.0f, [&menu] { menu.OnPayCoinsPressed(); });
    k.Land(pay.node, CENTER, {RIGHT, -10.0f});
    pay.label->nodePtr()->GetComponent<RectTransform>()->anchoredPosition.x = -50.0f;
    pay.label->nodePtr()->GetComponent<RectTransform>()->sizeDelta.x = 330.0f;
    k.Icon(pay.node, "Coin", CENTER, {150.0f, 0.0f}, {40.0f, 40.0f}, icons::COIN, GOLD);
    k.Bound(menu.payCoinsText, pay.node, "Price", CENTER, {200.0f, 0.0f}, {70.0f, 60.0f}, 36.0f);
    k.Land(k.StateButton(menu.cancelButton, card, "Cancel", CENTER, {0.0f, -310.0f}, {320.0f, 76.0f}, MUTED,
                         "NO THANKS", 32.0f, [&menu] { menu.OnCancelPressed(); })
               .node,
           CENTER, {RIGHT, -130.0f});
    // The count-down before the clock resumes outlives the panel, so it sits on the canvas.
    k.Bound(menu.countDownText, canvas, "ContinueCountDown", CENTER, {0.0f, 60.0f}, {400.0f, 260.0f}, 160.0f,
            UiAlignment::MiddleCenter, true);
    menu.countDownText.active = false;
}

// The entries of the game-over screen's two-column grid, in reading order (the reward panel shares the
// earn button's turn: one of the two shows).
constexpr std::size_t GRID_ENTRIES = 7;

// The shown entries take the grid's slots in turn, two to a row from the left, so a hidden one leaves no
// hole; both orientations' places move together. An entry that is shaking from a refused press moves when
// its shake is over, so the shake's rest place stays true.
void PackEntries(Kit& k, const std::array<Node*, GRID_ENTRIES>& entries,
                 const std::array<vec2, 3>& portraitRows, const std::array<vec2, 3>& landscapeRows,
                 float columnStep) {
    struct Packed {
        Node* node;
        int slot;
    };
    auto packed = std::make_shared<std::array<Packed, GRID_ENTRIES>>();
    // Laid out as built: each entry in its own slot, the reward panel in the earn button's.
    constexpr int BUILT[GRID_ENTRIES] = {0, 1, 2, 3, 3, 4, 5};
    for (std::size_t i = 0; i < entries.size(); ++i)
        (*packed)[i] = {entries[i], BUILT[i]};
    RefusalFeedback* refusal = k.refusal;
    k.binder.Custom([packed, portraitRows, landscapeRows, columnStep, refusal] {
        int next = 0;
        for (Packed& e : *packed) {
            if (!e.node->activeSelf()) continue;
            const int slot = next++;
            const auto row = static_cast<std::size_t>(std::min(slot / 2, 2));
            if (slot == e.slot || (refusal && refusal->shaking() == e.node)) continue;
            e.slot = slot;
            const float dx = (slot % 2) * columnStep;
            const vec2 portrait = portraitRows[row] + vec2(dx, 0.0f);
            const vec2 landscape = landscapeRows[row] + vec2(dx, 0.0f);
            auto* rect = e.node->GetComponent<RectTransform>();
            const bool land = rect->showsLandscape();
            rect->anchoredPosition = land ? landscape : portrait;
            RectTransform::Placement other = rect->otherPlacement();
            other.anchoredPosition = land ? portrait : landscape;
            rect->SetOtherPlacement(other);
        }
    });
}

void BuildGameOver(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    GameOverScreen& over =
        *(ui.gameOverScreen = out.gameOverScreen = k.Panel<GameOverScreen>(canvas, "GameOverScreen"));
    SlideFrom(over, DynamicUI::DUIPanel::Side::Top);
    Node* root = over.nodePtr();
    UnderTopBanner(root);
    k.Fill(k.Stretch(root, "Dim"), Color{0.0f, 0.0f, 0.0f, 0.35f}, true);
    // Landscape: the title and the score on the left, over the shape strip; the grid of ways on at the
    // right, the row of switches up in the menu bar's row.
    constexpr float LEFT = LEFT_COLUMN;
    constexpr float GRID = RIGHT_COLUMN;
    k.Land(k.Label(root, "Title", CENTER, {0.0f, 435.0f}, {640.0f, 90.0f}, "GAME OVER", 72.0f)->nodePtr(),
           CENTER, {LEFT, 80.0f}, {560.0f, 80.0f});

    Node* endless = k.Rect(root, "ChallengePanel", CENTER, {0.0f, 298.0f}, {640.0f, 180.0f});
    k.Land(endless, CENTER, {LEFT, -50.0f}, {560.0f, 180.0f});
    k.Label(endless, "Caption", CENTER, {0.0f, 70.0f}, {400.0f, 44.0f}, "SCORE", 30.0f)->color = SHADE;
    k.Bound(over.elements.scoreText, endless, "Score", CENTER, {0.0f, 0.0f}, {400.0f, 100.0f}, 96.0f);
    k.Bound(over.elements.bestText, endless, "Best", CENTER, {0.0f, -72.0f}, {400.0f, 44.0f}, 32.0f);
    k.binder.Active(over.challengePanel, *endless);
    Node* level = k.Rect(root, "LevelPanel", CENTER, {0.0f, 298.0f}, {640.0f, 180.0f});
    k.Land(level, CENTER, {LEFT, -50.0f}, {560.0f, 180.0f});
    k.Bound(over.levelFailedText, level, "Level", CENTER, {0.0f, 30.0f}, {500.0f, 100.0f}, 80.0f);
    k.Label(level, "Caption", CENTER, {0.0f, -50.0f}, {500.0f, 50.0f}, "LEVEL FAILED", 36.0f)->color = SHADE;
    k.binder.Active(over.levelPanel, *level);

    // The ways on, in rows of a grid 560 wide: one primary action (retry), then the mode switch (naming the
    // mode that retry and play start) with play in three columns; below, in two columns so every caption
    // keeps a readable size in every language: the mode entry and the extra life, rate us and the earn
    // video, unlock and the rarely offered skip. The shown ones fill those slots in that order, so a
    // hidden one leaves no hole (PackEntries).
    constexpr float COL = 180.0f;
    constexpr float GAP = 10.0f;
    auto col = [](int i) { return (COL + GAP) * static_cast<float>(i - 1); };
    const float span2 = 2.0f * COL + GAP;
    const float left2 = 0.5f * (col(0) + col(1));
    constexpr float HALF = 0.5f * (3.0f * COL + 2.0f * GAP - GAP);
    auto half = [](int i) { return (i == 0 ? -0.5f : 0.5f) * (HALF + GAP); };
    // The rows' heights, top to bottom: retry, the mode switch, then the two-column rows. Upright, the last
    // row stays clear of the shape strip below it on a 9:16 screen.
    constexpr float PORTRAIT_Y[] = {140.0f, 30.0f, -70.0f, -165.0f, -260.0f};
    constexpr float ROW_Y[] = {144.0f, 33.0f, -68.0f, -165.0f, -260.0f};
    k.Land(k.Button(root, "Retry", CENTER, {0.0f, PORTRAIT_Y[0]}, {3.0f * COL + 2.0f * GAP, 104.0f}, PRIMARY,
                    "RETRY", 56.0f, [&over] { over.OnRetryPressed(); })
               .node,
           CENTER, {GRID, ROW_Y[0]}, {3.0f * COL + 2.0f * GAP, 116.0f});
    Kit::Btn mode = k.StateButton(over.endlessToggle, root, "Mode", CENTER, {left2, PORTRAIT_Y[1]},
                                  {span2, 92.0f}, SECONDARY, "", 34.0f, [&over] { over.OnModePressed(); });
    mode.label->nodePtr()->GetComponent<RectTransform>()->sizeDelta.x = span2 - 110.0f;
    k.Land(mode.node, CENTER, {GRID + left2, ROW_Y[1]});
    k.Label(mode.node, "Prev", CENTER, {-0.5f * span2 + 30.0f, 0.0f}, {40.0f, 70.0f}, "<", 40.0f,
            UiAlignment::MiddleCenter, false);
    k.Label(mode.node, "Next", CENTER, {0.5f * span2 - 30.0f, 0.0f}, {40.0f, 70.0f}, ">", 40.0f,
            UiAlignment::MiddleCenter, false);
    auto lastMode = std::make_shared<int>(-1);
    k.binder.Custom([label = mode.label, lastMode] {
        const int endlessNow = (Game::instance() && Game::userData().endlessMode ? 1 : 0) +
                               2 * static_cast<int>(Local::currentLang());
        if (*lastMode == endlessNow) return;
        *lastMode = endlessNow;
        label->SetText(Local::Localize((endlessNow & 1) ? "ENDLESS MODE" : "LEVEL MODE"));
    });
    k.Land(k.StateButton(over.elements.playButton, root, "Play", CENTER, {col(2), PORTRAIT_Y[1]},
                         {COL, 92.0f}, GOOD, "PLAY", 44.0f, [&over] { over.OnPlayPressed(); })
               .node,
           CENTER, {GRID + col(2), ROW_Y[1]});

    // The endless entry waits for level 4: locked, it says so and what opens it. The marker is a plain
    // label an icon can replace.
    Kit::Btn challenge =
        k.StateButton(over.challengeButton, root, "Challenge", CENTER, {half(0), PORTRAIT_Y[2]},
                      {HALF, 92.0f}, MUTED, "ENDLESS MODE", 28.0f, [&over] { over.OnChallngeModePressed(); });
    k.Land(challenge.node, CENTER, {GRID + half(0), ROW_Y[2]});
    auto* challengeRect = challenge.label->nodePtr()->GetComponent<RectTransform>();
    Node* lock = k.Rect(challenge.node, "Locked", CENTER, {0.0f, 0.0f}, {HALF, 92.0f});
    k.Fill(lock, Color{0.0f, 0.0f, 0.0f, 0.45f});
    // What opens it, under the name.
    k.Label(lock, "Unlocks", CENTER, {0.0f, -24.0f}, {HALF - 16.0f, 38.0f}, "Reach level 4", 24.0f)->color =
        GOLD;
    k.binder.Custom([&over, lock, challengeRect] {
        const bool locked = !over.challengeButton.interactable;
        if (lock->activeSelf() != locked) lock->SetActive(locked);
        // Locked, the name takes the upper half and the condition the lower.
        const float y = locked ? 16.0f : 0.0f;
        const float h = locked ? 44.0f : 80.0f;
        if (challengeRect->anchoredPosition.y != y) challengeRect->anchoredPosition.y = y;
        if (challengeRect->sizeDelta.y != h) challengeRect->sizeDelta.y = h;
    });
    Node* extraLife =
        k.StateButton(over.extraLifeButton, root, "ExtraLife", CENTER, {half(1), PORTRAIT_Y[2]},
                      {HALF, 92.0f}, HEART, "EXTRA LIFE", 28.0f, [&over] { over.OnExtraLifePressed(); })
            .node;
    k.Land(extraLife, CENTER, {GRID + half(1), ROW_Y[2]});
    Node* skip = k.StateButton(over.skipLevelButton, root, "SkipLevel", CENTER, {half(1), PORTRAIT_Y[4]},
                               {HALF, 84.0f}, MUTED, "SKIP LEVEL", 28.0f, [&over] { over.OnSkipPressed(); })
                     .node;
    k.Land(skip, CENTER, {GRID + half(1), ROW_Y[4]});

    Kit::Btn rate =
        k.StateButton(over.elements.rateUsButton, root, "RateUs", CENTER, {half(0), PORTRAIT_Y[3]},
                      {HALF, 84.0f}, MUTED, "RATE US", 28.0f, [&over] { over.OnRateUsPressed(); });
    k.Land(rate.node, CENTER, {GRID + half(0), ROW_Y[3]});
    // The earn button plays the extra-life video and pays a life: it says so.
    Kit::Btn earn =
        k.StateButton(over.elements.earnButton, root, "Earn", CENTER, {half(1), PORTRAIT_Y[3]}, {HALF, 84.0f},
                      GOLD, "EXTRA LIFE", 28.0f, [&over] { over.OnEarnPressed(); });
    k.Land(earn.node, CENTER, {GRID + half(1), ROW_Y[3]});
    // Dark words on the gold.
    constexpr Color ON_GOLD{0.16f, 0.11f, 0.0f, 1.0f};
    auto* earnRect = earn.label->nodePtr()->GetComponent<RectTransform>();
    earnRect->anchoredPosition.y = 12.0f;
    earnRect->sizeDelta.y = 40.0f;
    earn.label->color = ON_GOLD;
    k.Label(earn.node, "Video", CENTER, {0.0f, -22.0f}, {HALF - 20.0f, 38.0f}, "WATCH VIDEO", 24.0f)->color =
        ON_GOLD;
    k.binder.Active(over.elements.earnPanel, *earn.node);
    // Unlock is offered for the shape at the carousel's centre while it is locked and affordable.
    k.binder.Custom([&ui, &over] {
        const ShapeSelector* sel = ui.shapeSelector;
        bool can = false;
        if (sel && sel->selectedCell() >= 0 && sel->selectedCell() < static_cast<int>(sel->cells.size())) {
            const ShapeSelector::Cell& cell = sel->cells[static_cast<std::size_t>(sel->selectedCell())];
            const Player* tpl = cell.shape ? cell.shape->playerTemplate() : nullptr;
            can = cell.shape && !cell.shape->unlocked && tpl && Game::coins() >= tpl->cost;
        }
        over.unlockButton.interactable = can;
    });
    Kit::Btn unlock = k.StateButton(over.unlockButton, root, "Unlock", CENTER, {half(0), PORTRAIT_Y[4]},
                                    {HALF, 84.0f}, GOOD, "UNLOCK", 28.0f, [&ui] {
                                        if (ui.shapeSelector) ui.shapeSelector->OnUnlockPressed();
                                    });
    k.Land(unlock.node, CENTER, {GRID + half(0), ROW_Y[4]});
    (void)rate;

    // Bottom row: sound, leaderboard, share.
    const vec2 cell{150.0f, 100.0f};
    DynamicUI::DUIToggle* mute = k.Toggle(
        over.muteToggle, root, "Mute", BOTTOM, {-170.0f, 80.0f}, cell, "SOUND",
        [&over](bool m) { over.OnMuteToggle(m); }, true);
    constexpr float ICONS_X = 110.0f;
    k.Land(mute->nodePtr(), TOP, {ICONS_X - 170.0f, -55.0f});
    k.Land(k.StateButton(over.elements.gameCenterButton, root, "Leaderboard", BOTTOM, {0.0f, 80.0f}, cell,
                         MUTED, "LEADERBOARD", 22.0f, [&over] { over.OnGameCenterPressed(); })
               .node,
           TOP, {ICONS_X, -55.0f});
    k.Land(k.StateButton(over.elements.shareButton, root, "Share", BOTTOM, {170.0f, 80.0f}, cell, MUTED,
                         "SHARE", 22.0f, [&over] { over.OnSharePressed(); })
               .node,
           TOP, {ICONS_X + 170.0f, -55.0f});

    // The reward panel and the flying coins of the shower.
    Node* reward = k.Rect(root, "RewardPanel", CENTER, {half(1), PORTRAIT_Y[3]}, {HALF, 84.0f});
    k.Land(reward, CENTER, {GRID + half(1), ROW_Y[3]});
    k.Fill(reward, CARD);
    k.Label(reward, "Caption", CENTER, {-40.0f, 0.0f}, {200.0f, 70.0f}, "REWARD", 30.0f);
    k.Bound(over.elements.rewardText, reward, "Amount", CENTER, {100.0f, 0.0f}, {80.0f, 70.0f}, 36.0f);
    k.binder.Active(over.elements.rewardPanel, *reward);
    over.giftFrom = {half(1), PORTRAIT_Y[3]};
    // The coin counter of the menu bar: top right, in this panel's centred coordinates.
    over.giftTo = {360.0f - 230.0f, 640.0f - 60.0f};
    // The reward panel stands in the earn button's slot once the video is earned.
    const std::array<Node*, GRID_ENTRIES> entries{challenge.node, extraLife,   rate.node, earn.node,
                                                  reward,         unlock.node, skip};
    const std::array<vec2, 3> portraitRows{vec2(half(0), PORTRAIT_Y[2]), vec2(half(0), PORTRAIT_Y[3]),
                                           vec2(half(0), PORTRAIT_Y[4])};
    const std::array<vec2, 3> landscapeRows{vec2(GRID + half(0), ROW_Y[2]), vec2(GRID + half(0), ROW_Y[3]),
                                            vec2(GRID + half(0), ROW_Y[4])};
    PackEntries(k, entries, portraitRows, landscapeRows, HALF + GAP);
    platform::UiCanvas* canvasOf = k.out.canvas;
    auto* rewardRect = reward->GetComponent<RectTransform>();
    k.binder.Custom([&over, canvasOf, rewardRect] {
        if (!canvasOf) return;
        // The coins burst from wherever the reward panel stands.
        over.giftFrom = rewardRect->anchoredPosition;
        // The canvas grows past the reference on longer screens; the counter keeps to its corner.
        const vec2 half = 0.5f * canvasOf->size();
        over.giftTo = {half.x - 230.0f, half.y - 60.0f};
    });
    for (int i = 0; i < GameOverScreen::COIN_COUNT; ++i) {
        Node* coin = k.Rect(root, "Coin", CENTER, over.giftFrom, {40.0f, 40.0f});
        k.Fill(coin, GOLD);
        coin->SetActive(false);
        auto* rect = coin->GetComponent<RectTransform>();
        k.binder.Custom([&over, i, rect, coin] {
            const bool active = over.coinActive[static_cast<std::size_t>(i)];
            if (coin->activeSelf() != active) coin->SetActive(active);
            if (active) rect->anchoredPosition = over.coins[static_cast<std::size_t>(i)];
        });
    }
}

// The toast over every screen: a word on what a press did.
void BuildToast(Kit& k, UIManager& ui, Node* canvas) {
    Node* toast = k.Rect(canvas, "Toast", CENTER, {0.0f, -430.0f}, {440.0f, 84.0f});
    k.Land(toast, CENTER, {0.0f, -250.0f});
    k.binder.Active(ui.toastText.active, *toast);
    k.Fill(toast, Color{0.0f, 0.0f, 0.0f, 0.7f});
    k.Bound(ui.toastText, toast, "Text", CENTER, {0.0f, 0.0f}, {400.0f, 70.0f}, 40.0f);
}

void BuildLevelComplete(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    LevelCompletedScreen& done = *(ui.levelCompletedScreen = out.levelCompletedScreen =
                                       k.Panel<LevelCompletedScreen>(canvas, "LevelCompleted"));
    PopUp(done);
    // Landscape: a wide card, the level under the title on the left and the two ways on at the right.
    Node* card = Card(k, done.nodePtr(), {620.0f, 600.0f});
    k.Land(card, CENTER, {0.0f, 0.0f}, {1040.0f, 440.0f});
    platform::UiText* title =
        k.Label(card, "Title", CENTER, {0.0f, 210.0f}, {580.0f, 90.0f}, "LEVEL COMPLETE", 56.0f);
    title->color = GOLD;
    k.Land(title->nodePtr(), CENTER, {0.0f, 150.0f});
    std::size_t mark = k.Mark();
    k.Bound(done.titleText, card, "Level", CENTER, {0.0f, 90.0f}, {560.0f, 110.0f}, 84.0f);
    k.Land(mark, CENTER, {-250.0f, 10.0f}, {460.0f, 110.0f});
    k.Land(k.StateButton(done.nextButton, card, "Next", CENTER, {0.0f, -60.0f}, {460.0f, 116.0f}, PRIMARY,
                         "NEXT LEVEL", 50.0f, [&done] { done.OnNextPressed(); })
               .node,
           CENTER, {260.0f, 40.0f});
    k.Land(k.StateButton(done.challengeButton, card, "Endless", CENTER, {0.0f, -200.0f}, {460.0f, 90.0f},
                         SECONDARY, "ENDLESS MODE", 36.0f, [&done] { done.OnChallengePressed(); })
               .node,
           CENTER, {260.0f, -85.0f});
}

// ---------------------------------------------------------------- settings, rate us, dialogs, fade

void BuildSettings(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    SettingsScreen& s = *(ui.settings = out.settings = k.Panel<SettingsScreen>(canvas, "SettingsScreen"));
    // Landscape: a wide card, the two switches and back on the left and the three links on the right.
    Node* card = Card(k, s.nodePtr(), {600.0f, 820.0f});
    k.Land(card, CENTER, {0.0f, CARD_LANDSCAPE_Y}, {1000.0f, 500.0f});
    k.Land(k.Label(card, "Title", CENTER, {0.0f, 330.0f}, {540.0f, 90.0f}, "SETTINGS", 60.0f)->nodePtr(),
           CENTER, {0.0f, 195.0f});
    k.Land(k.Toggle(
                s.muteToggle, card, "Mute", CENTER, {-125.0f, 190.0f}, {230.0f, 110.0f}, "SOUND",
                [&s](bool m) { s.OnMuteToggle(m); }, true)
               ->nodePtr(),
           CENTER, {-365.0f, 45.0f});
    k.Land(k.Toggle(s.reduceMotionToggle, card, "ReduceMotion", CENTER, {125.0f, 190.0f}, {230.0f, 110.0f},
                    "Reduce motion", [&s](bool on) { s.OnReduceMotionToggle(on); })
               ->nodePtr(),
           CENTER, {-115.0f, 45.0f});
    k.Land(k.StateButton(s.facebookButton, card, "Facebook", CENTER, {0.0f, 40.0f}, {440.0f, 96.0f},
                         SECONDARY, "LIKE US", 36.0f, [&s] { s.OnFBPressed(); })
               .node,
           CENTER, {250.0f, 110.0f});
    k.Land(k.StateButton(s.twitterButton, card, "Twitter", CENTER, {0.0f, -80.0f}, {440.0f, 96.0f}, SECONDARY,
                         "FOLLOW US", 36.0f, [&s] { s.OnTwitterPressed(); })
               .node,
           CENTER, {250.0f, 0.0f});
    k.Land(k.Button(card, "WebSite", CENTER, {0.0f, -200.0f}, {440.0f, 96.0f}, MUTED, "WEBSITE", 36.0f,
                    [&s] { s.OnOstrelPressed(); })
               .node,
           CENTER, {250.0f, -110.0f});
    Kit::Btn back = k.Button(card, "Back", CENTER, {0.0f, -330.0f}, {300.0f, 90.0f}, PRIMARY, "BACK", 40.0f,
                             [&s] { s.OnBackPressed(); });
    k.Land(back.node, CENTER, {-240.0f, -165.0f});
    auto* backRect = back.node->GetComponent<RectTransform>();
    // The lower place for a tall phone's home bar is the upright card's.
    k.binder.Custom([&s, backRect] {
        if (s.backButtonY != 0.0f && !backRect->showsLandscape())
            backRect->anchoredPosition.y = s.backButtonY;
    });
}

void BuildRateUs(Kit& k, UIManager& ui, Node* canvas, HubSetup& out) {
    RateUsScreen& r = *(ui.rateUsScreen = out.rateUsScreen = k.Panel<RateUsScreen>(canvas, "RateUsScreen"));
    // Landscape: a wide card, the message on the left and the two answers on the right.
    Node* card = Card(k, r.nodePtr(), {600.0f, 560.0f});
    k.Land(card, CENTER, {0.0f, CARD_LANDSCAPE_Y}, {1000.0f, 420.0f});
    k.Land(k.Label(card, "Title", CENTER, {0.0f, 190.0f}, {540.0f, 90.0f}, "Enjoying Quillfen?", 48.0f)
               ->nodePtr(),
           CENTER, {0.0f, 150.0f});
    k.Land(k.Label(card, "Message", CENTER, {0.0f, 60.0f}, {520.0f, 150.0f},
                   "Please take a moment to rate us. Thanks for your support!", 32.0f)
               ->nodePtr(),
           CENTER, {-230.0f, -10.0f});
    k.Land(k.Button(card, "RateNow", CENTER, {0.0f, -90.0f}, {400.0f, 100.0f}, GOOD, "RATE NOW", 42.0f,
                    [&r] { r.OnRateNowPressed(); })
               .node,
           CENTER, {260.0f, 30.0f});
    k.Land(k.Button(card, "Later", CENTER, {0.0f, -210.0f}, {300.0f, 80.0f}, MUTED, "LATER", 32.0f,
                    [&r] { r.OnLaterPressed(); })
               .node,
           CENTER, {260.0f, -100.0f});
}

void BuildDialogs(Kit& k, Node* canvas) {
    // The message dialog ("Thank You!"): its message and OK button are found by the dialog.
    Node* dialogNode = k.Stretch(canvas, "MessageDialog");
    Node* card = Card(k, dialogNode, {560.0f, 380.0f});
    // The text is empty and kept out of translation, as the dialog fills it in when it is shown.
    platform::UiText* message = k.Label(card, "Message", CENTER, {0.0f, 60.0f}, {500.0f, 180.0f}, "", 44.0f,
                                        UiAlignment::MiddleCenter, false);
    // The empty handler is intended to do nothing: the dialog receives the button through
    // SetControls and attaches to it itself.
    Kit::Btn ok = k.Button(
        card, "Okay", CENTER, {0.0f, -110.0f}, {260.0f, 90.0f}, PRIMARY, "OK", 40.0f, [] {}, false);
    // The caption is made untranslated and noted here with its English text, which
    // TranslateLateLabels later uses as the key.
    k.out.lateLabels.emplace_back(ok.label, "OK");
    auto* dialog = dialogNode->AddComponent<DynamicUI::DUIDialog>();
    dialog->SetHideOptions(DynamicUI::DUIPanel::HideOptions::Scale | DynamicUI::DUIPanel::HideOptions::Alpha);
    dialog->SetControls(ok.button, message);
    // Comes last, once the hide options and the controls are in place.
    dialog->Init();

    // The platform's dialog, drawn in the game.
    Node* nativeNode = k.Stretch(canvas, "NativeDialog");
    // The pointer goes into the returned setup, so code outside can open this dialog.
    InGameDialog* native = k.out.dialog = nativeNode->AddComponent<InGameDialog>();
    PopUp(*native);
    Node* box = Card(k, nativeNode, {600.0f, 460.0f});
    k.Bound(native->titleText, box, "Title", CENTER, {0.0f, 160.0f}, {540.0f, 80.0f}, 44.0f)->color = GOLD;
    k.Bound(native->messageText, box, "Message", CENTER, {0.0f, 20.0f}, {540.0f, 180.0f}, 34.0f);
    // Made without words or translation, since the caption comes from buttonText, which is bound
    // right after.
    Kit::Btn submit = k.Button(
        box, "Submit", CENTER, {0.0f, -160.0f}, {260.0f, 90.0f}, PRIMARY, "", 40.0f,
        [native] { native->OnSubmitPressed(); }, false);
    k.binder.Text(native->buttonText, *submit.label);
}

// ---------------------------------------------------------------- refusals

// What a press on a switched-off control says: too few coins, or the lock and what opens it.
void ExplainLocks(Kit& k, UIManager& ui) {
    struct Lock {
        Node* screen;
        const char* node;
        ::UiButton* state;
        const char* reason;
        bool padlock;
    };
    const Lock locks[] = {
        {ui.continueMenu ? ui.continueMenu->nodePtr() : nullptr, "PayCoins",
         ui.continueMenu ? &ui.continueMenu->payCoinsButton : nullptr, "Not enough coins", false},
        {ui.gameOverScreen ? ui.gameOverScreen->nodePtr() : nullptr, "Challenge",
         ui.gameOverScreen ? &ui.gameOverScreen->challengeButton : nullptr, "Reach level 4 to unlock", true},
    };
    for (const Lock& l : locks) {
        Node* button = l.screen ? l.screen->FindDeep(l.node) : nullptr;
        if (!button || !l.state) {
            platform::LogWarning("Screens: no button '%s' to explain its lock", l.node);
            continue;
        }
        k.Explain(button, *l.state, l.reason, l.padlock);
    }
}

// The sound switches and the leaderboard and share buttons of the other screens take the start menu's
// pictograms, found by name once those screens are built.
void PictogramsOnOtherScreens(Kit& k, UIManager& ui, HubSetup& out) {
    struct Sound {
        Node* screen;
        ::UiToggle* state;
    };
    const Sound sounds[] = {
        {ui.gameOverScreen ? ui.gameOverScreen->nodePtr() : nullptr,
         ui.gameOverScreen ? &ui.gameOverScreen->muteToggle : nullptr},
        {out.settings ? out.settings->nodePtr() : nullptr,
         out.settings ? &out.settings->muteToggle : nullptr},
    };
    for (const Sound& s : sounds)
        if (Node* toggle = s.screen && s.state ? s.screen->FindDeep("Mute") : nullptr)
            SoundIcon(k, toggle, *s.state);
    Node* over = ui.gameOverScreen ? ui.gameOverScreen->nodePtr() : nullptr;
    const struct {
        const char* name;
        const icons::Icon& icon;
    } buttons[] = {{"Leaderboard", icons::LEADERBOARD}, {"Share", icons::SHARE}};
    for (const auto& b : buttons) {
        Node* button = over ? over->FindDeep(b.name) : nullptr;
        Node* label = button ? button->FindDeep("Label") : nullptr;
        if (!label) continue;
        label->SetActive(false);
        k.Icon(button, "Icon", CENTER, {0.0f, 0.0f}, {60.0f, 60.0f}, b.icon, TEXT);
    }
}

void BuildRefusalView(Kit& k, UIManager& ui, Node* canvas, std::shared_ptr<RefusalFeedback> refusal) {
    Node* view = k.Rect(canvas, "Refusal", CENTER, {0.0f, -470.0f}, {600.0f, 76.0f});
    k.Land(view, CENTER, {0.0f, -290.0f});
    k.Fill(view, CARD);
    platform::UiText* label = k.Label(view, "Reason", CENTER, {0.0f, 0.0f}, {580.0f, 64.0f}, "", 34.0f,
                                      UiAlignment::MiddleCenter, false);
    label->color = GOLD;
    refusal->SetView(view, label);
    // The binder holds it as long as the screens live, whoever keeps the set-up.
    k.binder.Custom([refusal, &ui] { refusal->Update(ui.engine().clock().unscaledDeltaTime()); });
}

} // namespace

ScreensSetup BuildScreens(platform::Scene& scene, HubSetup& out, Local& local,
                          const GameServicesPanels::Setup& services) {
    ScreensSetup screens;
    Node* canvas = out.canvas = platform::UiCanvas::Create(scene, "Canvas");
    screens.canvas = canvas->GetComponent<platform::UiCanvas>();
    // A screen wider than tall is laid out against a landscape reference: a phone on its side reads as
    // well as upright (the portrait column there would be a third of the height's scale).
    screens.canvas->landscapeReferenceSize = {1280.0f, 720.0f};
    canvas->AddComponent<DynamicUI::DUICanvas>();
    out.ui = canvas->AddComponent<UIManager>();
    screens.binder = canvas->AddComponent<UiBinder>();
    Kit k{scene, local, *screens.binder, screens};
    screens.hudInk = std::make_shared<HudInk>();
    k.ink = screens.hudInk.get();
    screens.refusal = std::make_shared<RefusalFeedback>();
    k.refusal = screens.refusal.get();
    // The theme's interface colour reaches the texts over the run on the frame it changes.
    screens.binder->Custom([ink = screens.hudInk] {
        if (Game* game = Game::instance(); game && game->uiMainColor) ink->Sync(game->uiMainColor->color());
    });
    UIManager& ui = *out.ui;

    BuildStartMenu(k, ui, canvas);
    BuildLives(k, ui, canvas);
    BuildPlayScreen(k, ui, canvas, out);
    BuildTutorial(k, ui, canvas, out);
    BuildContinue(k, ui, canvas, out);
    BuildLevelComplete(k, ui, canvas, out);
    BuildGameOver(k, ui, canvas, out);
    BuildTopMenu(k, ui, canvas, out);
    // Paint splashes around the player at a press of the space bar.
    Node* splashRoot = k.Rect(canvas, "Splashes", CENTER, {0.0f, -120.0f}, {10.0f, 10.0f});
    auto* splashes = splashRoot->AddComponent<Splashes>();
    splashes->splashTemplate =
        k.Image(splashRoot, "Splash", CENTER, {0.0f, 0.0f}, {60.0f, 60.0f}, Color::WHITE);
    splashes->splashTemplate->node().SetLocalScale({0.0f, 0.0f, 0.0f});
    BuildSettings(k, ui, canvas, out);
    BuildRateUs(k, ui, canvas, out);
    ExplainLocks(k, ui);
    PictogramsOnOtherScreens(k, ui, out);
    BuildRefusalView(k, ui, canvas, screens.refusal);
    screens.servicesPanels = GameServicesPanels::Build(*canvas, services);
    BuildDialogs(k, canvas);
    BuildToast(k, ui, canvas);

    Node* fade = k.Stretch(canvas, "FadeImage");
    ui.fadeImage.color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    ui.fadeImage.active = false;
    // Touches pass through the fade: a press during it reaches what the player still sees.
    k.binder.Image(ui.fadeImage, *k.Fill(fade, ui.fadeImage.color, false));
    return screens;
}

void LeaveRoomForBanners(const HubSetup& hub, const platform::AdPresenter& ads) {
    UIManager* ui = hub.ui;
    UiBinder* binder = hub.screens.binder;
    if (!ui || !binder) return;
    RectTransform* menu = ui->topMenu ? ui->topMenu->GetComponent<RectTransform>() : nullptr;
    RectTransform* lives = ui->livesRoot ? ui->livesRoot->GetComponent<RectTransform>() : nullptr;
    RectTransform* play = ui->playScreen && ui->playScreen->nodePtr()
                              ? ui->playScreen->node().GetComponent<RectTransform>()
                              : nullptr;
    const vec2 livesAt = lives ? lives->anchoredPosition : vec2(0.0f);
    // On a landscape screen the start menu and the game-over screen give up their top to the banner too.
    RectTransform* start = ui->startPanel ? ui->startPanel->GetComponent<RectTransform>() : nullptr;
    RectTransform* over = ui->gameOverScreen && ui->gameOverScreen->nodePtr()
                              ? ui->gameOverScreen->node().GetComponent<RectTransform>()
                              : nullptr;
    const platform::UiCanvas* canvas = hub.screens.canvas;
    // The passing messages (a refusal's reason, the toast): on a landscape screen there is no room for
    // them between a card and a bottom banner, so they stand low under a top banner and high otherwise.
    auto rectOf = [&hub](const char* name) {
        platform::Node* n = hub.canvas ? hub.canvas->FindDeep(name) : nullptr;
        return n ? n->GetComponent<RectTransform>() : nullptr;
    };
    RectTransform* refusal = rectOf("Refusal");
    RectTransform* toast = rectOf("Toast");
    binder->Custom([&ads, menu, lives, play, livesAt, start, over, canvas, refusal, toast] {
        const float top = ads.VisibleBanner(true) ? platform::AdPresenter::BANNER_HEIGHT : 0.0f;
        const float bottom = ads.VisibleBanner(false) ? platform::AdPresenter::BANNER_HEIGHT : 0.0f;
        // Stretched rects lose the banner's height at that edge; the rest keeps its anchors.
        if (menu) {
            menu->sizeDelta.y = -top;
            menu->anchoredPosition.y = -0.5f * top;
        }
        if (lives) lives->anchoredPosition.y = livesAt.y - top;
        const float give = canvas && canvas->landscape() ? top : 0.0f;
        for (RectTransform* panel : {start, over})
            if (panel && panel->sizeDelta.y != -give) panel->sizeDelta.y = -give;
        for (RectTransform* message : {refusal, toast}) {
            if (!message || !message->showsLandscape()) continue;
            const float y = std::fabs(message->anchoredPosition.y);
            message->anchoredPosition.y = top > 0.0f ? -y : y;
        }
        if (play) {
            play->sizeDelta.y = -bottom;
            play->anchoredPosition.y = 0.5f * bottom;
        }
    });
}

std::vector<std::string> InterfaceTexts(Local::Language lang) {
    std::vector<std::string> texts = Local::TextsFor(
        lang, {UIManager::SHARE_SCORE_TEXT, UIManager::SHARE_LEVEL_TEXT, UIManager::SHARE_LEVEL_SHORT_TEXT});
    for (std::string& text : GameServicesPanels::TextsFor(lang))
        texts.push_back(std::move(text));
    for (std::string& text : AdsDebugPanelTexts())
        texts.push_back(std::move(text));
    // Every pictogram, so the atlas holds them whatever the language.
    std::string all;
    for (const icons::Icon& icon : icons::ALL)
        all += icons::Text(icon);
    texts.push_back(std::move(all));
    return texts;
}

// Translates from the stored English text and not from what the label shows, so it can be repeated
// after a change of language. The labels are plain pointers and must still exist when this runs.
void TranslateLateLabels(const ScreensSetup& screens) {
    for (const auto& [label, english] : screens.lateLabels)
        if (label) label->SetText(Local::Localize(english));
}

} // namespace scene
