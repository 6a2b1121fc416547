// Draws a few tiny frames of one part of the renderer (a world kind, or the interface) with the current
// context and a back end of its own, so the driver compiles the code the window's frames will run for that
// part. A software renderer (llvmpipe) compiles a program's machine code at its first draw, tens of
// milliseconds each on a first launch; drawn on a context that shares the window's, on another thread, a
// part compiles beside the window's own work, and the window's first draw of it finds it done.
#pragma once

#include "platform/render/RenderTypes.h"

namespace platform {

class GlesWarmUp {
public:
    // The world drawn with one kind, as the window's first frames draw it (the every-kind program, then
    // the kind's own).
    static void DrawWorld(ShaderKind kind);
    // The interface: the glyph atlas and plain images, with and without a clip.
    static void DrawInterface();
};

} // namespace platform
