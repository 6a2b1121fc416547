// Carousel cells, the drag with momentum and snapping, unlocking and the run-start listener.
#include "ui/ShapeSelector.h"

#include <algorithm>
#include <cmath>

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "run/Controller.h"
#include "ui/GameOverScreen.h"
#include "ui/UIManager.h"

namespace {

// The clamp on `t` keeps a long frame from overshooting: a 0.1 s frame at rate 15 gives t = 1.5,
// which lands on `b` instead of passing it.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// One inch of finger travel moves the strip this many canvas units.
constexpr float UNITS_PER_INCH = 100.0f;

} // namespace

void ShapeSelector::Init() {
    std::vector<Shape>& shapes = Game::shapes();
    // The cells come first because containerWidth() counts them; with none, the width would be 0.
    cells.assign(shapes.size(), Cell{});
    const float width = containerWidth();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Cell& cell = cells[i];
        // A pointer into Game's vector, so the cells must be built again if that vector ever
        // reallocates.
        cell.shape = &shapes[i];
        if (const Player* tpl = shapes[i].playerTemplate()) cell.image = tpl->icon;
        cell.lockIcon = !shapes[i].unlocked;
        // Centres are spread evenly around the container's middle: three shapes at 150 + 30 give a
        // width of 540 and centres at -180, 0 and 180.
        cell.localX = -width / 2.0f + (static_cast<float>(i) + 0.5f) * (cellWidth + spacing);
    }
    Game::onRunStart().AddListener(this, &ShapeSelector::OnPlayPressed);
    MoveTo(Game::userData().currentShape);
}

void ShapeSelector::MoveTo(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        platform::LogWarning("ShapeSelector: no cell %d; the selection stays at %d", index, m_selectedCell);
        return;
    }
    // The view's centre is 0, so shifting the strip by minus the cell's centre brings that cell to
    // the middle.
    containerX = -cells[static_cast<std::size_t>(index)].localX;
    m_selectedCell = index;
}

void ShapeSelector::UpdateCell(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    Cell& cell = cells[index];
    if (!cell.shape || !cell.shape->unlocked) return;
    if (const Player* tpl = cell.shape->playerTemplate()) cell.image = tpl->icon;
    cell.lockIcon = false;
}

// A locked selection is skipped, so the current shape stays as it was, and the run is laid out
// again either way.
void ShapeSelector::OnPlayPressed() {
    std::vector<Shape>& shapes = Game::shapes();
    if (m_selectedCell >= 0 && m_selectedCell < static_cast<int>(shapes.size()) &&
        shapes[m_selectedCell].unlocked)
        Game::SetCurrentShape(shapes[m_selectedCell]);
    if (Controller* controller = Game::controller()) controller->Restart(0);
}

void ShapeSelector::OnUnlockPressed() {
    // A shape already owned is not paid for again.
    if (m_selectedCell >= 0 && m_selectedCell < static_cast<int>(cells.size()) &&
        cells[m_selectedCell].shape && cells[m_selectedCell].shape->unlocked)
        return;
    Shape* unlocked = Game::UnlockShape(m_selectedCell);
    if (!unlocked) return;
    if (UIManager* director = Game::UI(); director && director->gameOverScreen)
        director->gameOverScreen->unlockButton.active = false;
    m_selectedCell = unlocked->index();
    // Keeps Step from replacing this selection with the nearest cell while the strip still coasts.
    forceNavigate = true;
}

float ShapeSelector::ClampContainerMovement(float x) const {
    // The strip may pass an end cell's centre by half a spacing: three default cells allow ±195,
    // while the outer ones centre at ±180.
    const float limit = std::max(0.0f, containerWidth() / 2.0f - cellWidth / 2.0f);
    return std::clamp(x, -limit, limit);
}

void ShapeSelector::PressAt(float screenX) {
    dragging = true;
    pressedPos = containerX;
    pressedMouse = screenX;
    // Without this, the first dragged frame would measure from the previous touch's position and
    // make the strip jump.
    m_pointerX = screenX;
}

void ShapeSelector::OnPointerDown(const platform::UiPointerEvent& e) {
    PressAt(e.screenPosition.x);
}

void ShapeSelector::OnPointerUp(const platform::UiPointerEvent&) {
    // Only a flag: the next Step ends the drag and clears it, so a press and release between two
    // frames leaves no drag behind.
    m_released = true;
}

void ShapeSelector::Update() {
    Step(engine().clock().deltaTime(), false, m_pointerX, engine().screen().dpi);
}

void ShapeSelector::Step(float deltaTime, bool released, float pointerX, float dpi) {
    if (cells.empty()) return;
    if (released || m_released) dragging = false;
    m_released = false;
    const float x0 = containerX;
    float x;
    if (dragging) {
        // Measured from the press point, so rounding does not build up over frames: 48 pixels at
        // 96 dpi move the strip 50 units. An unknown dpi counts as 96.
        x = pressedPos + (pointerX - pressedMouse) * UNITS_PER_INCH / (dpi > 0.0f ? dpi : 96.0f);
        // Velocity is in canvas units per frame, not per second.
        scrollVelocity = x - x0;
    } else {
        scrollVelocity = Lerp(scrollVelocity, 0.0f, deltaTime * 5.0f);
        x = x0 + scrollVelocity * 0.5f;
    }
    containerX = ClampContainerMovement(x);

    // The selection follows the centre during a drag or a coast, but a forced glide keeps its
    // target until a drag picks another cell.
    if (dragging || (std::fabs(scrollVelocity) > 0.1f && !forceNavigate)) {
        int nearest = 0;
        float best = std::fabs(containerX + cells[0].localX);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const float d = std::fabs(containerX + cells[i].localX);
            if (d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        if (nearest != m_selectedCell) {
            m_selectedCell = nearest;
            forceNavigate = false;
        }
    }
    // Snapping waits until the coast has slowed; between 0.1 and 1.5 the selection can still
    // change while the strip is pulled in.
    if (!dragging && std::fabs(scrollVelocity) < 1.5f) {
        const float target = -cells[static_cast<std::size_t>(m_selectedCell)].localX;
        const float next = Lerp(x, target, deltaTime * 15.0f);
        if (forceNavigate && std::fabs(next - containerX) < 1.0f) forceNavigate = false;
        containerX = ClampContainerMovement(next);
    }
}
