// What the hub asks of the ground, the screen director, the run and its players without knowing their
// classes: the scene set-up implements it over the real ones and hands it to Game::SetSceneLink.
#pragma once

class Player;

class SceneLink {
public:
    virtual ~SceneLink() = default;

    // Start-up of the parts above the hub; each answers false when its part is missing.
    virtual bool InitGround() = 0;
    virtual bool InitScreens() = 0;
    virtual bool InitRun() = 0;

    // ---- the run controller (the hub checks that there is one first) ----
    // The controller is active: the intro or a run is on.
    virtual bool runActive() const = 0;
    virtual bool showingIntro() const = 0;
    virtual void SetShowingIntro(bool showing) = 0;
    // The intro ends with a run's start: its title goes and the flag drops.
    virtual void CloseIntro() = 0;
    virtual bool showingTutorial() const = 0;
    virtual void SetShowingTutorial(bool showing) = 0;
    // The index of the level laid for the run.
    virtual int levelIndex() const = 0;
    virtual void StartRessurecting() = 0;

    // ---- the run's player ----
    virtual Player* runPlayer() const = 0;
    virtual void SetRunPlayer(Player* player) = 0;
    // Both false without a player.
    virtual bool playerAlive() const = 0;
    virtual bool playerSliding() const = 0;
    virtual void ShowPlayer(Player& player, bool shown) = 0;

    // ---- the shapes' players ----
    // The shape's own copy of its template, set up for the hub's controller and hidden; null when the
    // template is not in the scene.
    virtual Player* SpawnPlayer(Player& playerTemplate) = 0;
    // The unlock price.
    virtual int PlayerCost(const Player& player) const = 0;
};
