// The rectangle of an interface element, placed in its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), an anchored position (pivot from the anchors' reference point)
// and a size delta (size beyond the anchors' span). Canvas units, y up. The node's local scale scales the
// element around its pivot; node positions and rotations are not used by the interface.
//
// Point anchors (anchorMin == anchorMax): the size is sizeDelta and anchoredPosition moves the pivot
// from that anchor. Stretched anchors: the rect spans the anchors plus sizeDelta.
//
// An element may keep a second placement for a landscape screen; the canvas swaps it in when the screen
// turns (ShowLandscape), so a screen is built once and follows a phone turned or a window resized.
#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/CanvasRect.h"

namespace platform {

class UiGraphic;
class UiGroupAlpha;
class UiGridLayout;
class UiSelectable;

class RectTransform : public Cloneable<RectTransform, Component> {
public:
    // Where an element sits on the canvas: its pivot, its scale (canvas units per local unit) and its rect
    // around the pivot in local units.
    struct Frame {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        CanvasRect local;

        CanvasRect world() const { return CanvasRect::FromCorners(ToCanvas(local.min), ToCanvas(local.max)); }
        glm::vec2 ToCanvas(glm::vec2 p) const { return origin + scale * p; }
        glm::vec2 ToLocal(glm::vec2 p) const;
    };

    // The components of the same node that the canvas draws and lays out with.
    struct Parts {
        UiGraphic* graphic = nullptr;
        UiGroupAlpha* group = nullptr;
        UiGridLayout* layout = nullptr;
        UiSelectable* selectable = nullptr;
    };

    // Anchors, pivot, position and size: everything that places the element in its parent.
    struct Placement {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 anchoredPosition{0.0f};
        glm::vec2 sizeDelta{100.0f};
    };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    // Anchors at the parent's corners with no margin: the element covers its parent.
    void StretchToParent();
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // The size with the current anchors (sizeDelta is adjusted).
    void SetSize(glm::vec2 size);
    glm::vec2 localScale() const;
    void SetLocalScale(glm::vec2 scale);

    // The parent element's rect transform (the nearest ancestor that has one), or null.
    RectTransform* parentRect() const;
    Frame ComputeFrame(const Frame& parent) const;
    // Computed now through the parents, so it reflects changes made earlier in this frame.
    Frame frame() const;
    // The rect around the pivot in local units (Unity's rect).
    CanvasRect rect() const { return frame().local; }
    glm::vec2 size() const { return rect().size(); }
    CanvasRect worldRect() const { return frame().world(); }
    // The pivot on the canvas.
    glm::vec2 position() const { return frame().origin; }
    void SetPosition(glm::vec2 canvasPoint);
    // The pivot from the parent's pivot, in the parent's units.
    glm::vec2 localPosition() const;
    void SetLocalPosition(glm::vec2 p);

    Placement placement() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void SetPlacement(const Placement& p);
    // Where the element sits on a landscape screen; the current placement is kept for portrait. Given
    // while landscape is shown, it takes effect at once.
    void SetLandscapePlacement(const Placement& p);
    bool hasLandscapePlacement() const { return m_hasLandscape; }
    // Swaps the other orientation's placement in (an element with one placement stays as it is). What
    // was changed in the shown placement since (a moved button) is kept for when it turns back.
    void ShowLandscape(bool landscape);
    bool showsLandscape() const { return m_showsLandscape; }
    // Counts the swaps: something that moves the element around a rest place it read earlier checks it.
    int turns() const { return m_turns; }
    // The placement kept for the orientation not shown (the shown one when there is no second).
    Placement otherPlacement() const { return m_hasLandscape ? m_other : placement(); }
    void SetOtherPlacement(const Placement& p) {
        if (m_hasLandscape) m_other = p;
    }

    // The canvas sets its own rect this way; such an element ignores its anchors.
    void SetRootRect(const CanvasRect& rect);
    bool isRoot() const { return m_root; }

    // As the canvas last laid it out (this frame's drawing, last frame's touches).
    const Frame& lastFrame() const { return m_lastFrame; }
    void SetLastFrame(const Frame& f) { m_lastFrame = f; }
    const Parts& parts();

private:
    glm::vec2 PivotInParent(const Frame& parent) const;
    Frame ParentFrame() const;

    bool m_root = false;
    bool m_hasLandscape = false;
    bool m_showsLandscape = false;
    int m_turns = 0;
    // The placement of the orientation not shown.
    Placement m_other;
    CanvasRect m_rootRect;
    Frame m_lastFrame;
    Parts m_parts;
    std::size_t m_boundComponents = 0;
};

} // namespace platform
