// Carousel cells, selection and the run-start listener.
#include "ui/ShapeSelector.h"

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "run/Controller.h"

void ShapeSelector::Init() {
    std::vector<Shape>& shapes = Game::shapes();
    cells.assign(shapes.size(), Cell{});
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Cell& cell = cells[i];
        cell.shape = &shapes[i];
        if (const Player* tpl = shapes[i].playerTemplate()) cell.image = tpl->icon;
        cell.lockIcon = !shapes[i].unlocked;
    }
    Game::onRunStart().AddListener(this, &ShapeSelector::OnPlayPressed);
    MoveTo(Game::userData().currentShape);
}

void ShapeSelector::MoveTo(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        platform::LogWarning("ShapeSelector: no cell %d; the selection stays at %d", index, m_selectedCell);
        return;
    }
    m_selectedCell = index;
}

void ShapeSelector::UpdateCell(int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) return;
    Cell& cell = cells[index];
    if (!cell.shape || !cell.shape->unlocked) return;
    if (const Player* tpl = cell.shape->playerTemplate()) cell.image = tpl->icon;
    cell.lockIcon = false;
}

void ShapeSelector::OnPlayPressed() {
    std::vector<Shape>& shapes = Game::shapes();
    if (m_selectedCell >= 0 && m_selectedCell < static_cast<int>(shapes.size()) &&
        shapes[m_selectedCell].unlocked)
        Game::SetCurrentShape(shapes[m_selectedCell]);
    if (Controller* controller = Game::controller()) controller->Restart(0);
}
