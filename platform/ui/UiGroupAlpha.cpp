// The group's real-time fade.
#include "platform/ui/UiGroupAlpha.h"

namespace platform {

// Sets the group's alpha at once when the duration is not above zero, otherwise fades from the
// current alpha, which AdvanceFade updates until the fade ends.
void UiGroupAlpha::CrossFade(float target, float seconds) {
    if (!(seconds > 0.0f)) {
        alpha = target;
        m_fade.Stop();
        return;
    }
    m_fade.Start(alpha, target, seconds);
}

void UiGroupAlpha::AdvanceFade(float realDeltaTime) {
    if (m_fade.running()) alpha = m_fade.Advance(realDeltaTime);
}

} // namespace platform
