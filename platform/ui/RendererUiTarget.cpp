// Forwarding the interface's drawing and atlas texture to the renderer.
#include "platform/ui/RendererUiTarget.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace platform {

UiDrawList& RendererUiTarget::drawList() {
    return m_renderer.ui();
}

int RendererUiTarget::CreateAlphaTexture(int width, int height, const std::uint8_t* pixels) {
    return m_renderer.CreateTexture(width, height, TextureFormat::Alpha8, pixels);
}

void RendererUiTarget::DestroyTexture(int texture) {
    if (texture > 0) m_renderer.DestroyTexture(texture);
}

} // namespace platform
