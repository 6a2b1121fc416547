// The small notice a player sees when the game cannot save: shown at the first failed save, not again
// while saves keep failing, and gone once a save works.
#pragma once

namespace platform {
class Clock;
class KeyValueStore;
class Node;
class Scene;
class UiText;
} // namespace platform

namespace scene {

struct HubSetup;

struct SaveNotice {
    static constexpr const char* TEXT = "Progress can't be saved";
    // Real seconds the notice stays in view: long enough to read, short enough not to sit over the run.
    static constexpr double SHOW_SECONDS = 5.0;

    // Null until built.
    platform::Node* root = nullptr;
    platform::UiText* label = nullptr;

    // Where the notice is in its life; the screens' binder moves it on once a frame.
    struct State {
        bool reported = false;
        double hideAt = 0.0;
    };
};

// Builds the notice hidden, as the canvas's last child, so it draws over the screens; it catches no touch.
// The store and the clock must outlive it; `state` too (it belongs to the caller).
SaveNotice BuildSaveNotice(platform::Scene& scene, HubSetup& hub, const platform::KeyValueStore& store,
                           const platform::Clock& clock, SaveNotice::State& state);

} // namespace scene
