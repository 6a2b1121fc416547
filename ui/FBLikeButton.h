// The social-page button that rewards coins: opens the page, and half a second later thanks the player,
// pays `reward` coins once and removes itself for good.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
class UiButton;
}

class FBLikeButton : public platform::Cloneable<FBLikeButton, platform::Behaviour> {
public:
    int reward = 100;
    // Its own button; the one on its node when not set.
    platform::UiButton* clickButton = nullptr;
    // The key of the thank-you message.
    std::string rewardMessasge = "Thank you";

    static constexpr float REWARD_DELAY = 0.5f;

    void OnCloned(const platform::CloneMap& map) override { clickButton = map.Remap(clickButton); }
    void Start() override;
    void OnPress();
    void Reward();

private:
    bool m_listening = false;
};
