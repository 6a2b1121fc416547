// Recording and restoring a physics part's local pose.
#include "actors/RigidbodyPos.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

// Captures a part's local pose and kinematic flag at construction and writes them back on Restore;
// the body and its node must outlive this record, which holds bare pointers.
RigidbodyPos::RigidbodyPos(platform::Rigidbody& body)
    : m_position(body.node().localPosition()), m_euler(body.node().localEulerAngles()), m_body(&body),
      m_transform(&body.node()), m_kinematic(body.isKinematic()) {}

void RigidbodyPos::Restore() const {
    // Kinematic during both pose writes; the recorded flag returns last.
    m_body->SetKinematic(true);
    m_transform->SetLocalPosition(m_position);
    m_transform->SetLocalEulerAngles(m_euler);
    m_body->SetKinematic(m_kinematic);
}
