// Reading, saving and applying the calm-motion choice.
#include "game/MotionSettings.h"

#include "platform/log/Log.h"
#include "platform/render/GlitchEffect.h"
#include "platform/storage/KeyValueStore.h"

void MotionSettings::Load(platform::KeyValueStore& store, bool systemPrefersReduced) {
    // The pointer is kept for SetReduceMotion, so the store must stay alive until Detach.
    s_store = &store;
    if (!store.HasKey(KEY)) {
        s_reduce = systemPrefersReduced;
        // Saving "off" as well makes the key exist, so later starts no longer follow the system's
        // preference.
        store.SetInt(KEY, s_reduce ? 1 : 0);
        if (!store.Save()) platform::LogWarning("MotionSettings: the first choice could not be saved yet");
        if (s_reduce) platform::Log("MotionSettings: the system asks for reduced motion; calm motion is on");
    } else {
        const int saved = store.GetInt(KEY, 0);
        if (saved != 0 && saved != 1)
            platform::LogWarning("MotionSettings: \"%s\" holds %d, not 0 or 1; calm motion is off", KEY,
                                 saved);
        // Only 1 turns calm motion on; a 2 counts as off and stays stored until the next
        // SetReduceMotion.
        s_reduce = saved == 1;
    }
    Apply();
}

void MotionSettings::SetReduceMotion(bool on) {
    s_reduce = on;
    Apply();
    if (!s_store) {
        platform::LogWarning("MotionSettings: no store; the calm-motion choice lasts this session only");
        return;
    }
    s_store->SetInt(KEY, on ? 1 : 0);
    if (!s_store->Save()) platform::LogError("MotionSettings: the calm-motion choice could not be saved");
}

void MotionSettings::Attach(platform::GlitchEffect* glitch) {
    s_glitch = glitch;
    // Load applies the choice too, so the two may come in either order.
    Apply();
}

void MotionSettings::Detach() {
    s_store = nullptr;
    s_glitch = nullptr;
    // Apply is not called, so the effect keeps its last setting.
    s_reduce = false;
}

void MotionSettings::Apply() {
    if (s_glitch) s_glitch->plainFade = s_reduce;
}
