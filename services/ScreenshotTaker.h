// The square capture the game carries but does not call; the hub's screenshot goes through the engine's
// screen capture instead.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class Camera;
}

class ScreenshotTaker : public platform::Cloneable<ScreenshotTaker, platform::Behaviour> {
public:
    // A square picture, 32-bit ARGB (one byte each, alpha first), top row first, no mip levels.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> argb;
    };
    using ImageHandler = std::function<void(Image&)>;
    using Action = std::function<void()>;

    // Edge of the capture in pixels; replaced by the screen width (at most 512) when the component wakes.
    int resWidth = 2550;
    // The camera on the same object, if any.
    platform::Camera* cam = nullptr;

    void Awake() override;

    // A new, blank resWidth x resWidth image (resWidth follows the screen first).
    Image CreateSnapShot();
    // Activates the object; at the end of the frame reads the square (0, 0, resWidth, resWidth) of the
    // finished frame into `source`, hands it to `textureHandler`, runs `actionAfterShot` and deactivates the
    // object again. Without a renderer the image stays blank.
    void TakeScreen(Image& source, ImageHandler textureHandler, Action actionBeforeShot,
                    Action actionAfterShot);
};
