// The path's scene set-up: the tuning read from assets/path.json and the templates the run controller copies.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/math/AnimationCurve.h"
#include "utilities/random/RandomFloatRange.h"
#include "utilities/random/RandomIntRange.h"

namespace platform {
class Engine;
class Node;
} // namespace platform

class Controller;

namespace scene {

struct GameMaterials;

// Every value the path leaves to the scene. The defaults are the shipped tuning, used whenever the file is
// missing or a value in it is unusable.
struct PathTuning {
    PathTuning();

    int ropePoolSize = 10;
    float firstPathLenght = 24.0f;
    HandyUtilities::RandomIntRange teleportSpawnRate{2, 5};
    int spillAmount = 75;
    // The demonstration path is laid behind the title at start-up.
    bool isShowingIntro = true;
    // False: a direction arrow marks every corner.
    bool pathSwitch = false;
    float speed = 10.0f;
    float jumpSpeed = 1.5f;
    bool autoTurn = false;
    float tutorialFingerTapSpeed = 20.0f;
    float tutorialObstacleDelay = 1.0f;
    // The camera stands at the player minus this offset while the intro shows.
    glm::vec3 introCamOffset{20.0f, -28.0f, 2.0f};
    // The camera's place relative to the path's origin; it keeps that offset from the player.
    glm::vec3 cameraPosition{-14.3f, 23.0f, 0.0f};
    glm::vec3 cameraEuler{50.0f, 90.0f, 0.0f};
    float orthographicSize = 10.0f;
    // A narrow phone sees at least this far to each side of the player, so the corners ahead stay in view.
    float cameraMinHalfWidth = 7.8f;
    // The visible path: its width (a segment's meshSize.z) and the slab's thickness below the top at y = 0.
    float pathWidth = 1.4f;
    float pathThickness = 0.6f;
    float coinYPos = 0.491f;
    float coinRotateSpeed = 170.0f;
    float coinBobSpeed = 1.0f;
    HandyUtilities::RandomFloatRange spillLength{1.5f, 5.0f};
    HandyUtilities::RandomFloatRange spillSpeed{0.8f, 1.6f};
    HandyUtilities::RandomFloatRange spillWidth{0.4f, 1.2f};
    // Height above the resting height over jump time 0 to 1.
    platform::AnimationCurve jumpCurve;
    // Squash and stretch after a take-off.
    platform::AnimationCurve jumpScaleCurve;
    // A drip's growth over its timer.
    platform::AnimationCurve spillCurve;
    // The coin's bob: its mesh's height over time.
    platform::AnimationCurve coinBob;
};

// Reads the tuning text over `out`'s values; each missing or unusable value is logged and keeps its default.
// False when the text is not a JSON object at all (then `out` is untouched).
bool ParsePathTuning(std::string_view text, PathTuning& out);
// The tuning of a file; the built-in values (logged) when it cannot be read.
PathTuning LoadPathTuning(const std::string& file);

struct PathSetup {
    // The controller's node; it also carries the level manager.
    platform::Node* root = nullptr;
    Controller* controller = nullptr;
    // Parent of every segment.
    platform::Node* ropeContainer = nullptr;
    // The inactive holder of every template.
    platform::Node* templates = nullptr;
    // The camera the path follows with.
    platform::Node* camera = nullptr;
    PathTuning tuning;
};

// Builds the controller with its settings and templates (all templates inactive). `camera` is the scene's
// main camera node; without one a camera is made. The hub still has to give the controller its player and
// call Init (Game::Init does).
PathSetup BuildPath(platform::Engine& engine, GameMaterials& materials, const std::string& assetsDir,
                    platform::Node* camera = nullptr);

} // namespace scene
