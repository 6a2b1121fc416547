// What the scene gives the run: the templates it copies, the pieces it drives, and the run loop's tuning.
#pragma once

#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/physics/Layers.h"
#include "utilities/random/RandomIntRange.h"

namespace platform {
class Material;
class Node;
class ParticleSystem;
} // namespace platform

class Coin;
class HighscoreFlag;
class LevelManager;
class Obstacle;
class Player;
class ProceduralGround;
class RopeBase;
class Teleport;

// The objects the run's pools are filled with.
struct RunTemplates {
    RopeBase* rope = nullptr;
    Coin* coin = nullptr;
    Teleport* teleport = nullptr;
    // Indices 0 to 2 are the still range, 3 to 5 the moving range.
    std::vector<Obstacle*> obstacles;
    platform::Node* arrow = nullptr;
    std::vector<platform::Node*> pillars;
    platform::Node* pillarSpike = nullptr;
    platform::Node* paint = nullptr;
    platform::Node* spill = nullptr;
};

struct RunSettings {
    int ropePoolSize = 10;
    float firstPathLenght = 40.0f;
    HandyUtilities::RandomIntRange teleportSpawnRate{2, 5};
    int spillAmount = 75;
    RunTemplates templates;
    platform::Node* ropeContainer = nullptr;
    // Layouts held in the scene; the controller generates its own.
    LevelManager* levelManager = nullptr;
    Player* player = nullptr;
    HighscoreFlag* flag = nullptr;
    ProceduralGround* ground = nullptr;
    platform::Node* overlayPlane = nullptr;
    // The run loop's tuning.
    float speed = 10.0f;
    float jumpSpeed = 1.0f;
    platform::AnimationCurve jumpCurve;
    platform::AnimationCurve jumpScaleCurve;
    bool autoTurn = false;
    float tutorialFingerTapSpeed = 20.0f;
    float tutorialObstacleDelay = 1.0f;
    platform::LayerMask obstacleMask;
    platform::Material* teleportMat = nullptr;
    platform::ParticleSystem* confetti = nullptr;
    platform::ParticleSystem* turnSplash = nullptr;
    platform::ParticleSystem* killSplash = nullptr;
    platform::ParticleSystem* coinSplash = nullptr;
};
