// The game-over screen's two-column grid: whatever entries the screen hides, the shown ones fill the slots
// in reading order with no hole, upright and on a landscape screen, and a shaking entry moves only once its
// shake is over.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "scene/RefusalFeedback.h"
#include "tests/game/HubFixture.h"
#include "ui/GameOverScreen.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
// The grid's entries in reading order, as built (every one shown).
const char* const ENTRIES[] = {"Challenge", "ExtraLife", "RateUs", "Earn", "Unlock", "SkipLevel"};

class GameOverGridTest : public HubTest {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(STEP);
    }
    platform::RectTransform* Rect(const char* name) {
        platform::Node* n = hub.gameOverScreen->node().FindDeep(name);
        return n ? n->GetComponent<platform::RectTransform>() : nullptr;
    }
    // Each entry's state, in the order of ENTRIES.
    std::array<::UiButton*, 6> States() {
        GameOverScreen& o = *hub.gameOverScreen;
        return {&o.challengeButton, &o.extraLifeButton, &o.elements.rateUsButton, nullptr,
                &o.unlockButton,    &o.skipLevelButton};
    }
    void Show(const std::array<bool, 6>& shown) {
        std::array<::UiButton*, 6> states = States();
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i]) states[i]->active = shown[i];
        hub.gameOverScreen->elements.earnPanel = shown[3];
        Frames(2);
    }
    // The places of the slots, read with every entry shown.
    std::vector<glm::vec2> Slots() {
        Show({true, true, true, true, true, true});
        std::vector<glm::vec2> slots;
        for (const char* name : ENTRIES)
            slots.push_back(Rect(name)->anchoredPosition);
        return slots;
    }
};

TEST_F(GameOverGridTest, ShownEntriesFillTheSlotsInOrderWithNoHole) {
    const struct {
        const char* name;
        std::array<bool, 6> shown;
    } cases[] = {
        {"every entry", {true, true, true, true, true, true}},
        {"no extra life", {true, false, true, true, true, true}},
        {"no rate us, no skip", {true, true, false, true, true, false}},
        {"only the mode and unlock", {true, false, false, false, true, false}},
        {"no earn video", {true, true, true, false, true, true}},
    };
    Start();
    hub.gameOverScreen->Show();
    Frames(30);
    for (const bool landscape : {false, true}) {
        engine.screen().width = landscape ? 844 : 390;
        engine.screen().height = landscape ? 390 : 844;
        Frames(2);
        const std::vector<glm::vec2> slots = Slots();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (landscape ? ", landscape" : ", upright"));
            Show(c.shown);
            std::size_t next = 0;
            for (std::size_t i = 0; i < std::size(ENTRIES); ++i) {
                if (!c.shown[i]) continue;
                EXPECT_EQ(Rect(ENTRIES[i])->anchoredPosition, slots[next]) << ENTRIES[i];
                ++next;
            }
        }
    }
}

TEST_F(GameOverGridTest, AShakingEntryMovesToItsNewSlotOnlyOnceItsShakeIsOver) {
    Start();
    hub.gameOverScreen->Show();
    Frames(30);
    const std::vector<glm::vec2> slots = Slots();
    // Unlock is switched off without a locked shape to buy: a press shakes it.
    hub.gameOverScreen->unlockButton.interactable = false;
    Frames(1);
    platform::RectTransform* unlock = Rect("Unlock");
    unlock->node().GetComponent<platform::UiButton>()->Press();
    ASSERT_EQ(hub.screens.refusal->shaking(), &unlock->node());
    // Rate us goes while it shakes: unlock's slot moves up one.
    Show({true, true, false, true, true, true});
    EXPECT_EQ(unlock->anchoredPosition.y, slots[4].y) << "no move in the middle of a shake";
    Frames(static_cast<int>(scene::RefusalFeedback::SHAKE_SECONDS / STEP) + 3);
    EXPECT_EQ(unlock->anchoredPosition, slots[3]);
}

} // namespace
} // namespace hub_test
