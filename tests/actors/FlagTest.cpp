// The high-score flag (parts put back together, parking, its score text, its per-frame step) and the 3D
// number's digits.
#include <ostream>
#include <string>
#include <vector>

#include "actors/HighscoreFlag.h"
#include "actors/Number3D.h"
#include "actors/Text3D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/actors/ActorKit.h"

namespace actors_test {
namespace {

using platform::Node;
using platform::Rigidbody;

// Checks two ways of showing a number: a flag made of physics bodies, and a row of mesh digits.
// The flag fixture builds a small body tree by hand; its tests call Init to record the parts,
// disturb them, then call Hide and compare each part with its record. Others run frames to watch
// the text's height scale. The digit fixture fills in template, capacity, spacing and meshes
// before Init, because Init makes the holders that Set later shows, places and gives a mesh.
class FlagTest : public ActorTest {
protected:
    // A flag with a body on itself, a kinematic pole and a loose cloth hanging under the pole, and a text.
    FlagTest() {
        platform::Scene& s = engine.scene();
        Node* root = s.CreateNode("Flag");
        // Neither x nor z is zero here, so a flag that Hide left in place, or moved in height
        // alone, cannot pass for a parked one.
        root->SetPosition(glm::vec3(4.0f, 2.0f, 7.0f));
        rootBody = root->AddComponent<Rigidbody>();
        rootBody->SetKinematic(true);
        pole = s.CreateNode("Pole", root);
        pole->SetLocalPosition(glm::vec3(0.0f, 1.5f, 0.0f));
        pole->AddComponent<Rigidbody>()->SetKinematic(true);
        cloth = s.CreateNode("Cloth", pole);
        cloth->SetLocalPosition(glm::vec3(0.5f, 1.0f, 0.0f));
        cloth->SetLocalEulerAngles(glm::vec3(10.0f, 30.0f, 0.0f));
        cloth->AddComponent<Rigidbody>();
        Node* textNode = s.CreateNode("Text", root);
        // Three different factors let the frame tests see that y alone is animated: (2, 1, 3) has
        // to become (2, 0.5, 3).
        textNode->SetLocalScale(glm::vec3(2.0f, 1.0f, 3.0f));
        text = textNode->AddComponent<Text3D>();
        flag = root->AddComponent<HighscoreFlag>();
        flag->textMesh = text;
    }

    Rigidbody* rootBody = nullptr;
    Node* pole = nullptr;
    Node* cloth = nullptr;
    Text3D* text = nullptr;
    HighscoreFlag* flag = nullptr;
};

// Three records for four nodes, since the text has no body. Each body comes after the one above it
// in the tree: flag, pole, cloth.
TEST_F(FlagTest, InitFindsTheTextAndRecordsEveryPartInSearchOrder) {
    flag->Init();
    EXPECT_EQ(flag->flagRoot, &text->node());
    EXPECT_EQ(flag->cachedTransform(), &flag->node());
    const std::vector<RigidbodyPos>& parts = flag->bodies();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].body(), rootBody);
    EXPECT_EQ(parts[1].transform(), pole);
    EXPECT_EQ(parts[2].transform(), cloth);
    EXPECT_FALSE(parts[2].kinematic());
    EXPECT_NEAR(parts[2].euler().y, 30.0f, 1e-3f);
}

TEST_F(FlagTest, HidePutsEveryPartBackAndParksTheFlag) {
    // The records are taken at this moment, so Init has to run before the parts are disturbed;
    // Hide restores what was recorded here.
    flag->Init();
    // Knocked about: the pole came loose and fell, the cloth was pinned somewhere else.
    pole->GetComponent<Rigidbody>()->SetKinematic(false);
    pole->SetLocalPosition(glm::vec3(3.0f, -1.0f, 2.0f));
    pole->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 80.0f));
    cloth->GetComponent<Rigidbody>()->SetKinematic(true);
    cloth->SetLocalPosition(glm::vec3(-2.0f, 0.0f, 0.0f));
    cloth->SetLocalEulerAngles(glm::vec3(0.0f, 200.0f, 0.0f));

    flag->Hide();
    EXPECT_EQ(flag->node().position(), glm::vec3(0.0f, HighscoreFlag::PARK_Y, 0.0f));
    for (const RigidbodyPos& part : flag->bodies()) {
        // The flag's own body is put back too, and then parked with the flag.
        if (part.transform() == &flag->node()) continue;
        EXPECT_EQ(part.transform()->localPosition(), part.position()) << part.transform()->name();
        const glm::vec3 e = part.transform()->localEulerAngles();
        // Angles get a tolerance per component because converting between Euler angles and a
        // rotation rounds. Positions need no conversion and must match exactly.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(e[k], part.euler()[k], 1e-3f) << part.transform()->name();
        EXPECT_EQ(part.body()->isKinematic(), part.kinematic()) << part.transform()->name();
    }
    // The loop compares parts with their records, so it would also pass if the records themselves
    // had changed. These two lines check the kinematic flags against what the fixture set up.
    EXPECT_TRUE(pole->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(cloth->GetComponent<Rigidbody>()->isKinematic());
}

// With no Init nothing has been recorded, so there are no parts to restore, yet the move to the
// parking place must still happen.
TEST_F(FlagTest, HideBeforeInitStillParks) {
    flag->Hide();
    EXPECT_EQ(flag->node().position(), glm::vec3(0.0f, HighscoreFlag::PARK_Y, 0.0f));
}

TEST_F(FlagTest, SetTextShowsTheScoreInDecimal) {
    const struct {
        int score;
        const char* shown;
    } cases[] = {{57, "57"}, {0, "0"}, {123456, "123456"}, {-4, "-4"}};
    // Init is not called here: SetText works from the textMesh the fixture assigned. Each score
    // has to replace the text left by the previous case.
    for (const auto& c : cases) {
        flag->SetText(c.score, 1.0f);
        EXPECT_EQ(text->text(), c.shown);
    }
}

TEST_F(FlagTest, TheFirstFramePlacesItAndThenTheHeightScaleFollowsItsCurve) {
    flag->scaleAnim =
        HandyUtilities::CurvedAnimation(platform::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 1.0f, false);
    flag->Init();
    const glm::vec3 at = flag->node().position();
    // The first frame only marks the flag as placed. The curve is already set to a constant 0.5,
    // so an unchanged scale shows that the animation has not started yet.
    Frames(1);
    EXPECT_TRUE(flag->placed());
    EXPECT_EQ(text->node().localScale(), glm::vec3(2.0f, 1.0f, 3.0f));
    // From the second frame the curve drives the height: 1 becomes 0.5, while x and z keep 2 and 3
    // and the flag itself stays where it was.
    Frames(1);
    EXPECT_EQ(text->node().localScale(), glm::vec3(2.0f, 0.5f, 3.0f));
    EXPECT_EQ(flag->node().position(), at);
}

TEST_F(FlagTest, ADroppedFlagDoesNothingPerFrame) {
    flag->scaleAnim =
        HandyUtilities::CurvedAnimation(platform::AnimationCurve::Constant(0.0f, 1.0f, 0.5f), 1.0f, false);
    flag->Init();
    // Set before any frame has run, so even the placing step of the first frame is skipped and
    // placed() stays false.
    flag->dropped = true;
    Frames(3);
    EXPECT_FALSE(flag->placed());
    EXPECT_EQ(text->node().localScale(), glm::vec3(2.0f, 1.0f, 3.0f));
}

// Pins down that both calls have no effect: the flag neither moves nor turns, dropped stays false,
// and the callback is not called, either at once or within three frames. A caller must not wait
// for it.
TEST_F(FlagTest, PlaceAndDropDoNothing) {
    flag->Init();
    const glm::vec3 at = flag->node().position();
    int called = 0;
    flag->Place(glm::vec3(9.0f, 9.0f, 9.0f), glm::vec3(0.0f, 90.0f, 0.0f), [&called] { ++called; });
    flag->Drop();
    Frames(3);
    EXPECT_EQ(flag->node().position(), at);
    EXPECT_EQ(flag->node().localEulerAngles(), glm::vec3(0.0f));
    EXPECT_FALSE(flag->dropped);
    EXPECT_EQ(called, 0);
}

TEST_F(FlagTest, AFlagWithoutATextLogsAndCarriesOn) {
    // Capturing starts before Init so that an error logged by any of the calls below is caught.
    platform::LogCapture log;
    flag->textMesh = nullptr;
    flag->Init();
    flag->SetText(3, 0.0f);
    Frames(2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no 3D text"));
    EXPECT_EQ(flag->flagRoot, nullptr);
}

// ---- the 3D number ----

class NumberTest : public ActorTest {
protected:
    // Holders made from a turned template; digit d's mesh is "d<d>", 0.4 + 0.1 d wide.
    void Build(int capacity = 20, float spacing = 1.0f) {
        platform::Scene& s = engine.scene();
        digit = s.CreateNode("Digit", Holder());
        // The turn gives InitMakesHiddenUnturnedHoldersUnderTheNumber something to detect: a
        // holder that kept the template's rotation would fail there.
        digit->SetLocalEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
        digit->AddComponent<platform::MeshRenderer>(platform::MeshKind::Custom, nullptr);
        number = s.CreateNode("Number")->AddComponent<Number3D>();
        number->digitTemplate = digit;
        number->capacity = capacity;
        number->spacing = spacing;
        // The widths all differ, from 0.4 for 0 to 1.3 for 9, so a position worked out from the
        // wrong digit gives a different x.
        for (int d = 0; d < 10; ++d)
            number->meshes[static_cast<std::size_t>(d)] = {"d" + std::to_string(d),
                                                           0.4f + 0.1f * static_cast<float>(d)};
        number->Init();
    }
    // Counts each holder's own active flag, so the result does not depend on whether its parents
    // are active.
    int Shown() const {
        int n = 0;
        for (Node* h : number->holders())
            n += h->activeSelf() ? 1 : 0;
        return n;
    }

    Node* digit = nullptr;
    Number3D* number = nullptr;
};

TEST_F(NumberTest, InitMakesHiddenUnturnedHoldersUnderTheNumber) {
    Build(5);
    ASSERT_EQ(number->holders().size(), 5u);
    for (Node* h : number->holders()) {
        EXPECT_EQ(h->parent(), &number->node());
        EXPECT_FALSE(h->activeSelf());
        EXPECT_EQ(h->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // A second Init must not add another five holders.
    number->Init();
    EXPECT_EQ(number->holders().size(), 5u);
}

// One layout case; x lists the expected local x of each digit, leading digit first.
struct Digits {
    int number;
    float spacing;
    std::vector<float> x;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Digits. Without it a failing case is not printed readably.
void PrintTo(const Digits& d, std::ostream* os) {
    *os << d.number << " spaced " << d.spacing;
}

class NumberLayoutTest : public NumberTest, public ::testing::WithParamInterface<Digits> {};

TEST_P(NumberLayoutTest, LaysEachDigitWithItsMeshAndSpacing) {
    const Digits& c = GetParam();
    Build(20, c.spacing);
    // A longer number first: its digits must not linger.
    number->Set(98765, 0.0f);
    number->Set(c.number, 3.0f);
    const std::string digits = std::to_string(c.number);
    ASSERT_EQ(Shown(), static_cast<int>(digits.size()));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        Node* h = number->holders()[i];
        EXPECT_TRUE(h->activeSelf());
        EXPECT_NEAR(h->localPosition().x, c.x[i], 1e-5f) << "digit " << i;
        EXPECT_EQ(h->localPosition().y, 0.0f);
        EXPECT_EQ(h->localPosition().z, 0.0f);
        EXPECT_EQ(h->GetComponent<platform::MeshRenderer>()->customMesh, std::string("d") + digits[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberLayoutTest,
                         ::testing::Values(Digits{0, 1.0f, {0.0f}}, Digits{7, 1.0f, {0.0f}},
                                           Digits{10, 1.0f, {0.7f, -0.05f}},
                                           Digits{123, 1.0f, {1.65f, 0.9f, 0.2f}},
                                           Digits{12, 0.5f, {0.55f, 0.3f}}));

// With three holders, 1234 has one digit too many, and -5 is refused for its sign. Both must clear
// the display and warn exactly once.
TEST_F(NumberTest, NumbersItCannotShowShowNothing) {
    Build(3);
    const int cases[] = {-5, 1234};
    for (int n : cases) {
        platform::LogCapture log;
        // Puts two digits on show first, so that a count of zero proves they were cleared. This
        // valid number must not warn, or the count below would be 2.
        number->Set(42, 0.0f);
        number->Set(n, 0.0f);
        EXPECT_EQ(Shown(), 0) << n;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << n;
    }
}

// The digit template is left unset on purpose; Init must log the error, and Set must then cope
// with an empty holder list.
TEST_F(NumberTest, WithoutATemplateThereAreNoHolders) {
    platform::LogCapture log;
    number = engine.scene().CreateNode("Number")->AddComponent<Number3D>();
    number->Init();
    number->Set(5, 0.0f);
    EXPECT_TRUE(number->holders().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no digit template"));
}

} // namespace
} // namespace actors_test
