// The save notice's widget: a small card at the top of the 720 x 1280 reference, between the level and the
// pause button, clear of the countdown and the path.
#include "scene/SaveNotice.h"

#include "platform/storage/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "scene/HubSetup.h"
#include "scene/ScreenKit.h"

namespace scene {

using namespace screen_kit;

SaveNotice BuildSaveNotice(platform::Scene& scene, HubSetup& hub, const platform::KeyValueStore& store,
                           const platform::Clock& clock, SaveNotice::State& state) {
    SaveNotice notice;
    if (!hub.canvas || !hub.local || !hub.screens.binder) return notice;
    Kit k{scene, *hub.local, *hub.screens.binder, hub.screens};
    Node* root = notice.root = k.Rect(hub.canvas, "SaveNotice", TOP, {0.0f, -100.0f}, {440.0f, 88.0f});
    // In landscape the score box takes the top's middle down to here.
    k.Land(root, TOP, {0.0f, -225.0f});
    k.Fill(root, CARD, false);
    platform::UiText* label = notice.label =
        k.Label(root, "Text", CENTER, {0.0f, 0.0f}, {410.0f, 76.0f}, SaveNotice::TEXT, 30.0f,
                UiAlignment::MiddleCenter, false);
    label->color = GOLD;
    // Hidden labels miss the start-up binding: it gets its language at start and at every switch.
    hub.screens.lateLabels.emplace_back(label, SaveNotice::TEXT);
    root->SetActive(false);
    k.binder.Custom([root, &store, &clock, &state] {
        const bool failing = store.failedSaves() > 0;
        if (failing && !state.reported) {
            state.reported = true;
            state.hideAt = clock.realtime() + SaveNotice::SHOW_SECONDS;
            root->SetActive(true);
        } else if (!failing && state.reported) {
            // Saving works again: the next failure is news.
            state.reported = false;
            root->SetActive(false);
        } else if (root->activeSelf() && clock.realtime() >= state.hideAt) {
            root->SetActive(false);
        }
    });
    return notice;
}

} // namespace scene
