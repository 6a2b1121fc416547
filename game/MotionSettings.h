// The calm-motion choice: the glitch becomes a plain fade and the camera does not shake. It is kept in the
// store beside the other settings (not in the saved record) and starts as the system's own preference.
#pragma once

namespace platform {
class GlitchEffect;
class KeyValueStore;
} // namespace platform

class MotionSettings {
public:
    static constexpr const char* KEY = "reduceMotion";

    // Reads the choice from `store`; on the first start (nothing saved yet) it takes the system's
    // preference and saves it, so the player's later choice is what counts from then on.
    static void Load(platform::KeyValueStore& store, bool systemPrefersReduced);
    static bool reduceMotion() { return s_reduce; }
    // The settings switch: applied at once, saved.
    static void SetReduceMotion(bool on);
    // The glitch effect the choice applies to.
    static void Attach(platform::GlitchEffect* glitch);
    // Forgets the store and the effect (their owner is going away); the choice falls back to off.
    static void Detach();

private:
    static void Apply();

    static inline bool s_reduce = false;
    static inline platform::KeyValueStore* s_store = nullptr;
    static inline platform::GlitchEffect* s_glitch = nullptr;
};
