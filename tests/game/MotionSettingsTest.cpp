// The calm-motion choice: taken from the system on the first start only, kept in the store beside the other
// settings, applied to the glitch effect at once.
#include <gtest/gtest.h>

#include "game/MotionSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/GlitchEffect.h"
#include "platform/scene/Node.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"

namespace {

using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;
using platform::MemoryStoreBackend;

class MotionSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { MotionSettings::Detach(); }
};

TEST_F(MotionSettingsTest, TheSystemPreferenceCountsOnTheFirstStartOnly) {
    struct Case {
        const char* what;
        // -1: nothing saved yet.
        int saved;
        bool systemPrefersReduced;
        bool on;
        int savedAfter;
        int warnings;
    };
    const Case cases[] = {
        {"first start, the system asks for calm", -1, true, true, 1, 0},
        {"first start, no preference", -1, false, false, 0, 0},
        {"switched on before, the system does not ask", 1, false, true, 1, 0},
        {"switched off before, the system asks", 0, true, false, 0, 0},
        {"a value no switch writes", 7, true, false, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        MemoryStoreBackend backend;
        KeyValueStore store(backend);
        if (c.saved >= 0) store.SetInt(MotionSettings::KEY, c.saved);
        MotionSettings::Load(store, c.systemPrefersReduced);
        EXPECT_EQ(MotionSettings::reduceMotion(), c.on);
        EXPECT_EQ(store.GetInt(MotionSettings::KEY, -1), c.savedAfter);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // The first start's value is on disk, so a later start reads it rather than the system.
        if (c.saved < 0) {
            KeyValueStore reread(backend);
            EXPECT_EQ(reread.GetInt(MotionSettings::KEY, -1), c.savedAfter);
        }
    }
}

TEST_F(MotionSettingsTest, TheSwitchSavesAndTurnsTheGlitchIntoAFade) {
    platform::Engine engine;
    platform::Node* node = engine.scene().CreateNode("Glitch");
    auto* glitch = node->AddComponent<platform::GlitchEffect>();
    MemoryStoreBackend backend;
    KeyValueStore store(backend);
    MotionSettings::Load(store, false);
    MotionSettings::Attach(glitch);
    EXPECT_FALSE(glitch->plainFade);
    for (const bool on : {true, false, true}) {
        MotionSettings::SetReduceMotion(on);
        EXPECT_EQ(glitch->plainFade, on);
        KeyValueStore reread(backend);
        EXPECT_EQ(reread.GetInt(MotionSettings::KEY, -1), on ? 1 : 0) << "saved at once";
    }
    // Nothing else in the store changes: the saved record keeps its members.
    EXPECT_FALSE(store.HasKey("userdata"));
}

} // namespace
