// Making a shape's player copy from its template.
#include "game/Shape.h"

#include "game/SceneLink.h"
#include "platform/log/Log.h"

void Shape::Spawn(SceneLink& link) {
    Player* copy = m_template ? link.SpawnPlayer(*m_template) : nullptr;
    if (!copy) {
        platform::LogError("Shape %d: no player template; the shape cannot be played", m_index);
        return;
    }
    m_spawnedPlayer = copy;
}
