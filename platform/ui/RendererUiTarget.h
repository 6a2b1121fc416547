// The renderer as the interface's draw target: its UI list on top of the frame and its textures.
#pragma once

#include "platform/ui/UiRenderTarget.h"

namespace platform {

class Renderer;

class RendererUiTarget : public UiRenderTarget {
public:
    explicit RendererUiTarget(Renderer& renderer) : m_renderer(renderer) {}
    UiDrawList& drawList() override;
    int CreateAlphaTexture(int width, int height, const std::uint8_t* pixels) override;
    void DestroyTexture(int texture) override;

private:
    Renderer& m_renderer;
};

} // namespace platform
