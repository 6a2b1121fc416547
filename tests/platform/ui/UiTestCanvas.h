// A canvas on its own engine with a draw list to read back, and a helper that builds elements.
#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRenderTarget.h"

namespace uitest {

class RecordingTarget : public platform::UiRenderTarget {
public:
    platform::UiDrawList& drawList() override { return list; }
    int CreateAlphaTexture(int, int, const std::uint8_t*) override { return ++textures; }
    void DestroyTexture(int) override {}

    platform::UiDrawList list;
    int textures = 0;
};

struct UiTestCanvas {
    explicit UiTestCanvas(int width = 720, int height = 1280) {
        engine.screen().width = width;
        engine.screen().height = height;
        root = platform::UiCanvas::Create(engine.scene());
        canvas = root->GetComponent<platform::UiCanvas>();
        canvas->SetRenderTarget(&target);
    }

    // An element with point anchors at `anchor`, its pivot in the middle.
    platform::RectTransform* Element(const std::string& name, platform::Node* parent, glm::vec2 position,
                                     glm::vec2 size, glm::vec2 anchor = glm::vec2(0.5f)) {
        platform::Node* n = engine.scene().CreateNode(name, parent ? parent : root);
        auto* rt = n->AddComponent<platform::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }

    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    // Canvas points to the screen pixels the input reports.
    glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    platform::Engine engine;
    RecordingTarget target;
    platform::Node* root = nullptr;
    platform::UiCanvas* canvas = nullptr;
};

} // namespace uitest
