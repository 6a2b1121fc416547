// Draws the ad presenter into the UI draw list: the full-screen card and the banner strips, as rects and
// text on top of everything else. The host emits it after its own interface.
#pragma once

#include <array>
#include <string_view>

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiText.h"

namespace platform {

class AdPresenter;
struct UiEmitContext;

class AdCardView {
public:
    AdCardView();
    // Adds the presenter's card and banners to ctx.list; text needs ctx.text and its atlas.
    void Emit(const AdPresenter& presenter, UiEmitContext& ctx);
    // The card's and the banners' texts as last laid out, for checks that they fit.
    std::array<const UiText*, 6> texts() const {
        return {&m_network, &m_placement, &m_countdown, &m_close, &m_bannerTop, &m_bannerBottom};
    }

private:
    void Label(UiText& label, std::string_view text, const UiRect& drawRect, UiEmitContext& ctx);

    UiText m_network;
    UiText m_placement;
    UiText m_countdown;
    UiText m_close;
    UiText m_bannerTop;
    UiText m_bannerBottom;
    char m_line[96] = {};
};

} // namespace platform
