// An endless ground under the path made of nine tiles: a 3 x 3 grid that follows the player by moving the row
// or column that fell behind to the front.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace platform {
class Node;
} // namespace platform

class ProceduralGround : public platform::Cloneable<ProceduralGround, platform::Behaviour> {
public:
    static constexpr int TILE_COUNT = 3;
    using TileGrid = std::array<std::array<platform::Node*, TILE_COUNT>, TILE_COUNT>;

    // ---- settings of the scene ----
    // One tile: a mesh whose x extent, times the template's scale x, is the tile's edge. Hidden by Init.
    platform::Node* tileTemplate = nullptr;
    // Half the x size of the tile mesh in its own units; the built-in meshes span -0.5 to 0.5.
    float meshHalfExtentX = 0.5f;

    // ---- state ----
    // What the grid follows (the player); set by Prepare.
    platform::Node* target = nullptr;
    // [x index][z index]; [1][1] is the tile under the target.
    TileGrid tilePool{};
    float tileSize = 0.0f;
    // Local position of the centre tile.
    glm::vec3 currentCenter{0.0f};
    int tileCount = TILE_COUNT;
    platform::Node* cachedTransform = nullptr;
    // Local height of the tiles: the template's local y.
    float yPos = 0.0f;

    // Hub start-up: copies the nine tiles under the ground. Once.
    void Init();
    // Lays the tiles back around the ground's origin and follows `target` from now on.
    void Prepare(platform::Node* target);
    platform::Node* GetCenterTile() const { return tilePool[1][1]; }
    platform::Node* GetTopCenterTile() const { return tilePool[1][2]; }
    // Makes tile [cx][cz] the centre, moving the row or column on the far side over to the near side.
    void SetCenter(int cx, int cz);
    void Update() override;

    bool initialised() const { return m_initialised; }
    // Where tile [i][j] lies when the grid is centred on the ground's origin.
    glm::vec3 HomePosition(int i, int j) const;

    void OnCloned(const platform::CloneMap& map) override;

private:
    // The far row (dir -1: z index 2, +1: index 0) jumps one tile beyond the near one.
    void ShiftZ(int dir);
    // The same across x.
    void ShiftX(int dir);

    bool m_initialised = false;
};
