// The hub's view of the ground, the screen director, the run controller and the shapes' players: the
// scene's SceneLink, reading the hub's current controller and director at each call.
#pragma once

#include "game/SceneLink.h"

class ProceduralGround;

namespace scene {

class HubLink final : public SceneLink {
public:
    explicit HubLink(ProceduralGround* ground) : m_ground(ground) {}

    bool InitGround() override;
    bool InitScreens() override;
    bool InitRun() override;

    bool runActive() const override;
    bool showingIntro() const override;
    void SetShowingIntro(bool showing) override;
    void CloseIntro() override;
    bool showingTutorial() const override;
    void SetShowingTutorial(bool showing) override;
    int levelIndex() const override;
    void StartRessurecting() override;

    Player* runPlayer() const override;
    void SetRunPlayer(Player* player) override;
    bool playerAlive() const override;
    bool playerSliding() const override;
    void ShowPlayer(Player& player, bool shown) override;

    Player* SpawnPlayer(Player& playerTemplate) override;
    int PlayerCost(const Player& player) const override;

private:
    ProceduralGround* m_ground = nullptr;
};

} // namespace scene
