// Layer names and masks: built-ins, names the game defines, clashes and unknown names.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Layers.h"

using namespace platform;

namespace {

// Exercises the lookup between layer names and numbers, the handing out of user layers and the
// masks built from them. The table behind Layers is static and shared by the whole process, so it
// is reset both before and after a test. Without that, names defined by one test would shift the
// numbers another expects, or use up the free layers.
class LayersTest : public ::testing::Test {
protected:
    void SetUp() override { Layers::ResetToBuiltIns(); }
    void TearDown() override { Layers::ResetToBuiltIns(); }
};

TEST_F(LayersTest, BuiltInNamesAndUnknownOnes) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Obstacle"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_STREQ(Layers::LayerToName(5), "UI");
    // A free number and a number outside 0 to 31 both read as an empty string. That includes -1,
    // the answer NameToLayer gives for an unknown name.
    EXPECT_STREQ(Layers::LayerToName(20), "");
    EXPECT_STREQ(Layers::LayerToName(-1), "");
    EXPECT_STREQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, DefineHandsOutUserLayersAndReusesNames) {
    const int obstacle = Layers::Define("Obstacle");
    const int coin = Layers::Define("Coin");
    EXPECT_EQ(obstacle, Layers::FIRST_USER_LAYER);
    EXPECT_EQ(coin, Layers::FIRST_USER_LAYER + 1);
    // Asking again for a known name returns its number and takes no new layer.
    EXPECT_EQ(Layers::Define("Obstacle"), obstacle);
    EXPECT_EQ(Layers::NameToLayer("Coin"), coin);
    EXPECT_STREQ(Layers::LayerToName(obstacle), "Obstacle");
    EXPECT_EQ(Layers::Define("Ground", 20), 20);
    EXPECT_EQ(Layers::Define("Default"), 0);
}

TEST_F(LayersTest, ClashesAndExhaustionAreRefusedWithAnError) {
    LogCapture log;
    EXPECT_EQ(Layers::Define("Path", 5), -1); // "UI" holds it
    EXPECT_EQ(Layers::Define("UI", 12), -1);  // the name lives elsewhere
    EXPECT_EQ(Layers::Define("Far", 40), -1); // out of range
    EXPECT_EQ(Layers::Define(""), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    // Fills all user layers. This also shows that the four refused calls above used none up, since
    // otherwise the last rounds would get -1.
    for (int i = Layers::FIRST_USER_LAYER; i < Layers::COUNT; ++i)
        ASSERT_GE(Layers::Define(std::string("L") + std::to_string(i)), 0);
    EXPECT_EQ(Layers::Define("OneTooMany"), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(LayersTest, MasksByNameAndByNumber) {
    const int obstacle = Layers::Define("Obstacle");
    const int coin = Layers::Define("Coin");
    LogCapture log;
    // The unknown name costs a warning but does not spoil the mask, which keeps the bits of the
    // other two.
    const LayerMask mask = LayerMask::GetMask({"Obstacle", "Coin", "Nonexistent"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(mask.Contains(obstacle));
    EXPECT_TRUE(mask.Contains(coin));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_EQ(mask, LayerMask::FromLayer(obstacle) | LayerMask::FromLayer(coin));
    // 33 has no bit in the mask, so the result is empty and must not wrap round to layer 1.
    EXPECT_EQ(LayerMask::FromLayer(33).bits, 0u);
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
}

} // namespace
