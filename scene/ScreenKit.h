// The small widget kit every screen is built with: the look's colours and anchors, and helpers that make
// rects, fills, labels, buttons, switches and panels on the interface canvas, bound to the screens' state.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiText.h"
#include "scene/HudInk.h"
#include "scene/Icons.h"
#include "scene/RefusalFeedback.h"
#include "scene/ScreensSetup.h"
#include "services/Local.h"
#include "services/SoundManager.h"
#include "ui/DUIToggle.h"
#include "ui/UiBinder.h"

namespace scene::screen_kit {

using glm::vec2;
using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::UiAlignment;

// The look: flat cards and buttons in strong colours, white text.
inline constexpr Color PRIMARY{0.98f, 0.42f, 0.30f, 1.0f};
inline constexpr Color SECONDARY{0.20f, 0.58f, 0.95f, 1.0f};
inline constexpr Color GOOD{0.26f, 0.74f, 0.42f, 1.0f};
inline constexpr Color MUTED{0.20f, 0.22f, 0.30f, 0.92f};
inline constexpr Color CARD{0.09f, 0.10f, 0.15f, 0.94f};
inline constexpr Color DIM{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color GOLD{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr Color HEART{0.93f, 0.20f, 0.32f, 1.0f};
inline constexpr Color TEXT = Color::WHITE;
inline constexpr Color SHADE{1.0f, 1.0f, 1.0f, 0.75f};
inline constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
// The smallest text size on the canvas: 11 CSS px on a 360 x 640 phone, the smallest screen served.
inline constexpr float MIN_FONT = 22.0f;
// The caption of a switched-off button.
inline constexpr float DISABLED_TEXT_ALPHA = 0.5f;

inline const vec2 CENTER{0.5f, 0.5f};
inline const vec2 TOP{0.5f, 1.0f};
inline const vec2 BOTTOM{0.5f, 0.0f};
inline const vec2 TOP_LEFT{0.0f, 1.0f};
inline const vec2 TOP_RIGHT{1.0f, 1.0f};

// What every press of a button or switch gives: the tap sound and a light haptic tick.
inline void TapFeedback() {
    if (SoundManager* sound = Game::sound()) sound->Play(sound->buttonTap, 1.0f);
    Game::HapticLight();
}

struct Kit {
    platform::Scene& scene;
    Local& local;
    UiBinder& binder;
    ScreensSetup& out;
    // Where texts over the 3D scene take their colour and outline; null: a soft shadow instead.
    HudInk* ink = nullptr;
    // Shakes a switched-off button that is pressed and says why; null: such presses do nothing.
    RefusalFeedback* refusal = nullptr;
    // Every element made, in order, so a piece just built can be given its landscape place (Land).
    std::vector<Node*> made{};

    // ---- the landscape arrangement (a 1280 x 720 reference) ----
    std::size_t Mark() const { return made.size(); }
    // On a landscape screen the pieces made since `mark` stand at `anchor`: the last one made (a label
    // after its shadow, a button) at `pos`, the others keeping their offset from it; a non-zero
    // `size` is theirs there. Only the outermost pieces move; what they hold follows.
    void Land(std::size_t mark, vec2 anchor, vec2 pos, vec2 size = vec2(0.0f)) {
        if (mark >= made.size()) return;
        auto outermost = [&](Node* n) {
            for (std::size_t i = mark; i < made.size(); ++i)
                if (made[i] != n && n->IsChildOf(made[i])) return false;
            return true;
        };
        RectTransform* last = nullptr;
        for (std::size_t i = made.size(); i-- > mark && !last;)
            if (outermost(made[i])) last = made[i]->GetComponent<RectTransform>();
        if (!last) return;
        const vec2 shift = pos - last->anchoredPosition;
        for (std::size_t i = mark; i < made.size(); ++i) {
            if (!outermost(made[i])) continue;
            auto* r = made[i]->GetComponent<RectTransform>();
            RectTransform::Placement p = r->placement();
            p.anchorMin = p.anchorMax = anchor;
            p.anchoredPosition += shift;
            if (size.x > 0.0f && size.y > 0.0f) p.sizeDelta = size;
            r->SetLandscapePlacement(p);
        }
    }
    // One element, on a landscape screen.
    void Land(Node* n, vec2 anchor, vec2 pos, vec2 size = vec2(0.0f)) {
        auto* r = n ? n->GetComponent<RectTransform>() : nullptr;
        if (!r) return;
        RectTransform::Placement p = r->placement();
        p.anchorMin = p.anchorMax = anchor;
        p.anchoredPosition = pos;
        if (size.x > 0.0f && size.y > 0.0f) p.sizeDelta = size;
        r->SetLandscapePlacement(p);
    }

    Node* Rect(Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size, vec2 pivot = {0.5f, 0.5f}) {
        Node* n = scene.CreateNode(name, parent);
        made.push_back(n);
        auto* r = n->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return n;
    }
    Node* Stretch(Node* parent, const char* name) {
        Node* n = scene.CreateNode(name, parent);
        made.push_back(n);
        n->AddComponent<RectTransform>()->StretchToParent();
        return n;
    }
    platform::UiImageView* Fill(Node* n, const Color& c, bool catches = false) {
        auto* img = n->AddComponent<platform::UiImageView>();
        img->color = c;
        img->raycastTarget = catches;
        return img;
    }
    platform::UiImageView* Image(Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size,
                                 const Color& c) {
        return Fill(Rect(parent, name, anchor, pos, size), c);
    }
    // A label; `translate` registers its text with the localization (static captions).
    platform::UiText* Label(Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size,
                            const char* text, float fontSize, UiAlignment align = UiAlignment::MiddleCenter,
                            bool translate = true) {
        Node* n = Rect(parent, name, anchor, pos, size);
        auto* t = n->AddComponent<platform::UiText>(text, fontSize);
        t->SetAlignment(align);
        t->SetBestFit(true, fontSize * 0.45f, fontSize);
        t->raycastTarget = false;
        t->color = TEXT;
        if (translate && *text) local.RegisterLabel(*t);
        return t;
    }
    // A label shown by a screen's text state; over the 3D scene (`shadow`) it takes the theme's interface
    // colour and an outline, so it reads on a pale path or sky as well as on a dark one.
    platform::UiText* Bound(::UiText& state, Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size,
                            float fontSize, UiAlignment align = UiAlignment::MiddleCenter,
                            bool shadow = false) {
        if (shadow && ink) {
            platform::UiText* t = Label(parent, name, anchor, pos, size, "", fontSize, align, false);
            binder.Text(state, *t);
            ink->AddText(t, fontSize);
            return t;
        }
        if (shadow) {
            platform::UiText* s = Label(parent, "Shadow", anchor, pos + ShadowOffset(fontSize), size, "",
                                        fontSize, align, false);
            s->color = SHADOW;
            binder.Text(state, *s, SHADOW.a);
        }
        platform::UiText* t = Label(parent, name, anchor, pos, size, "", fontSize, align, false);
        binder.Text(state, *t);
        return t;
    }
    // A fixed caption over the 3D scene: translated like any label, in the interface colour with an outline.
    platform::UiText* OutlinedLabel(Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size,
                                    const char* text, float fontSize) {
        platform::UiText* t = Label(parent, name, anchor, pos, size, text, fontSize);
        if (ink) ink->AddText(t, fontSize);
        return t;
    }
    static vec2 ShadowOffset(float fontSize) {
        const float d = std::max(2.0f, fontSize * 0.035f);
        return {d, -d};
    }
    // A state text that starts as a caption: translated at start-up like the static labels.
    platform::UiText* Caption(::UiText& state, const char* text, Node* parent, const char* name, vec2 anchor,
                              vec2 pos, vec2 size, float fontSize, bool shadow = true) {
        state.text = text;
        local.RegisterLabel(state);
        return Bound(state, parent, name, anchor, pos, size, fontSize, UiAlignment::MiddleCenter, shadow);
    }
    struct Btn {
        Node* node;
        platform::UiButton* button;
        platform::UiText* label;
    };
    // A toolkit button with a caption; every press plays the tap sound and a light haptic tick.
    template <class F>
    Btn Button(Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size, const Color& c,
               const char* text, float fontSize, F onClick, bool translate = true) {
        Node* n = Rect(parent, name, anchor, pos, size);
        Fill(n, c, true);
        auto* b = n->AddComponent<platform::UiButton>();
        b->onClick.AddListener(TapFeedback);
        b->onClick.AddListener(std::move(onClick));
        platform::UiText* t = Label(n, "Label", CENTER, {0.0f, 0.0f}, size - vec2(24.0f, 12.0f), text,
                                    fontSize, UiAlignment::MiddleCenter, translate);
        // A caption shrinks rather than break inside a word; a long one may take two lines.
        t->SetBestFit(true, fontSize * 0.4f, fontSize);
        return {n, b, t};
    }
    // A button of a screen's state: while the state switches it off its caption dims with it, and a press
    // shakes it (see Explain for saying why).
    template <class F>
    Btn StateButton(::UiButton& state, Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size,
                    const Color& c, const char* text, float fontSize, F onClick) {
        Btn b = Button(parent, name, anchor, pos, size, c, text, fontSize, std::move(onClick));
        binder.Button(state, *b.node, b.button);
        if (refusal) {
            RefusalFeedback* r = refusal;
            Node* n = b.node;
            b.button->onRefused.AddListener([r, n] { r->Refuse(n, nullptr); });
        }
        platform::UiText* label = b.label;
        binder.Custom([&state, label] {
            const float a = state.interactable ? 1.0f : DISABLED_TEXT_ALPHA;
            if (label->color.a != a) label->SetAlpha(a);
        });
        return b;
    }
    // A press on the switched-off button also says `reason` (English, translated when shown); `lock` adds a
    // padlock to its corner while it is off.
    void Explain(Node* button, ::UiButton& state, const char* reason, bool lock) {
        auto* b = button ? button->GetComponent<platform::UiButton>() : nullptr;
        if (!b) return;
        if (refusal) {
            RefusalFeedback* r = refusal;
            b->onRefused.AddListener([r, button, reason] { r->Refuse(button, reason); });
        }
        if (!lock) return;
        const vec2 size = button->GetComponent<RectTransform>()->sizeDelta;
        platform::UiText* padlock =
            Icon(button, "Lock", CENTER, 0.5f * size - vec2(20.0f, 20.0f), {36.0f, 36.0f}, icons::LOCK, GOLD);
        Node* lockNode = padlock->nodePtr();
        binder.Custom([&state, lockNode] {
            if (lockNode->activeSelf() == state.interactable) lockNode->SetActive(!state.interactable);
        });
    }
    // A pictogram of the icon font, `size.y` high, centred on `pos`. The font's icons fill 83% of its em and
    // sit half an em over the baseline, while a line is laid out by the text face's taller metrics: the
    // label is made larger than the icon, its size kept, and lifted so the icon is centred.
    platform::UiText* Icon(Node* parent, const char* name, vec2 anchor, vec2 pos, vec2 size,
                           const icons::Icon& icon, const Color& c) {
        const float em = size.y / icons::EM_FILL;
        platform::UiText* t =
            Label(parent, name, anchor, pos - vec2(0.0f, icons::LIFT * em),
                  {std::max(size.x, em) + 8.0f, 2.0f * em}, "", em, UiAlignment::MiddleCenter, false);
        t->SetBestFit(false, em, em);
        t->SetWrap(false);
        t->SetText(icons::Text(icon));
        t->color = c;
        return t;
    }
    // The button shows the icon instead of its caption (the caption stays for the localization, hidden).
    void IconInstead(const Btn& b, const icons::Icon& icon, float height) {
        b.label->node().SetActive(false);
        Icon(b.node, "Icon", CENTER, {0.0f, 0.0f}, {height, height}, icon, TEXT);
    }
    // The icon at the caption's left edge, a small gap before the caption, which moves over to make room.
    void IconBefore(const Btn& b, const icons::Icon& icon, float height) {
        auto* rect = b.label->node().GetComponent<RectTransform>();
        const float shift = 0.5f * (height + 8.0f);
        rect->anchoredPosition.x += shift;
        rect->sizeDelta.x -= 2.0f * shift;
        Icon(b.node, "Icon", CENTER,
             {rect->anchoredPosition.x - 0.5f * rect->sizeDelta.x - 0.5f * height - 8.0f, 0.0f},
             {height, height}, icon, TEXT);
    }
    // A two-state switch with a caption and ON / OFF under it.
    DynamicUI::DUIToggle* Toggle(::UiToggle& state, Node* parent, const char* name, vec2 anchor, vec2 pos,
                                 vec2 size, const char* caption, std::function<void(bool)> changed,
                                 bool onMeansOff = false) {
        Node* n = Rect(parent, name, anchor, pos, size);
        Fill(n, SECONDARY, true);
        auto* toggle = n->AddComponent<DynamicUI::DUIToggle>();
        const Color on = onMeansOff ? MUTED : SECONDARY;
        const Color off = onMeansOff ? SECONDARY : MUTED;
        toggle->SetColors(on, off);
        toggle->SetToggleOnClick(true);
        toggle->SetUseAnimation(true);
        toggle->SetStateImmediatedly(state.isOn);
        toggle->onClick().AddListener(TapFeedback);
        Label(n, "Caption", CENTER, {0.0f, 14.0f}, size - vec2(16.0f, 50.0f), caption, MIN_FONT);
        // Tall enough for Thai's vowels above and below at the smallest size.
        platform::UiText* onOff = Label(n, "State", CENTER, {0.0f, -30.0f}, {size.x - 16.0f, 38.0f}, "",
                                        MIN_FONT, UiAlignment::MiddleCenter, false);
        onOff->color = SHADE;
        binder.Toggle(state, *toggle, std::move(changed));
        // ON / OFF as the player reads the switch (a mute switch that is on means the sound is off).
        auto last = std::make_shared<int>(-1);
        binder.Custom([&state, onOff, last, onMeansOff] {
            // The language is part of what is shown, so a switch writes the word again.
            const int shown =
                ((state.isOn != onMeansOff) ? 1 : 0) + 2 * static_cast<int>(Local::currentLang());
            if (*last == shown) return;
            *last = shown;
            onOff->SetText(Local::Localize((shown & 1) ? "ON" : "OFF"));
        });
        return toggle;
    }
    template <class P> P* Panel(Node* parent, const char* name) {
        Node* n = Stretch(parent, name);
        return n->AddComponent<P>();
    }
};

// A dimmed backdrop that takes every touch, with a card of `size` over it.
inline Node* Card(Kit& k, Node* root, vec2 size, float y = 0.0f) {
    Node* dim = k.Stretch(root, "Dim");
    k.Fill(dim, DIM, true);
    Node* card = k.Rect(root, "Card", CENTER, {0.0f, y}, size);
    k.Fill(card, CARD, true);
    return card;
}

} // namespace scene::screen_kit
