// The settings screen as the hub reaches it: the social buttons and the mute toggle.
#pragma once

#include "ui/UiStubs.h"

class SettingsScreen : public platform::Cloneable<SettingsScreen, ScreenPanel> {
public:
    UiButton facebookButton;
    UiButton twitterButton;
    UiToggle muteToggle;

    void Init() override;
};
