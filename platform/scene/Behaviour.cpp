// Behaviour plumbing: enable state, routines and delayed calls through the owning engine.
#include "platform/scene/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace platform {

Behaviour::~Behaviour() = default;

// Needs an attached node: callers that may run detached must test nodePtr() first.
Engine& Behaviour::engine() const {
    return node().scene().engine();
}

// The flag is stored even when no callback runs, so a change made while detached, inactive or not
// yet awoken is silent.
void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    if (!nodePtr() || !node().activeInHierarchy() || !m_awoken) return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && nodePtr() && node().activeInHierarchy();
}

// A disabled behaviour can still start routines, since only the node's activity is tested. On
// refusal the routine is dropped and the handle is empty.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!nodePtr() || !node().activeInHierarchy()) {
        LogWarning("routine not started: '%s' is inactive", nodePtr() ? node().name().c_str() : "(detached)");
        return {};
    }
    return engine().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    engine().routines().Stop(handle);
}

// The count test also lets a detached behaviour with no routines return without reaching engine().
void Behaviour::StopAllRoutines() {
    if (m_routineCount > 0) engine().routines().StopAll(this);
}

// Unlike StartRoutine, this has no guard for a detached behaviour, so a node is required.
void Behaviour::Invoke(const char* name, float seconds, InplaceFunction<void()> action) {
    engine().invoker().Invoke(this, name, seconds, std::move(action));
}

void Behaviour::CancelInvoke(const char* name) {
    engine().invoker().CancelInvoke(this, name);
}

void Behaviour::CancelAllInvokes() {
    engine().invoker().CancelAll(this);
}

bool Behaviour::IsInvoking(const char* name) const {
    return engine().invoker().IsInvoking(this, name);
}

} // namespace platform
