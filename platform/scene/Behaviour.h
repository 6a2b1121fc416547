// A per-frame component: Update/LateUpdate, routines, delayed calls, and contact/trigger handlers.
#pragma once

#include <type_traits>

#include "platform/base/InplaceFunction.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace platform {

class Collider;
struct Collision;
class Engine;

class Behaviour;

// Which per-frame passes a behaviour type overrides; the scene visits a behaviour only in those, so the
// many components that never update (colliders, renderers, pooled markers) cost nothing per frame.
enum UpdatePass : unsigned { PASS_UPDATE = 1u, PASS_LATE = 2u, PASS_FIXED = 4u, PASS_ALL = 7u };

class Behaviour : public Component {
public:
    template <class T> static constexpr unsigned PassesOf();

    Behaviour() = default;
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Called once, when the component first finds its node active in the hierarchy.
    virtual void Awake() {}
    // Called before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Routines stop when the node is deactivated (itself or a parent) and on StopAllRoutines.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int RunningRoutines() const { return m_routineCount; }

    // Delayed calls by name in game time; they fire whether or not the node is active.
    void Invoke(const char* name, float seconds, InplaceFunction<void()> action);
    void CancelInvoke(const char* name);
    void CancelAllInvokes();
    bool IsInvoking(const char* name) const;

    Engine& engine() const;

protected:
    Behaviour(const Behaviour& other)
        : Component(other), m_enabled(other.m_enabled), m_passes(other.m_passes) {}

    unsigned passes() const { return m_passes; }
    void SetPasses(unsigned passes) { m_passes = passes; }

private:
    friend class RoutineScheduler;
    friend class Scene;
    friend class Node;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_registered = false;
    int m_routineCount = 0;
    // Until a type is known (a behaviour made outside AddComponent), every pass.
    unsigned m_passes = PASS_ALL;
};

template <class T> constexpr unsigned Behaviour::PassesOf() {
    unsigned p = 0;
    // Start runs from the update pass, before the first Update.
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()> ||
                  !std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>)
        p |= PASS_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) p |= PASS_LATE;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) p |= PASS_FIXED;
    return p;
}

} // namespace platform
