// Shader names of the materials and the draw-call count every back end reports.
#include "platform/render/RenderTypes.h"

#include "platform/render/UiDrawList.h"

namespace platform {
namespace {

struct Named {
    const char* name;
    ShaderKind kind;
};

constexpr Named SHADERS[] = {
    {"Standard", ShaderKind::Standard},
    {"Gradient", ShaderKind::Gradient},
    {"Unlit", ShaderKind::Unlit},
    {"Scrolling", ShaderKind::Scrolling},
    {"Transparent", ShaderKind::Transparent},
    // The interface material drawn on a mesh shows its colour as it is.
    {"UI", ShaderKind::Unlit},
};

} // namespace

ShaderKind ShaderKindFromName(std::string_view name, bool* known) {
    for (const Named& s : SHADERS) {
        if (name == s.name) {
            if (known) *known = true;
            return s.kind;
        }
    }
    if (known) *known = false;
    return ShaderKind::Standard;
}

const char* ShaderKindName(ShaderKind kind) {
    for (const Named& s : SHADERS)
        if (s.kind == kind) return s.name;
    return "Standard";
}

int CountDrawCalls(const FrameData& frame) {
    int calls = static_cast<int>(frame.batches.size());
    if (frame.shadows) calls += static_cast<int>(frame.shadowBatches.size());
    if (!frame.lineVertices.empty()) ++calls;
    // The full-screen pass that glitches the offscreen frame onto the screen (a multisampled frame takes it
    // every frame).
    if (frame.glitch > 0.0f) ++calls;
    if (frame.ui) calls += static_cast<int>(frame.ui->batches().size());
    return calls;
}

} // namespace platform
