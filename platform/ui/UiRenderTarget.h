// Where the interface draws: the renderer's UI list and its textures (the glyph atlas). The desktop, web
// and headless hosts hand the canvas a RendererUiTarget; tests can record into a bare list.
#pragma once

#include <cstdint>

namespace platform {

class UiDrawList;

class UiRenderTarget {
public:
    virtual ~UiRenderTarget() = default;
    virtual UiDrawList& drawList() = 0;
    // A one-byte-per-texel coverage texture; 0 on failure.
    virtual int CreateAlphaTexture(int width, int height, const std::uint8_t* pixels) = 0;
    virtual void DestroyTexture(int texture) = 0;
};

} // namespace platform
