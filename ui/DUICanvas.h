// The root of a tree of framework elements: collects its animated elements once and advances them every
// frame with the real frame time, so panels animate while the game clock is stopped.
//
// Put it on the toolkit canvas's node (platform::UiCanvas::Create), after the UiCanvas, so the panels move
// before the toolkit draws the frame.
#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace DynamicUI {

class DUIAnimated;

class DUICanvas : public platform::Cloneable<DUICanvas, platform::Behaviour>, public platform::FrameStage {
public:
    DUICanvas() = default;
    DUICanvas(const DUICanvas& other) : Cloneable<DUICanvas, platform::Behaviour>(other), FrameStage() {}
    ~DUICanvas() override;

    // Initialises the canvas first if needed.
    platform::RectTransform* rectTransform();
    // The canvas rectangle's size in canvas units (zero without a rectangle).
    glm::vec2 size();
    const std::vector<DUIAnimated*>& animatedElements() const { return m_animatedElements; }

    void Awake() override;
    virtual void Init();
    // The real-time stage of the frame.
    void Run(platform::Engine& engine) override;

    // An element built after the canvas collected its tree; start-up only.
    void Adopt(DUIAnimated* element);
    // An element is going away.
    void Forget(DUIAnimated* element);

protected:
    platform::RectTransform* m_rectTransform = nullptr;
    bool m_initialized = false;
    std::vector<DUIAnimated*> m_animatedElements;

private:
    platform::Engine* m_engine = nullptr;
};

} // namespace DynamicUI
