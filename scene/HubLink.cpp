// The scene's SceneLink over the real ground, director, controller and players.
#include "scene/HubLink.h"

#include "actors/Player.h"
#include "actors/ProceduralGround.h"
#include "game/Game.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "run/Controller.h"
#include "ui/UIManager.h"

namespace scene {

// Uses the ground given at construction, while the other calls look up their object through Game.
// False means there was no ground and nothing was initialised.
bool HubLink::InitGround() {
    if (!m_ground) return false;
    m_ground->Init();
    return true;
}

bool HubLink::InitScreens() {
    UIManager* ui = Game::UI();
    if (!ui) return false;
    ui->Init();
    return true;
}

bool HubLink::InitRun() {
    Controller* c = Game::controller();
    if (!c) return false;
    c->Init();
    return true;
}

bool HubLink::runActive() const {
    const Controller* c = Game::controller();
    return c && c->active();
}

bool HubLink::showingIntro() const {
    const Controller* c = Game::controller();
    return c && c->intro.isShowingIntro;
}

void HubLink::SetShowingIntro(bool showing) {
    if (Controller* c = Game::controller()) c->intro.isShowingIntro = showing;
}

// Unlike SetShowingIntro(false), which only clears the flag, this also hides the title node. A run
// without a title still gets its flag cleared.
void HubLink::CloseIntro() {
    Controller* c = Game::controller();
    if (!c) return;
    if (c->intro.title) c->intro.title->SetActive(false);
    c->intro.isShowingIntro = false;
}

bool HubLink::showingTutorial() const {
    const Controller* c = Game::controller();
    return c && c->intro.isShowingTutorial;
}

void HubLink::SetShowingTutorial(bool showing) {
    if (Controller* c = Game::controller()) c->intro.isShowingTutorial = showing;
}

// With no controller the answer is 0, which a caller cannot tell from a level whose index is 0.
int HubLink::levelIndex() const {
    const Controller* c = Game::controller();
    return c ? c->state.currentLevel.index : 0;
}

void HubLink::StartRessurecting() {
    if (Controller* c = Game::controller()) c->StartRessurecting();
}

Player* HubLink::runPlayer() const {
    const Controller* c = Game::controller();
    return c ? c->settings.player : nullptr;
}

// Only the controller's pointer changes: the player it held before is neither hidden nor destroyed
// here. Without a controller the call does nothing.
void HubLink::SetRunPlayer(Player* player) {
    if (Controller* c = Game::controller()) c->settings.player = player;
}

bool HubLink::playerAlive() const {
    const Player* p = runPlayer();
    return p && !p->dead();
}

// Stricter than playerAlive: a player that has dropped but is not yet dead is alive there and not
// sliding here.
bool HubLink::playerSliding() const {
    const Player* p = runPlayer();
    return p && !p->dead() && !p->dropped();
}

void HubLink::ShowPlayer(Player& player, bool shown) {
    player.node().SetActive(shown);
}

// The copy takes the template's name, is initialised with the current controller (null if there is
// none) and comes back inactive. It is not yet the run's player: that takes SetRunPlayer, and
// ShowPlayer makes it active. A template without a node gives null.
Player* HubLink::SpawnPlayer(Player& playerTemplate) {
    if (!playerTemplate.nodePtr()) return nullptr;
    platform::Node& source = playerTemplate.node();
    platform::Node* copy = source.scene().Instantiate(source);
    copy->SetName(source.name());
    Player* player = copy->GetComponent<Player>();
    player->Init(Game::controller());
    copy->SetActive(false);
    return player;
}

int HubLink::PlayerCost(const Player& player) const {
    return player.cost;
}

} // namespace scene
