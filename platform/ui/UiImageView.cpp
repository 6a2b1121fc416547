// An image into the draw list.
#include "platform/ui/UiImageView.h"

#include "platform/ui/UiEmitContext.h"

namespace platform {

// Adds one quad to the draw list from the sprite, fill settings and final colour, with the rect
// converted by the context; a fully transparent image or a context without a list adds nothing.
void UiImageView::Emit(UiEmitContext& ctx, const RectTransform::Frame& frame, float groupAlpha) {
    const Color c = DrawColor(groupAlpha);
    if (c.a <= 0.0f || !ctx.list) return;
    UiImage quad;
    quad.rect = ctx.ToDraw(frame.world());
    quad.uv = sprite.uv;
    quad.color = c;
    quad.texture = sprite.texture;
    quad.fill = fillMethod;
    quad.fillAmount = fillAmount;
    quad.fillOrigin = fillOrigin;
    quad.clockwise = fillClockwise;
    ctx.list->AddImage(quad);
}

} // namespace platform
