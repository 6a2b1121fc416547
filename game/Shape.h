// A selectable player shape: its template, its own player copy, its place in the list and its lock state.
#pragma once

class Player;
class SceneLink;

class Shape {
public:
    Shape() = default;
    explicit Shape(Player* playerTemplate) : m_template(playerTemplate) {}

    // The template's cost is the unlock price and its icon the carousel picture.
    Player* playerTemplate() const { return m_template; }
    // The shape's own player, made by Spawn; null before.
    Player* spawnedPlayer() const { return m_spawnedPlayer; }
    int index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    // Mirrors the saved lock list entry of this shape.
    bool unlocked = false;

    // Has the link copy the template (set up for the hub's controller, hidden). A shape without a template
    // in the scene logs an error and keeps no player.
    void Spawn(SceneLink& link);

private:
    Player* m_template = nullptr;
    Player* m_spawnedPlayer = nullptr;
    int m_index = 0;
};
