// The pool manager: self-initialisation on wake and the instance pointer.
#include "utilities/pool/PoolManager.h"

#include <utility>

#include "platform/log/Log.h"

namespace HandyUtilities::PoolSystem {

// On waking, if its flag is set, a manager publishes itself through the static pointer and
// initialises its containers. A later manager's Init takes the pointer over.
PoolManager* PoolManager::m_instance = nullptr;

PoolManager::PoolManager(std::vector<SOContainer*> containers, bool initializeWhenAwake)
    : initializeOnAwake(initializeWhenAwake), pools(std::move(containers)) {}

PoolManager::~PoolManager() {
    // A manager that was already replaced must leave its successor's pointer alone.
    if (m_instance == this) m_instance = nullptr;
}

void PoolManager::Awake() {
    if (initializeOnAwake) Init();
}

void PoolManager::Init() {
    // Set before the loop, so a container's Init can already reach this manager.
    m_instance = this;
    for (std::size_t i = 0; i < pools.size(); ++i) {
        if (!pools[i]) {
            platform::LogWarning("PoolManager: container %zu is missing and was skipped", i);
            continue;
        }
        pools[i]->Init();
    }
}

} // namespace HandyUtilities::PoolSystem
