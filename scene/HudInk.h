// The ink of the texts drawn over the run: the theme's interface colour, each text ringed by an outline
// of the opposite lightness, so it reads on any path, pillar or sky that passes behind it.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiText.h"

namespace scene {

class HudInk {
public:
    // Copies of a text drawn round it, at the eight compass points.
    static constexpr int OUTLINE_COPIES = 8;
    // The copies' own alpha (they overlap, so their sum is nearly opaque).
    static constexpr float OUTLINE_ALPHA = 0.85f;

    // How far the outline reaches beyond the letters, canvas units.
    static float OutlineWidth(float fontSize);
    // The outline for a text colour: near-black round light ink, white round dark ink.
    static platform::Color OutlineFor(const platform::Color& ink);

    void AddText(platform::UiText* text) { m_texts.push_back(text); }
    void AddOutline(platform::UiText* copy) { m_outlines.push_back(copy); }
    // Recolours every text and outline when the ink changed (alpha stays the texts' own); a theme change
    // lands on the next frame. Allocates nothing.
    void Sync(const platform::Color& ink);

private:
    std::vector<platform::UiText*> m_texts;
    std::vector<platform::UiText*> m_outlines;
    platform::Color m_last{-1.0f, -1.0f, -1.0f, -1.0f};
};

} // namespace scene
