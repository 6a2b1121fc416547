// A contact shadow lies flat on the path under its caster, smaller as the caster rises, gone once it falls.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/ContactShadow.h"
#include "platform/render/MeshRenderer.h"
#include "tests/actors/ActorKit.h"

namespace actors_test {
namespace {

class ContactShadowTest : public ActorTest {
protected:
    void SetUp() override {
        caster = engine.scene().CreateNode("Caster");
        platform::Node* n = engine.scene().CreateNode("ContactShadow", caster);
        shadow = n->AddComponent<ContactShadow>();
        shadow->renderer = n->AddComponent<platform::MeshRenderer>(platform::MeshKind::Quad, nullptr);
        shadow->size = glm::vec3(2.0f, 1.0f, 1.2f);
        shadow->restHeight = 0.5f;
        shadow->fadeHeight = 2.5f;
    }

    platform::Node* caster = nullptr;
    ContactShadow* shadow = nullptr;
};

TEST_F(ContactShadowTest, StaysOnThePathUnderItsCasterAndFadesAway) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float yaw;
        float scale;
        bool shown;
        // Its length along the caster's heading, when shown.
        float length;
    };
    const Case cases[] = {
        {"resting on the path", {3.0f, 0.5f, -2.0f}, 0.0f, 1.0f, true, 2.0f},
        {"turned onto the other heading", {3.0f, 0.5f, -2.0f}, 90.0f, 1.0f, true, 2.0f},
        {"halfway up its fade", {3.0f, 1.75f, -2.0f}, 0.0f, 1.0f, true, 1.5f},
        {"shrunk as it dies", {3.0f, 0.5f, -2.0f}, 0.0f, 0.3f, true, 2.0f},
        {"fallen off the path", {3.0f, -0.5f, -2.0f}, 0.0f, 1.0f, false, 0.0f},
        {"far above it", {3.0f, 4.0f, -2.0f}, 0.0f, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        caster->SetPosition(c.at);
        caster->SetEulerAngles({20.0f, c.yaw, 0.0f});
        caster->SetLocalScale(glm::vec3(c.scale));
        Frames(1);
        EXPECT_EQ(shadow->renderer->visible, c.shown);
        if (!c.shown) continue;
        const platform::Node& n = shadow->node();
        EXPECT_NEAR(n.position().x, c.at.x, 1e-4f);
        EXPECT_NEAR(n.position().y, ContactShadow::LIFT, 1e-4f);
        EXPECT_NEAR(n.position().z, c.at.z, 1e-4f);
        // Flat: the quad's face looks straight up or down whatever the caster's tilt.
        EXPECT_NEAR(std::abs(glm::dot(n.forward(), glm::vec3(0.0f, 1.0f, 0.0f))), 1.0f, 1e-4f);
        // Long along the caster's heading (its own x), the path's way.
        const glm::vec3 heading = glm::normalize(glm::vec3(caster->right().x, 0.0f, caster->right().z));
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(n.right()), heading)), 1.0f, 1e-4f);
        EXPECT_NEAR(n.lossyScale().x, c.length, 1e-3f);
    }
}

} // namespace
} // namespace actors_test
