// The ink of the texts drawn over the run: the theme's interface colour, each text ringed by an outline
// of the opposite lightness, so it reads on any path, pillar or sky that passes behind it.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiText.h"

namespace scene {

class HudInk {
public:
    // The outline is the text laid eight times round itself, at the compass points, each copy at this alpha
    // (they overlap, so their sum is nearly opaque); the renderer composes them in one pass.
    static constexpr float OUTLINE_ALPHA = 0.85f;

    // How far the outline reaches beyond the letters, canvas units.
    static float OutlineWidth(float fontSize);
    // The outline for a text colour: near-black round light ink, white round dark ink.
    static platform::Color OutlineFor(const platform::Color& ink);

    // Gives `text` its outline for its font size and keeps both in the ink.
    void AddText(platform::UiText* text, float fontSize);
    // Recolours every text and its outline when the ink changed (alpha stays the texts' own); a theme change
    // lands on the next frame. Allocates nothing.
    void Sync(const platform::Color& ink);

private:
    std::vector<platform::UiText*> m_texts;
    platform::Color m_last{-1.0f, -1.0f, -1.0f, -1.0f};
};

} // namespace scene
