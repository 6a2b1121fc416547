// The ad card's look: a dark full-screen sheet, the network's name, the placement, a countdown and a close
// button; banners as a pale strip with the network's name.
#include "platform/services/ads/AdCardView.h"

#include <cmath>
#include <cstdio>

#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/UiEmitContext.h"

namespace platform {
namespace {
// Draws the presenter's state afresh on each Emit and changes nothing in the presenter. Banner
// strips come first, then, while a card shows, the sheet, panel, labels, progress bar and close
// button, so the card covers the banners. Rects go straight to the draw list with y down, while
// text passes through Label, which converts to the y-up frame UiText needs. The constructor fixes
// the labels' style once.
const Color SHEET{0.06f, 0.07f, 0.10f, 0.96f};
const Color PANEL{0.16f, 0.18f, 0.26f, 1.0f};
const Color ACCENT{0.98f, 0.76f, 0.18f, 1.0f};
const Color BUTTON{0.30f, 0.32f, 0.40f, 1.0f};
const Color STRIP{0.92f, 0.93f, 0.96f, 1.0f};
const Color STRIP_TEXT{0.15f, 0.16f, 0.22f, 1.0f};
} // namespace

AdCardView::AdCardView() {
    for (UiText* t : {&m_network, &m_placement, &m_countdown, &m_close, &m_bannerTop, &m_bannerBottom}) {
        t->SetAlignment(UiAlignment::MiddleCenter);
        t->SetWrap(false);
    }
    m_network.SetFontSize(64.0f);
    m_placement.SetFontSize(30.0f);
    m_countdown.SetFontSize(44.0f);
    m_close.SetFontSize(48.0f);
    m_bannerTop.SetFontSize(30.0f);
    m_bannerBottom.SetFontSize(30.0f);
    m_network.color = Color::WHITE;
    m_placement.color = Color{0.75f, 0.78f, 0.86f, 1.0f};
    m_countdown.color = ACCENT;
    m_close.color = Color::WHITE;
    m_bannerTop.color = STRIP_TEXT;
    m_bannerBottom.color = STRIP_TEXT;
    // Network and placement names come from the configuration and can be long (placement ids are one
    // "word" joined by underscores): they shrink into the card, down to the smallest readable size.
    constexpr float MIN_FONT = 22.0f;
    m_network.SetBestFit(true, MIN_FONT, 64.0f);
    m_placement.SetBestFit(true, MIN_FONT, 30.0f);
    m_bannerTop.SetBestFit(true, MIN_FONT, 30.0f);
    m_bannerBottom.SetBestFit(true, MIN_FONT, 30.0f);
}

void AdCardView::Label(UiText& label, std::string_view text, const UiRect& r, UiEmitContext& ctx) {
    label.SetText(text);
    // The label's frame is in canvas space, y up from the bottom.
    RectTransform::Frame frame;
    // Flips y about the canvas: on a height of 1280, a strip at y 1180 and 100 high gets its lower
    // edge at 1280 - 1180 - 100 = 0.
    frame.local = CanvasRect::FromMinSize({r.x, ctx.canvasHeight - r.y - r.height}, {r.width, r.height});
    label.Emit(ctx, frame, 1.0f);
}

void AdCardView::Emit(const AdPresenter& presenter, UiEmitContext& ctx) {
    if (!ctx.list) return;
    const float w = ctx.list->canvasWidth();
    for (const bool top : {true, false}) {
        const AdPresenter::Banner* banner = presenter.VisibleBanner(top);
        if (!banner) continue;
        UiRect strip = AdPresenter::BannerRect(top);
        strip.width = w;
        if (!top) strip.y = ctx.canvasHeight - strip.height;
        ctx.list->AddRect(strip, STRIP);
        ctx.list->AddRect({strip.x, top ? strip.y + strip.height - 4.0f : strip.y, strip.width, 4.0f},
                          ACCENT);
        std::snprintf(m_line, sizeof m_line, "Ad  %s", banner->network.c_str());
        Label(top ? m_bannerTop : m_bannerBottom, m_line, strip, ctx);
    }
    if (!presenter.showing()) return;
    const AdPresenter::Card& card = presenter.card();
    ctx.list->AddRect({0.0f, 0.0f, w, ctx.canvasHeight}, SHEET);
    const UiRect panel{60.0f, ctx.canvasHeight * 0.5f - 260.0f, w - 120.0f, 520.0f};
    ctx.list->AddRect(panel, PANEL);
    ctx.list->AddRect({panel.x, panel.y, panel.width, 8.0f}, ACCENT);
    // Texts keep a margin inside the panel.
    const UiRect inner{panel.x + 24.0f, panel.y, panel.width - 48.0f, panel.height};
    Label(m_network, card.network, {inner.x, panel.y + 60.0f, inner.width, 90.0f}, ctx);
    std::snprintf(m_line, sizeof m_line, "%s  -  %s", card.rewarded ? "Rewarded video" : "Ad",
                  card.placement.c_str());
    Label(m_placement, m_line, {inner.x, panel.y + 170.0f, inner.width, 50.0f}, ctx);
    // The bar empties as the ad runs.
    const float done = card.seconds > 0.0f ? 1.0f - card.remaining / card.seconds : 1.0f;
    const UiRect bar{panel.x + 60.0f, panel.y + 300.0f, panel.width - 120.0f, 16.0f};
    ctx.list->AddRect(bar, BUTTON);
    ctx.list->AddRect({bar.x, bar.y, bar.width * done, bar.height}, ACCENT);
    if (card.remaining > 0.0f) {
        const int secs = static_cast<int>(std::ceil(card.remaining));
        std::snprintf(m_line, sizeof m_line, card.rewarded ? "Reward in %d" : "Ad ends in %d", secs);
    } else {
        std::snprintf(m_line, sizeof m_line, card.rewarded ? "Reward earned" : "Ad finished");
    }
    Label(m_countdown, m_line, {panel.x, panel.y + 360.0f, panel.width, 70.0f}, ctx);
    if (presenter.canClose()) {
        const UiRect button = AdPresenter::CloseButtonRect();
        ctx.list->AddRect(button, BUTTON);
        Label(m_close, "X", button, ctx);
    }
}

} // namespace platform
