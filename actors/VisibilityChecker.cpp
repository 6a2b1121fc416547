// Visibility follows the renderer's per-frame report, edge by edge.
#include "actors/VisibilityChecker.h"

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

VisibilityChecker::VisibilityChecker(const VisibilityChecker& other)
    : Cloneable(other), isVisible(other.isVisible), renderer(other.renderer) {}

void VisibilityChecker::OnCloned(const platform::CloneMap& map) {
    renderer = map.Remap(renderer);
}

void VisibilityChecker::OnEnable() {
    // A hidden mesh was not drawn: its next draw is a new "became visible".
    m_lastReport = false;
    m_enabledFrame = engine().clock().frameCount();
}

void VisibilityChecker::Update() {
    if (!renderer) renderer = node().GetComponent<platform::MeshRenderer>();
    if (!renderer) return;
    if (engine().clock().frameCount() <= m_enabledFrame) return;
    const bool report = renderer->wasVisible();
    if (report == m_lastReport) return;
    m_lastReport = report;
    isVisible = report;
}
