// The square capture: its size follows the screen; the pixels come from the renderer's finished frame.
#include "services/ScreenshotTaker.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/time/Routine.h"

namespace {

// Copies the top-left square of an RGBA frame into `image` as ARGB; what the frame lacks stays blank.
void ReadSquare(const std::vector<std::uint8_t>& rgba, int frameWidth, int frameHeight,
                ScreenshotTaker::Image& image) {
    // Taking the smaller size on each axis keeps both buffers in range. An 800 x 480 frame and a
    // 512 square give 480 rows of 512 columns; the last 32 image rows keep their zeros.
    const int rows = std::min(image.height, frameHeight);
    const int columns = std::min(image.width, frameWidth);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // Each buffer has its own row length. For x = 1, y = 2 with widths 800 and 512, the
            // offsets are 6404 and 4100.
            const std::size_t from = (static_cast<std::size_t>(y) * frameWidth + x) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * image.width + x) * 4;
            image.argb[to] = rgba[from + 3];
            image.argb[to + 1] = rgba[from];
            image.argb[to + 2] = rgba[from + 1];
            image.argb[to + 3] = rgba[from + 2];
        }
    }
}

// The routine outlives the call that starts it, so it owns both callbacks by value, while `taker`
// and `source` are plain pointers that must stay valid until the end of the frame.
platform::Routine SaveScreen(ScreenshotTaker* taker, ScreenshotTaker::Image* source,
                             ScreenshotTaker::ImageHandler textureHandler, ScreenshotTaker::Action after) {
    co_await platform::WaitForEndOfFrame{};
    const int edge = taker->resWidth;
    source->width = edge;
    source->height = edge;
    // The buffer is sized anew whatever the caller passed in, and its zeros are what remains when
    // the capture fails.
    source->argb.assign(static_cast<std::size_t>(edge) * edge * 4, 0);
    std::vector<std::uint8_t> frame;
    int width = 0;
    int height = 0;
    platform::Renderer* renderer = platform::Renderer::Current();
    if (renderer && renderer->CaptureToMemory(frame, width, height))
        ReadSquare(frame, width, height, *source);
    else
        platform::Log("ScreenshotTaker: no finished frame; the capture is blank");
    if (textureHandler) textureHandler(*source);
    if (after) after();
    // Deactivation comes last, so both callbacks still run with the object active.
    taker->node().SetActive(false);
}

} // namespace

void ScreenshotTaker::Awake() {
    cam = node().GetComponent<platform::Camera>();
    resWidth = platform::Clamp(engine().screen().width, 0, 512);
}

ScreenshotTaker::Image ScreenshotTaker::CreateSnapShot() {
    // Unlike Awake's one reading, this follows later screen changes: a width of 400 gives 400, and
    // 1920 gives 512.
    resWidth = platform::Clamp(engine().screen().width, 0, 512);
    Image image;
    image.width = resWidth;
    image.height = resWidth;
    image.argb.assign(static_cast<std::size_t>(resWidth) * resWidth * 4, 0);
    return image;
}

void ScreenshotTaker::TakeScreen(Image& source, ImageHandler textureHandler, Action actionBeforeShot,
                                 Action actionAfterShot) {
    node().SetActive(true);
    // Runs at once, before the routine is even started, so its changes precede the end-of-frame
    // capture.
    if (actionBeforeShot) actionBeforeShot();
    StartRoutine(SaveScreen(this, &source, std::move(textureHandler), std::move(actionAfterShot)));
}
