// The sandbox ads on a host's screen: the ad card and the banner strips drawn over the interface every frame,
// and the first look at every press, so a tap on an ad never reaches the screens or the run.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/ads/AdCardView.h"

namespace platform {
class AdPresenter;
class TextSystem;
class UiCanvas;
class UiRenderTarget;
} // namespace platform

namespace scene {

class AdOverlay : public platform::FrameStage {
public:
    // Everything must outlive the overlay. Register it as a real-time stage after the canvas, so it draws
    // on top of what the canvas drew this frame.
    AdOverlay(platform::AdPresenter& presenter, platform::UiCanvas& canvas, platform::UiRenderTarget& target,
              platform::TextSystem* text);

    void Run(platform::Engine& engine) override;

    // A pointer event at screen pixels (y up from the bottom). A press the ad layer takes, and the rest of
    // that press, stay with it: true means nobody else sees the event.
    bool HandlePointer(platform::InputEvent::Type type, glm::vec2 pixels);

    // What the card and strips can write, for the glyph atlas.
    static std::vector<std::string> Texts();

private:
    // Screen pixels to the draw list's space: canvas units, y down from the top.
    glm::vec2 ToView(glm::vec2 pixels) const;

    platform::AdPresenter& m_presenter;
    platform::UiCanvas& m_canvas;
    platform::UiRenderTarget& m_target;
    platform::TextSystem* m_text;
    platform::AdCardView m_view;
    bool m_pressHeld = false;
};

} // namespace scene
