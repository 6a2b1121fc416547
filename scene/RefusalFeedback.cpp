// The shake of a refused control and the fading line that gives the reason.
#include "scene/RefusalFeedback.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "services/Local.h"

namespace scene {
namespace {

const std::string NOTHING;

} // namespace

void RefusalFeedback::SetView(platform::Node* view, platform::UiText* label) {
    m_view = label ? view : nullptr;
    m_label = view ? label : nullptr;
    if (m_view) m_view->SetActive(false);
}

void RefusalFeedback::Refuse(platform::Node* control, const char* englishReason) {
    // A second refusal while one shakes starts over from the control's own place.
    Settle();
    if (control) {
        if (auto* rect = control->GetComponent<platform::RectTransform>()) {
            m_control = control;
            m_turns = rect->turns();
            m_baseX = rect->anchoredPosition.x;
            m_shakeTime = 0.0f;
        }
    }
    if (m_label && englishReason) {
        // A sentence, not a caption: kept in its own case.
        m_label->SetText(Local::Localize(englishReason, false));
        m_label->SetAlpha(1.0f);
        m_view->SetActive(true);
        m_messageTime = 0.0f;
    }
}

void RefusalFeedback::Update(float seconds) {
    if (!(seconds > 0.0f)) return;
    if (m_control) {
        auto* rect = m_control->GetComponent<platform::RectTransform>();
        if (rect->turns() != m_turns) {
            // The screen turned mid-shake: the shaken place went to the other orientation, which gets its
            // rest place back; the shake goes on around this orientation's.
            platform::RectTransform::Placement other = rect->otherPlacement();
            other.anchoredPosition.x = m_baseX;
            rect->SetOtherPlacement(other);
            m_baseX = rect->anchoredPosition.x;
            m_turns = rect->turns();
        }
        m_shakeTime += seconds;
        if (m_shakeTime >= SHAKE_SECONDS) {
            Settle();
        } else {
            const float fade = 1.0f - m_shakeTime / SHAKE_SECONDS;
            m_offset = SHAKE_DISTANCE * fade * std::sin(6.2831853f * SHAKE_SWINGS_PER_SECOND * m_shakeTime);
            rect->anchoredPosition.x = m_baseX + m_offset;
        }
    }
    if (m_view && m_view->activeSelf()) {
        m_messageTime += seconds;
        // Full for most of its time, then a quick fade.
        const float left = MESSAGE_SECONDS - m_messageTime;
        if (left <= 0.0f)
            m_view->SetActive(false);
        else if (left < 0.4f)
            m_label->SetAlpha(left / 0.4f);
    }
}

const std::string& RefusalFeedback::message() const {
    return m_view && m_view->activeSelf() ? m_label->text() : NOTHING;
}

void RefusalFeedback::Settle() {
    if (m_control)
        if (auto* rect = m_control->GetComponent<platform::RectTransform>())
            rect->anchoredPosition.x = m_baseX;
    m_control = nullptr;
    m_offset = 0.0f;
}

} // namespace scene
