// Copying the screens' control state onto the widgets when it differs.
#include "ui/UiBinder.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "ui/DUIToggle.h"

namespace {

// Registers pairs of plain state and widget, then carries the state over to the widgets on each
// Sync. The binding calls store raw pointers, so both sides must outlive the binder's use of them.
// Text, Image and Toggle also write their first values at once, so those appear without a fade.
// Active flags wait for the next Sync. Toggles alone also send data back, through a listener that
// writes the player's flip into the state.
void Activate(platform::Node& node, bool active) {
    if (node.activeSelf() != active) node.SetActive(active);
}

// A new alpha target: at once, or faded over the state's seconds of real time.
void ApplyAlpha(platform::UiGraphic& graphic, float& shown, float target, float seconds) {
    // `shown` holds the last target requested, not the widget's momentary alpha, so a running fade
    // isn't restarted every frame.
    if (shown == target) return;
    shown = target;
    if (seconds > 0.0f)
        graphic.CrossFadeAlpha(target, seconds);
    else
        graphic.SetAlpha(target);
}

} // namespace

void UiBinder::Text(::UiText& state, platform::UiText& label, float alphaScale) {
    label.SetText(state.text);
    label.SetAlpha(state.alpha * alphaScale);
    // The scaled alpha is remembered as already shown: state alpha 0.8 with scale 0.5 stores 0.4,
    // and Sync compares against that same product.
    m_texts.push_back({&state, &label, state.alpha * alphaScale, alphaScale});
}

void UiBinder::Image(::UiImage& state, platform::UiImageView& image) {
    image.SetColor(state.color);
    image.fillAmount = state.fillAmount;
    m_images.push_back({&state, &image, state.color.a});
}

void UiBinder::Button(::UiButton& state, platform::Node& node, platform::UiSelectable* selectable) {
    m_buttons.push_back({&state, &node, selectable});
}

void UiBinder::Toggle(::UiToggle& state, DynamicUI::DUIToggle& toggle, std::function<void(bool)> changed) {
    toggle.SetStateImmediatedly(state.isOn);
    ::UiToggle* s = &state;
    // The state is written before `changed` runs, so the callback reads the new value there and
    // the next Sync finds nothing to correct.
    toggle.onToggleChange().AddListener([s, changed = std::move(changed)](bool on) {
        s->isOn = on;
        if (changed) changed(on);
    });
    m_toggles.push_back({&state, &toggle});
}

void UiBinder::Active(const bool& state, platform::Node& node) {
    m_actives.push_back({&state, &node});
}

void UiBinder::Custom(std::function<void()> sync) {
    m_custom.push_back(std::move(sync));
}

void UiBinder::Sync() {
    for (TextBinding& b : m_texts) {
        if (b.label->text() != b.state->text) b.label->SetText(b.state->text);
        ApplyAlpha(*b.label, b.alpha, b.state->alpha * b.alphaScale, b.state->fadeSeconds);
        if (platform::Node* n = b.label->nodePtr()) Activate(*n, b.state->active);
    }
    for (ImageBinding& b : m_images) {
        const platform::Color& c = b.state->color;
        const platform::Color& shown = b.image->color;
        // Alpha is left out of this comparison and copy because ApplyAlpha below owns it; copying
        // it here would cut a fade short.
        if (shown.r != c.r || shown.g != c.g || shown.b != c.b) {
            b.image->color.r = c.r;
            b.image->color.g = c.g;
            b.image->color.b = c.b;
        }
        ApplyAlpha(*b.image, b.alpha, c.a, b.state->fadeSeconds);
        b.image->fillAmount = b.state->fillAmount;
        b.image->enabled = b.state->enabled;
        if (platform::Node* n = b.image->nodePtr()) Activate(*n, b.state->active);
    }
    for (ButtonBinding& b : m_buttons) {
        Activate(*b.node, b.state->active);
        if (b.selectable && b.selectable->interactable() != b.state->interactable)
            b.selectable->SetInteractable(b.state->interactable);
    }
    for (ToggleBinding& b : m_toggles) {
        if (b.toggle->nodePtr()) Activate(*b.toggle->nodePtr(), b.state->active);
        // A toggle in mid-animation is left alone, so a flip isn't snapped to its end; a remaining
        // difference is settled on a later Sync.
        if (!b.toggle->isAnimating() && b.toggle->isOn() != b.state->isOn)
            b.toggle->SetStateImmediatedly(b.state->isOn);
    }
    for (ActiveBinding& b : m_actives)
        Activate(*b.node, *b.state);
    // Custom callbacks run last, so what they write overrides the bindings above for this frame.
    for (auto& sync : m_custom)
        sync();
}
