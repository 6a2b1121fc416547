// Base of a poolable scene component; T is the derived class itself (a Coin is a PooledObject<Coin>).
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace HandyUtilities::PoolSystem {

// Derive through platform::Cloneable<Coin, PooledObject<Coin>> so pools can copy the template.
template <class T> class PooledObject : public platform::Behaviour {
public:
    PooledObject() = default;
    ~PooledObject() override = default;

    // The copy as its own type; derived classes return themselves.
    virtual T* Object() = 0;
    // Whether the copy is on screen; derived classes that can tell answer it.
    virtual bool isVisible() const { return true; }
    // Called once, when the pool creates the copy.
    virtual void Init() { m_transform = nodePtr(); }
    // Called when the pool hands the copy out.
    virtual void Pick() { SetActive(true); }
    virtual bool IsReadyToPick() const { return !m_isActive; }
    // Called by the pool's Reset.
    virtual void ResetObject() { SetActive(false); }

    // Shows or hides the copy; the flag is set first so enable handlers already see it.
    void SetActive(bool active) {
        m_isActive = active;
        if (platform::Node* n = nodePtr()) n->SetActive(active);
    }
    platform::Node* cachedTransform() const { return m_transform; }
    // In use (shown).
    bool isActive() const { return m_isActive; }

protected:
    // A copy caches its own node in Init, never the template's.
    PooledObject(const PooledObject& other) : platform::Behaviour(other), m_isActive(other.m_isActive) {}

private:
    platform::Node* m_transform = nullptr;
    bool m_isActive = true;
};

} // namespace HandyUtilities::PoolSystem
