// The run actors' scene set-up: the ground's tiles, the route line, the four effects and the players'
// trails, and the high-score flag with its 3D text and digits. Tuning comes from assets/actors.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "scene/ActorsTuning.h"

namespace platform {
class Engine;
class LineRenderer;
class Node;
class ParticleSystem;
} // namespace platform

class Controller;
class HighscoreFlag;
class Number3D;
class ProceduralGround;
class Text3D;
class TrajectoryRecorder;

namespace scene {

struct GameMaterials;

// What the actors are attached to. Each may be null: a missing ground or recorder is made, a missing
// controller is left for WireActors, no shape templates means no player trails.
struct ActorsLinks {
    Controller* controller = nullptr;
    // The hub's ground and recorder (HubSetup), so the hub's references stay the ones in use.
    ProceduralGround* ground = nullptr;
    TrajectoryRecorder* trajectory = nullptr;
    // Parent of the players' templates; each template gets a trail before the shapes are copied.
    platform::Node* shapeTemplates = nullptr;
};

// What BuildActors made. Everything belongs to the engine's scene except the two materials, which must
// live as long as the scene does: keep this value for the scene's life.
struct ActorsSetup {
    // The effects and the flag.
    platform::Node* root = nullptr;
    // The inactive holder of the ground tile and the digit holder templates.
    platform::Node* templates = nullptr;
    ProceduralGround* ground = nullptr;
    TrajectoryRecorder* trajectory = nullptr;
    platform::LineRenderer* trajectoryLine = nullptr;
    platform::ParticleSystem* turnSplash = nullptr;
    platform::ParticleSystem* killSplash = nullptr;
    platform::ParticleSystem* coinSplash = nullptr;
    platform::ParticleSystem* confetti = nullptr;
    // One per player template, in child order.
    std::vector<platform::ParticleSystem*> playerTrails;
    HighscoreFlag* flag = nullptr;
    Text3D* flagText = nullptr;
    Number3D* number = nullptr;
    ActorsTuning tuning;
    std::unique_ptr<platform::Material> lineMat;
    std::unique_ptr<platform::Material> confettiMat;
};

// Builds the actors (call after BuildHub and BuildPath, before Game::Init: the ground's Init and the
// shapes' copies happen there). With a controller in `links`, also calls WireActors.
ActorsSetup BuildActors(platform::Engine& engine, GameMaterials& materials, const std::string& assetsDir,
                        const ActorsLinks& links = {});

// Gives the controller its ground, flag and the four effects.
void WireActors(const ActorsSetup& actors, Controller& controller);

} // namespace scene
