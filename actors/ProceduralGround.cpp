// The ground's nine tiles: building them, re-laying them around the origin, and moving one row or column
// per frame so the target always stands over the centre tile.
#include "actors/ProceduralGround.h"

#include <cmath>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "services/CallLog.h"

// Keeps nine ground tiles under a moving target by carrying tiles from one side to the other
// instead of making new ones. Init builds them, and the other steps do nothing to the tiles until
// it has succeeded. Prepare sets the target and the starting layout; Update then looks for the
// tile nearest to the target, and SetCenter makes it the middle one. The slots of tilePool follow
// the layout and not the tile: the first index grows with x, the second with z, and [1][1] is the
// centre.
void ProceduralGround::Init() {
    CallLog::Record("ProceduralGround.Init");
    if (m_initialised) {
        platform::LogWarning("ProceduralGround: Init ran already; the tiles are kept");
        return;
    }
    cachedTransform = &node();
    if (!tileTemplate) {
        platform::LogError("ProceduralGround: no tile template; there is no ground");
        return;
    }
    if (!tileTemplate->GetComponent<platform::MeshRenderer>())
        platform::LogWarning(
            "ProceduralGround: the tile template '%s' has no mesh; its size is taken from its scale",
            tileTemplate->name().c_str());
    // A half extent of 5 and a scale of 2 give a tile 20 wide. The x size is used as the step
    // along z as well, so tiles have to be square.
    tileSize = 2.0f * meshHalfExtentX * tileTemplate->localScale().x;
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (!(tileSize > 0.0f)) {
        platform::LogError("ProceduralGround: the tile template '%s' is %g wide; there is no ground",
                           tileTemplate->name().c_str(), static_cast<double>(tileSize));
        tileSize = 0.0f;
        return;
    }
    yPos = tileTemplate->localPosition().y;

    platform::Scene& scene = node().scene();
    char name[32];
    for (int i = 0; i < TILE_COUNT; ++i) {
        for (int j = 0; j < TILE_COUNT; ++j) {
            platform::Node* tile = scene.Instantiate(*tileTemplate, &node());
            tile->SetLocalPosition(HomePosition(i, j));
            tile->SetLocalRotation(platform::QUATERNION_IDENTITY);
            std::snprintf(name, sizeof name, "tile_x%d_z%d", i, j);
            tile->SetName(name);
            // The template may sit under an inactive holder; the copies must show.
            tile->SetActive(true);
            tilePool[i][j] = tile;
        }
    }
    // Hidden only after the copying, so that it does not show among the tiles.
    tileTemplate->SetActive(false);
    currentCenter = tilePool[1][1]->localPosition();
    m_initialised = true;
}

// Centres the grid on the ground's origin: with a tile size of 10, indices 0, 1 and 2 give -10, 0
// and 10.
glm::vec3 ProceduralGround::HomePosition(int i, int j) const {
    const float s = tileSize;
    return glm::vec3((static_cast<float>(i) + 0.5f) * s - 1.5f * s, yPos,
                     (static_cast<float>(j) + 0.5f) * s - 1.5f * s);
}

void ProceduralGround::Prepare(platform::Node* newTarget) {
    // Stored even when there are no tiles. A null target is accepted and makes Update idle.
    target = newTarget;
    if (!m_initialised) {
        platform::LogWarning("ProceduralGround.Prepare: there are no tiles; nothing to lay");
        return;
    }
    for (int i = 0; i < TILE_COUNT; ++i) {
        for (int j = 0; j < TILE_COUNT; ++j) {
            // Goes by slot, so it does not matter which tile earlier shifts have left there.
            tilePool[i][j]->SetLocalPosition(HomePosition(i, j));
            tilePool[i][j]->SetLocalRotation(platform::QUATERNION_IDENTITY);
        }
    }
    // The middle slot causes no shift; this only brings currentCenter back to the origin.
    SetCenter(1, 1);
}

void ProceduralGround::Update() {
    if (!m_initialised || !target) return;
    // Tile positions are local to the ground, so the target is brought into the same space.
    const glm::vec3 p = cachedTransform->InverseTransformPoint(target->position());
    const float half = 0.5f * tileSize;
    // The border still belongs to the centre tile: with size 10 and the centre at 0, x = 5 changes
    // nothing and x = 5.1 goes on.
    if (std::fabs(p.z - currentCenter.z) <= half && std::fabs(p.x - currentCenter.x) <= half) return;

    // Only the centre and the four edge tiles count; the first strictly nearer one in scan order wins.
    const glm::vec3 probe(p.x, yPos, p.z);
    int bestI = 1;
    int bestJ = 1;
    float best = platform::INFINITY_F;
    for (int i = 0; i < TILE_COUNT; ++i) {
        for (int j = 0; j < TILE_COUNT; ++j) {
            // Corners are left out because SetCenter moves along one axis at a time. With size 10
            // and the target at (6, 6), the centre scores 72 and the tiles at z = 10 and x = 10
            // score 52 each; z is scanned first and wins, and x follows on the next frame.
            if (i != 1 && j != 1) continue;
            const glm::vec3 d = tilePool[i][j]->localPosition() - probe;
            const float dist = d.x * d.x + d.y * d.y + d.z * d.z;
            if (dist < best) {
                best = dist;
                bestI = i;
                bestJ = j;
            }
        }
    }
    SetCenter(bestI, bestJ);
}

void ProceduralGround::SetCenter(int cx, int cz) {
    if (!m_initialised) return;
    if (cx < 0 || cx >= TILE_COUNT || cz < 0 || cz >= TILE_COUNT || (cx != 1 && cz != 1)) {
        platform::LogWarning(
            "ProceduralGround.SetCenter(%d, %d): only the centre or an edge tile can be the centre", cx, cz);
        return;
    }
    // Read before the shift, while the slot still names the chosen tile; afterwards that tile is
    // in [1][1].
    currentCenter = tilePool[cx][cz]->localPosition();
    if (cz == 0)
        ShiftZ(-1);
    else if (cz == 2)
        ShiftZ(+1);
    else if (cx == 0)
        ShiftX(-1);
    else if (cx == 2)
        ShiftX(+1);
}

// With size 10 and dir -1, a line of tiles at -10, 0 and 10 has its last one moved to -20, and the
// slots then read -20, -10, 0.
void ProceduralGround::ShiftZ(int dir) {
    const glm::vec3 step(0.0f, 0.0f, static_cast<float>(dir) * tileSize);
    for (int i = 0; i < TILE_COUNT; ++i) {
        auto& row = tilePool[i];
        if (dir < 0) {
            platform::Node* moved = row[2];
            // The move comes before the slots rotate, since row[0] must still be the old edge tile
            // that the new place is measured from.
            moved->SetLocalPosition(row[0]->localPosition() + step);
            row[2] = row[1];
            row[1] = row[0];
            row[0] = moved;
        } else {
            platform::Node* moved = row[0];
            moved->SetLocalPosition(row[2]->localPosition() + step);
            row[0] = row[1];
            row[1] = row[2];
            row[2] = moved;
        }
    }
}

// The same exchange along x. Here the three slots lie in different inner arrays, so they are
// indexed directly.
void ProceduralGround::ShiftX(int dir) {
    const glm::vec3 step(static_cast<float>(dir) * tileSize, 0.0f, 0.0f);
    for (int j = 0; j < TILE_COUNT; ++j) {
        if (dir < 0) {
            platform::Node* moved = tilePool[2][j];
            moved->SetLocalPosition(tilePool[0][j]->localPosition() + step);
            tilePool[2][j] = tilePool[1][j];
            tilePool[1][j] = tilePool[0][j];
            tilePool[0][j] = moved;
        } else {
            platform::Node* moved = tilePool[0][j];
            moved->SetLocalPosition(tilePool[2][j]->localPosition() + step);
            tilePool[0][j] = tilePool[1][j];
            tilePool[1][j] = tilePool[2][j];
            tilePool[2][j] = moved;
        }
    }
}

void ProceduralGround::OnCloned(const platform::CloneMap& map) {
    // Shifting a copy's ground must move the copy's own tiles, not those of the original.
    for (auto& column : tilePool)
        for (platform::Node*& tile : column)
            tile = map.Remap(tile);
    cachedTransform = map.Remap(cachedTransform);
    target = map.Remap(target);
}
