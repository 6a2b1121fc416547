// The diagnostic panel's widget tree, laid out for the 720 x 1280 reference with the screens' kit.
#include "scene/AdsDebugPanel.h"

#include <memory>

#include "ads/AdMediation.h"
#include "ads/AdUIScript.h"
#include "scene/HubSetup.h"
#include "scene/ScreenKit.h"

namespace scene {
namespace {

using namespace screen_kit;

// Builds a panel of ad buttons and a status line, and lists the texts they can show. Each widget
// is placed for the portrait reference and then given a second place for landscape through Land.
// The buttons hold no ad logic: their callbacks go to one AdUIScript on the panel's root, which
// has the mediation manager, and a binder callback copies the script's status into the label. The
// caption constants serve both the builder and the text list, which keeps the glyph atlas in step
// with the labels.
constexpr const char* TITLE = "ADS DEBUG";
constexpr const char* BANNER_TOP = "BANNER TOP";
constexpr const char* BANNER_BOTTOM = "BANNER BOTTOM";
constexpr const char* SHOW_BANNER = "SHOW BANNER";
constexpr const char* CLEAR = "CLEAR";
constexpr const char* SHOW_INTERSTITIAL = "SHOW INTERSTITIAL";
constexpr const char* SHOW_REWARD_VIDEO = "SHOW REWARD VIDEO";
constexpr const char* PRELOAD_INTERSTITIAL = "PRELOAD INTERSTITIAL";
constexpr const char* PRELOAD_REWARD_VIDEO = "PRELOAD REWARD VIDEO";
constexpr const char* CLOSE = "CLOSE";

// A wide button with the placement it asks for written small under its caption.
template <class F>
Node* PlacementButton(Kit& k, Node* card, const char* name, float y, const Color& c, const char* caption,
                      const char* placement, F onClick) {
    const vec2 size{600.0f, 92.0f};
    Kit::Btn b = k.Button(card, name, CENTER, {0.0f, y}, size, c, caption, 32.0f, std::move(onClick), false);
    // Raises the caption to make room below it: the placement line covers -41 to -11 of a button
    // that reaches from -46 to 46.
    auto* rect = b.label->nodePtr()->GetComponent<RectTransform>();
    rect->anchoredPosition.y = 12.0f;
    rect->sizeDelta.y = 48.0f;
    k.Label(b.node, "Placement", CENTER, {0.0f, -26.0f}, {560.0f, 30.0f}, placement, 20.0f,
            UiAlignment::MiddleCenter, false)
        ->color = SHADE;
    return b.node;
}

// On a landscape screen: a wide card, the banner controls and close on the left, the placements on the
// right, all below a top banner.
constexpr float LEFT = -310.0f;
// Column centres on the 1240-wide landscape card. A 600-wide button centred at 310 spans 10 to
// 610, inside the card's half width of 620 and clear of the left column.
constexpr float RIGHT = 310.0f;

} // namespace

// Returns a panel whose pointers are all null when the hub has no canvas, Local or binder, so a
// caller must check root before using it.
AdsDebugPanel BuildAdsDebugPanel(platform::Scene& scene, HubSetup& hub, AdMediation& manager,
                                 const bool* configLoaded) {
    AdsDebugPanel panel;
    if (!hub.canvas || !hub.local || !hub.screens.binder) return panel;
    Kit k{scene, *hub.local, *hub.screens.binder, hub.screens};
    Node* root = panel.root = k.Stretch(hub.canvas, "AdsDebugPanel");
    AdUIScript* script = panel.script = root->AddComponent<AdUIScript>();
    // Both pointers are set right after the component is added, because the script needs
    // configLoaded when the panel starts.
    script->manager = &manager;
    script->configLoaded = configLoaded;

    // In portrait the card leaves 40 units on each side of the 720-wide reference.
    Node* card = k.Rect(root, "Card", CENTER, {0.0f, 20.0f}, {640.0f, 900.0f});
    k.Land(card, CENTER, {0.0f, -40.0f}, {1240.0f, 580.0f});
    k.Fill(card, CARD, true);
    k.Land(k.Label(card, "Title", CENTER, {0.0f, 395.0f}, {600.0f, 70.0f}, TITLE, 48.0f,
                   UiAlignment::MiddleCenter, false)
               ->nodePtr(),
           CENTER, {0.0f, 245.0f});
    platform::UiText* status = panel.status = k.Label(card, "Status", CENTER, {0.0f, 335.0f}, {600.0f, 44.0f},
                                                      "", 30.0f, UiAlignment::MiddleCenter, false);
    k.Land(status->nodePtr(), CENTER, {0.0f, 195.0f});
    status->color = GOLD;
    // The label starts empty and gets its text here. Comparing first means SetText is called only
    // when the status has changed. The callback holds plain pointers, so the script and the label
    // must live as long as the binder may run it.
    k.binder.Custom([script, status] {
        if (status->text() != script->firebaseStatus) status->SetText(script->firebaseStatus);
    });

    // Two of these with centres at -154 and 154 leave a gap of 16 and reach from -300 to 300, the
    // same width as one placement button.
    const vec2 half{292.0f, 84.0f};
    k.Land(k.Button(
                card, "BannerTop", CENTER, {-154.0f, 260.0f}, half, SECONDARY, BANNER_TOP, 30.0f,
                [script] { script->ShowBannerAtTop(); }, false)
               .node,
           CENTER, {LEFT - 154.0f, 110.0f});
    k.Land(k.Button(
                card, "BannerBottom", CENTER, {154.0f, 260.0f}, half, SECONDARY, BANNER_BOTTOM, 30.0f,
                [script] { script->ShowBannerAtBottom(); }, false)
               .node,
           CENTER, {LEFT + 154.0f, 110.0f});
    k.Land(k.Button(
                card, "ShowBanner", CENTER, {-154.0f, 164.0f}, half, SECONDARY, SHOW_BANNER, 30.0f,
                [script] { script->ShowBanner(AdsDebugPanel::BANNER_PLACEMENT); }, false)
               .node,
           CENTER, {LEFT - 154.0f, 10.0f});
    k.Land(k.Button(
                card, "Clear", CENTER, {154.0f, 164.0f}, half, MUTED, CLEAR, 30.0f,
                [script] { script->Clear(); }, false)
               .node,
           CENTER, {LEFT + 154.0f, 10.0f});
    // The four placement buttons step down by 104 in portrait and by 100 in landscape; at 92 high
    // that leaves gaps of 12 and 8.
    k.Land(PlacementButton(k, card, "ShowInterstitial", 64.0f, PRIMARY, SHOW_INTERSTITIAL,
                           AdsDebugPanel::INTERSTITIAL_PLACEMENT,
                           [script] { script->ShowInterstitial(AdsDebugPanel::INTERSTITIAL_PLACEMENT); }),
           CENTER, {RIGHT, 110.0f});
    k.Land(PlacementButton(k, card, "ShowRewardVideo", -40.0f, GOOD, SHOW_REWARD_VIDEO,
                           AdsDebugPanel::REWARD_VIDEO_PLACEMENT,
                           [script] { script->ShowRewardVideo(AdsDebugPanel::REWARD_VIDEO_PLACEMENT); }),
           CENTER, {RIGHT, 10.0f});
    // Preloads the same placement that the show button above asks for, so the pair can be tried
    // one after the other.
    k.Land(PlacementButton(k, card, "PreloadInterstitial", -144.0f, MUTED, PRELOAD_INTERSTITIAL,
                           AdsDebugPanel::INTERSTITIAL_PLACEMENT,
                           [script] { script->PreloadInterstitial(AdsDebugPanel::INTERSTITIAL_PLACEMENT); }),
           CENTER, {RIGHT, -90.0f});
    k.Land(PlacementButton(k, card, "PreloadRewardVideo", -248.0f, MUTED, PRELOAD_REWARD_VIDEO,
                           AdsDebugPanel::REWARD_VIDEO_PLACEMENT,
                           [script] { script->PreloadRewardVideo(AdsDebugPanel::REWARD_VIDEO_PLACEMENT); }),
           CENTER, {RIGHT, -190.0f});
    // Closing only deactivates the root. The tree and its script stay, so the panel can be shown
    // again by activating panel.root.
    k.Land(k.Button(
                card, "Close", CENTER, {0.0f, -370.0f}, {300.0f, 84.0f}, PRIMARY, CLOSE, 34.0f,
                [root] { root->SetActive(false); }, false)
               .node,
           CENTER, {LEFT, -190.0f});
    return panel;
}

// The three status texts are listed because the label receives them at run time, not while the
// panel is built. A new caption or placement must be added here too, or its glyphs are not asked
// for.
std::vector<std::string> AdsDebugPanelTexts() {
    return {TITLE,
            BANNER_TOP,
            BANNER_BOTTOM,
            SHOW_BANNER,
            CLEAR,
            SHOW_INTERSTITIAL,
            SHOW_REWARD_VIDEO,
            PRELOAD_INTERSTITIAL,
            PRELOAD_REWARD_VIDEO,
            CLOSE,
            AdsDebugPanel::BANNER_PLACEMENT,
            AdsDebugPanel::INTERSTITIAL_PLACEMENT,
            AdsDebugPanel::REWARD_VIDEO_PLACEMENT,
            AdUIScript::STATUS_LOADED,
            AdUIScript::STATUS_FAILED,
            AdUIScript::STATUS_PENDING};
}

} // namespace scene
