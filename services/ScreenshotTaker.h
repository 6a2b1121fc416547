// The square render-to-texture capture the game carries; the hub's screenshot goes through the engine
// instead.
#pragma once

#include "platform/scene/Behaviour.h"

class ScreenshotTaker : public platform::Cloneable<ScreenshotTaker, platform::Behaviour> {
public:
    // Edge of the capture in pixels; replaced by the screen width (at most 512) when the component wakes.
    int resWidth = 2550;

    void Awake() override;
};
