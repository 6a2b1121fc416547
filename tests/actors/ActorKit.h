// A small scene for the path's actors: an engine at 60 frames per second and a bare segment to put them on.
#pragma once

#include <gtest/gtest.h>

#include "actors/RopeBase.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace actors_test {

class ActorTest : public ::testing::Test {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    ActorTest() { platform::SetLogQuiet(true); }
    ~ActorTest() override { platform::SetLogQuiet(false); }

    // Templates live under an inactive holder, as in the game.
    platform::Node* Holder() {
        if (!m_holder) {
            m_holder = engine.scene().CreateNode("Templates");
            m_holder->SetActive(false);
        }
        return m_holder;
    }
    RopeBase& Segment(float length) {
        platform::Scene& s = engine.scene();
        platform::Node* root = s.CreateNode("Segment");
        RopeBase::Parts parts;
        parts.in = s.CreateNode("In", root);
        parts.out = s.CreateNode("Out", root);
        parts.rope = s.CreateNode("Rope", root);
        s.CreateNode("Mesh", parts.rope)->SetLocalScale(glm::vec3(1.0f, 0.6f, 1.4f));
        parts.paintedRope = s.CreateNode("Painted", root);
        parts.linesTransform = s.CreateNode("Lines", root);
        auto* seg = root->AddComponent<RopeBase>();
        seg->SetParts(parts);
        seg->Init();
        seg->SetLength(length);
        return *seg;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(STEP);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / STEP + 0.5f)); }

    platform::Engine engine{5};

private:
    platform::Node* m_holder = nullptr;
};

} // namespace actors_test
