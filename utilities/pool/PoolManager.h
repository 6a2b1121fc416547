// A scene component that initialises a list of pool containers and is reachable as the one instance.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "utilities/pool/SOContainer.h"

namespace HandyUtilities::PoolSystem {

class PoolManager : public platform::Cloneable<PoolManager, platform::Behaviour> {
public:
    PoolManager() = default;
    // The containers and the flag must be known when the component wakes (on an active node: as it is
    // added), since that is when it initialises itself.
    explicit PoolManager(std::vector<SOContainer*> containers, bool initializeWhenAwake = true);
    PoolManager(const PoolManager& other) = default;
    ~PoolManager() override;

    void Awake() override;
    // Becomes the instance and initialises every container in list order.
    void Init();

    // The manager that last initialised; null when none or it was destroyed.
    static PoolManager* instance() { return m_instance; }

    bool initializeOnAwake = true;
    std::vector<SOContainer*> pools;

private:
    static PoolManager* m_instance;
};

} // namespace HandyUtilities::PoolSystem
