// The screens' widget trees on the interface canvas: every panel, label, button and toggle, laid out for the
// 720 x 1280 reference, bound to the screens' state and connected to their handlers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {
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

struct ScreensSetup {
    platform::UiCanvas* canvas = nullptr;
    UiBinder* binder = nullptr;
    InGameDialog* dialog = nullptr;
    // Labels that are not bound at the localization's start-up (they start hidden): their English text,
    // written again translated after start-up and every language switch.
    std::vector<std::pair<platform::UiText*, std::string>> lateLabels;
};

// Builds the canvas node (UiCanvas, DUICanvas, UIManager) into `out.canvas`/`out.ui` and every screen
// under it; the static labels are registered with `local` so its start-up translates them.
ScreensSetup BuildScreens(platform::Scene& scene, HubSetup& out, Local& local);

// After the hub's start-up and after a language switch: the late labels in the current language.
void TranslateLateLabels(const ScreensSetup& screens);

} // namespace scene
