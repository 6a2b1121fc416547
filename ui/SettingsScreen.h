// The settings panel: sound, calm motion, the social pages, the maker's web site, and back to where it was
// opened from.
#pragma once

#include <string>

#include "ui/UiStubs.h"

class SettingsScreen : public platform::Cloneable<SettingsScreen, ScreenPanel> {
public:
    struct Elements {
        UiButton m_facebookButton;
        UiButton m_twitterButton;
        UiButton m_backButton;
        UiButton m_ostrelButton;
    };

    UiToggle muteToggle;
    // On: the glitch is a plain fade and the camera does not shake.
    UiToggle reduceMotionToggle;
    UiButton facebookButton;
    UiButton twitterButton;
    // The panel to return to (recorded by the game-over screen's settings button).
    platform::Node* prevPanel = nullptr;
    Elements elements;
    // Anchored y of the back button on a notched phone.
    float backButtonY = 0.0f;
    // The addresses the three links open.
    std::string facebookPage = "https://www.facebook.com/quillfen";
    std::string twitterPage = "https://twitter.com/quillfen";
    std::string webSite = "https://quillfen.example.com";

    using ScreenPanel::Init;
    void Init(DynamicUI::DUICanvas* canvas) override;
    void OnCloned(const platform::CloneMap& map) override { prevPanel = map.Remap(prevPanel); }

    void OnBackPressed();
    void OnOstrelPressed();
    void OnFBPressed();
    void OnTwitterPressed();
    void OnMuteToggle(bool mute);
    void OnReduceMotionToggle(bool on);
};
