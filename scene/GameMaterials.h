// The shared materials of the world: a colour theme recolours these, and every object drawn with one follows.
#pragma once

#include <memory>

#include "platform/render/Material.h"

namespace scene {

struct GameMaterials {
    // Recoloured by the theme.
    std::unique_ptr<platform::Material> spillMat = Make("Spill", "Gradient");
    std::unique_ptr<platform::Material> obstacleMat0 = Make("Obstacle0", "Standard");
    std::unique_ptr<platform::Material> obstacleMat1 = Make("Obstacle1", "Standard");
    std::unique_ptr<platform::Material> pillarMat = Make("Pillar", "Gradient");
    std::unique_ptr<platform::Material> pathMat = Make("Path", "Gradient");
    std::unique_ptr<platform::Material> paintMat = Make("Paint", "Unlit");
    std::unique_ptr<platform::Material> fogMat = Make("Fog", "Unlit");
    std::unique_ptr<platform::Material> obstacleGradient = Make("ObstacleGradient", "Gradient");
    std::unique_ptr<platform::Material> coinMat = Make("Coin", "Standard");
    std::unique_ptr<platform::Material> arrowMat = Make("Arrow", "Transparent");
    std::unique_ptr<platform::Material> uiMainColor = Make("UIMain", "UI");
    // Fixed colours.
    std::unique_ptr<platform::Material> teleportMat = Make("Teleport", "Scrolling");
    std::unique_ptr<platform::Material> playerMat = Make("Player", "Standard");
    std::unique_ptr<platform::Material> groundMat = Make("Ground", "Gradient");
    std::unique_ptr<platform::Material> flagMat = Make("Flag", "Standard");
    std::unique_ptr<platform::Material> textMat = Make("Text3D", "Unlit");
    // The soft shadows on the path under the player and the obstacles.
    std::unique_ptr<platform::Material> contactShadowMat = Make("ContactShadow", "Transparent");
    // The light halo round a life coin and the shine on its face.
    std::unique_ptr<platform::Material> coinGlowMat = Make("CoinGlow", "Transparent");

    // Static, so the member initialisers need no finished object; each call makes a separate
    // material, even for a repeated name.
    static std::unique_ptr<platform::Material> Make(const char* name, const char* shader) {
        return std::make_unique<platform::Material>(name, shader);
    }
};

} // namespace scene
