// Game-over screen start-up.
#include "ui/GameOverScreen.h"

#include <string>

#include "game/Game.h"

void GameOverScreen::Init() {
    const UserData& data = Game::userData();
    coinText.text = std::to_string(data.coins);
    // A page already visited earns nothing more, so its button stays away.
    facebookButton.active = !data.likedOnFacebook;
    twitterButton.active = !data.followedOnTwitter;
}
