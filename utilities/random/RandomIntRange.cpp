// Integer range draws from the engine's random source.
#include "utilities/random/RandomIntRange.h"

#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace HandyUtilities {

// Draws from the current engine's random source, or logs and answers the minimum when there is no
// engine; the overload given a source works without one.
int RandomIntRange::Get() const {
    if (!platform::Engine::HasCurrent()) {
        platform::LogError("RandomIntRange: no engine to draw from; answering the minimum");
        return m_min;
    }
    return Get(platform::Engine::Current().random());
}

int RandomIntRange::Get(platform::Random& random) const {
    return random.Range(m_min, m_max);
}

} // namespace HandyUtilities
