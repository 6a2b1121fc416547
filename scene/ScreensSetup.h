// The screens' widget trees on the interface canvas: every panel, label, button and toggle, laid out for the
// 720 x 1280 reference and, where the screen is wider than tall, for a 1280 x 720 one (each element keeps
// both places; the canvas swaps them as the screen turns), bound to the screens' state and connected to
// their handlers.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/GameServicesPanels.h"

namespace platform {
class AdPresenter;
class Node;
class Scene;
class UiCanvas;
class UiText;
} // namespace platform

class InGameDialog;
class Local;
class UiBinder;

namespace scene {

struct HubSetup;
class HudInk;
class RefusalFeedback;

struct ScreensSetup {
    platform::UiCanvas* canvas = nullptr;
    UiBinder* binder = nullptr;
    InGameDialog* dialog = nullptr;
    // The game services' achievements and leaderboards views, over the screens and under the dialogs.
    GameServicesPanels* servicesPanels = nullptr;
    // Labels that are not bound at the localization's start-up (they start hidden): their English text,
    // written again translated after start-up and every language switch.
    std::vector<std::pair<platform::UiText*, std::string>> lateLabels;
    // The texts over the 3D scene, in the theme's interface colour with their outlines.
    std::shared_ptr<HudInk> hudInk;
    // The shake and the reason of a press on a switched-off button.
    std::shared_ptr<RefusalFeedback> refusal;
};

// Builds the canvas node (UiCanvas, DUICanvas, UIManager) into `out.canvas`/`out.ui` and every screen
// under it; the static labels are registered with `local` so its start-up translates them. The game
// services' panels (listening to `services`, when there are local ones) come after the screens.
ScreensSetup BuildScreens(platform::Scene& scene, HubSetup& out, Local& local,
                          const GameServicesPanels::Setup& services = {});

// Every text the screens and panels can show in `lang`, for the glyph atlas: at start-up and at every
// language switch.
std::vector<std::string> InterfaceTexts(Local::Language lang);

// While a banner shows, the controls near its edge move clear of it: the menu bar and the lives under a
// top banner (start menu, game over), the play screen's captions over a bottom one (a run).
void LeaveRoomForBanners(const HubSetup& hub, const platform::AdPresenter& ads);

// After the hub's start-up and after a language switch: the late labels in the current language.
void TranslateLateLabels(const ScreensSetup& screens);

} // namespace scene
