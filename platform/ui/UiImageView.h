// An image element: a sprite (or plain colour) tinted by its colour, optionally filled only in part
// (horizontally, vertically or radially, as timer bars and cooldown rings are).
//
// Named UiImageView because the renderer's draw list already calls its image quad UiImage.
#pragma once

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSprite.h"

namespace platform {

class UiImageView : public Cloneable<UiImageView, UiGraphic> {
public:
    UiSprite sprite;
    UiFillMethod fillMethod = UiFillMethod::None;
    // 0..1, clamped when drawn.
    float fillAmount = 1.0f;
    // Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Emit(UiEmitContext& ctx, const RectTransform::Frame& frame, float groupAlpha) override;
};

} // namespace platform
