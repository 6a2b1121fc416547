// The run's camera: where it sits behind the player, how it follows, and the shake after a death.
#pragma once

#include <glm/vec3.hpp>

namespace platform {
class Node;
}

struct CameraRig {
    platform::Node* camTransform = nullptr;
    // Player minus camera, measured at start-up; the intro has its own.
    glm::vec3 camOffset{0.0f};
    glm::vec3 introCamOffset{0.0f};
    // The follow's smoothing velocity.
    glm::vec3 cameraVel{0.0f};
    bool camIsShaking = false;
    float camShakeTimer = 0.0f;
};
