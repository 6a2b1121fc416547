// The ads diagnostic panel over the screens: buttons that drive the mediation manager by hand, the remote
// configuration's status line and a close button. Hosts build it only when asked (--ads-debug).
#pragma once

#include <string>
#include <vector>

namespace platform {
class Node;
class Scene;
class UiText;
} // namespace platform

class AdMediation;
class AdUIScript;

namespace scene {

struct HubSetup;

struct AdsDebugPanel {
    // The placements the buttons ask for: a bottom banner of a level run, the level-mode game-over
    // interstitial and the continue offer's video, the ones a tester meets first.
    static constexpr const char* BANNER_PLACEMENT = "level_mode_game_play_banner";
    static constexpr const char* INTERSTITIAL_PLACEMENT = "level_mode_game_over_interstitial";
    static constexpr const char* REWARD_VIDEO_PLACEMENT = "continue_by_video";

    // Null until built.
    platform::Node* root = nullptr;
    AdUIScript* script = nullptr;
    platform::UiText* status = nullptr;
};

// Builds the panel as the canvas's last child, so it draws over every screen and takes touches first; the
// game stays playable around its card. `configLoaded`: the remote configuration's applied flag, which
// sets the status line when the panel starts (null: the line waits for the manager's events). Both must
// outlive the panel.
AdsDebugPanel BuildAdsDebugPanel(platform::Scene& scene, HubSetup& hub, AdMediation& manager,
                                 const bool* configLoaded);

// Every text the panel shows, for the glyph atlas. The panel is a tool for the team and stays in English.
std::vector<std::string> AdsDebugPanelTexts();

} // namespace scene
