// The capture's size follows the screen.
#include "services/ScreenshotTaker.h"

#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"

void ScreenshotTaker::Awake() {
    resWidth = platform::Clamp(engine().screen().width, 0, 512);
}
