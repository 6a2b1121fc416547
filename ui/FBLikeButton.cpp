// The social-page reward: once per player, saved.
#include "ui/FBLikeButton.h"

#include "game/Game.h"
#include "platform/base/Saturating.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiButton.h"
#include "services/Local.h"
#include "ui/DUIDialog.h"

// Adds the press listener once and hides the node for a player already rewarded. A press opens the
// page and schedules Reward, which pays the coins, sets the flag that Start reads, saves and hides
// the node.
void FBLikeButton::Start() {
    if (!clickButton) clickButton = node().GetComponent<platform::UiButton>();
    if (clickButton && !m_listening) {
        m_listening = true;
        clickButton->onClick.AddListener([this] { OnPress(); });
    }
    if (Game::instance() && Game::userData().likedOnFacebook) node().SetActive(false);
}

void FBLikeButton::OnPress() {
    if (Game* game = Game::instance()) game->OpenFacebook();
    Invoke("Reward", REWARD_DELAY, [this] { Reward(); });
}

void FBLikeButton::Reward() {
    if (DynamicUI::DUIDialog* dialog = DynamicUI::DUIDialog::instance())
        dialog->Open(Local::Localize(rewardMessasge));
    Game::SetCoins(platform::SaturatingAdd(Game::coins(), reward));
    // Set before SaveGame, so the coins and the flag go into the same save.
    Game::userData().likedOnFacebook = true;
    Game::SaveGame();
    node().SetActive(false);
}
