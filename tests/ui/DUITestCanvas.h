// A framework canvas on its own engine, with helpers that build framework elements the way the screen
// director does: created inactive, configured, then initialised by hand.
#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/DUICanvas.h"

namespace duitest {

struct DUITestCanvas {
    static constexpr float FRAME = 1.0f / 60.0f;

    DUITestCanvas() {
        engine.screen().width = 720;
        engine.screen().height = 1280;
        root = platform::UiCanvas::Create(engine.scene());
        ui = root->GetComponent<platform::UiCanvas>();
        canvas = root->AddComponent<DynamicUI::DUICanvas>();
    }

    // A node under `parent` (the canvas by default) with a centred rect of `size`; inactive unless asked.
    platform::Node* Element(const std::string& name, glm::vec2 size, bool active = false,
                            platform::Node* parent = nullptr) {
        platform::Node* n = engine.scene().CreateNode(name, parent ? parent : root);
        n->SetActive(active);
        n->AddComponent<platform::RectTransform>()->sizeDelta = size;
        return n;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.RunFrame(FRAME);
    }

    platform::Engine engine;
    platform::Node* root = nullptr;
    platform::UiCanvas* ui = nullptr;
    DynamicUI::DUICanvas* canvas = nullptr;
};

} // namespace duitest
