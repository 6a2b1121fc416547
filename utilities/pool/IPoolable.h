// What a scene component offers to be pooled by InterfacePool<T> without deriving from PooledObject<T>.
#pragma once

#include "platform/scene/Node.h"

namespace HandyUtilities::PoolSystem {

class IPoolable {
public:
    virtual ~IPoolable() = default;

    virtual platform::Node* cachedTransform() const = 0;
    // Called once, when the pool creates the copy.
    virtual void Init() = 0;
    // Called when the pool hands the copy out.
    virtual void Pick() = 0;
    virtual bool IsReadyToPick() const = 0;
    // Called by the pool's Reset before the copy is hidden: get ready to be handed out anew.
    virtual void Prepare() = 0;
    virtual void SetActive(bool active) = 0;

protected:
    IPoolable() = default;
    IPoolable(const IPoolable&) = default;
    IPoolable& operator=(const IPoolable&) = default;
};

} // namespace HandyUtilities::PoolSystem
