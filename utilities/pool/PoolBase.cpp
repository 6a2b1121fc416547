// Pool building checks and the parent node of the copies.
#include "utilities/pool/PoolBase.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace HandyUtilities::PoolSystem {

// Brackets a pool's construction: BeginBuild fixes the size and creates the parent node, CopyOf
// needs that node, and EndBuild lowers the size to the copies really made. CanPick tests that same
// size, so a failed or zero-size build hands nothing out.
bool PoolBase::BeginBuild(const platform::Node* firstTemplate, int size, const char* kind) {
    m_order = 0;
    m_size = 0;
    if (!firstTemplate) {
        platform::LogError("%s: no template to copy; the pool stays empty", kind);
        return false;
    }
    // A negative size is no failure: the parent node is still made and true is returned, with a
    // size of 0.
    if (size < 0) {
        platform::LogError("%s '%s': size %d is negative; the pool stays empty", kind,
                           firstTemplate->name().c_str(), size);
        size = 0;
    }
    m_parent = firstTemplate->scene().CreateNode(firstTemplate->name() + "_pool");
    m_size = size;
    return true;
}

platform::Node* PoolBase::CopyOf(const platform::Node& source) {
    return m_parent->scene().Instantiate(source, m_parent);
}

void PoolBase::EndBuild(int made, const char* kind) {
    if (made == m_size) return;
    platform::LogError("%s '%s': only %d of %d copies carry the pooled component; the pool keeps those", kind,
                       m_parent ? m_parent->name().c_str() : "?", made, m_size);
    // The cursor wraps on m_size, so shrinking it keeps indexes within the copies made: 7 of 10
    // gives 0 to 6.
    m_size = made;
}

bool PoolBase::CanPick(const char* what) const {
    if (m_size > 0) return true;
    platform::LogError("%s on a pool without copies ('%s'); nothing handed out", what,
                       m_parent ? m_parent->name().c_str() : "unbuilt");
    return false;
}

} // namespace HandyUtilities::PoolSystem
