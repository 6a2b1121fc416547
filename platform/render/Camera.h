// The main camera: background (sky) colour, projection, and the layers it draws and raises pointer events
// for.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Camera : public Cloneable<Camera, Behaviour> {
public:
    Color backgroundColor{0.5f, 0.7f, 0.9f, 1.0f};
    bool orthographic = true;
    // Half the view height in world units when orthographic; vertical field of view in degrees otherwise.
    float orthographicSize = 10.0f;
    // An orthographic view keeps at least this half width in world units: on a screen narrower than
    // orthographicSize allows, the view grows taller instead of cutting off the sides. 0: no minimum.
    float minHalfWidth = 0.0f;
    float fieldOfView = 40.0f;
    float nearClip = 0.1f;
    float farClip = 400.0f;
    float aspect = 9.0f / 16.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::uint32_t eventMask = 0xFFFFFFFFu;
    // Linear fog toward the background colour.
    float fogStart = 30.0f;
    float fogEnd = 90.0f;

    // World size of the view at the camera's focus (x wide, y high).
    glm::vec2 ViewSize() const;
    // The half height an orthographic view really shows at the current aspect.
    float HalfHeight() const;
    glm::mat4 Projection() const;
    glm::mat4 View() const;

    static Camera* main;
};

} // namespace platform
