// Making a shape's player copy from its template.
#include "game/Shape.h"

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "run/Controller.h"

void Shape::Spawn() {
    // Returning here leaves the shape's player unset; SetCurrentShape and UnlockShape each check
    // for that.
    if (!m_template || !m_template->nodePtr()) {
        platform::LogError("Shape %d: no player template; the shape cannot be played", m_index);
        return;
    }
    platform::Node& source = m_template->node();
    // The copy is made in the template's own scene.
    platform::Node* copy = source.scene().Instantiate(source);
    copy->SetName(source.name());
    m_spawnedPlayer = copy->GetComponent<Player>();
    m_spawnedPlayer->Init(Game::controller());
    // Copies start hidden; SetCurrentShape shows the chosen one.
    copy->SetActive(false);
}
