// Shared set-up of the renderer tests: an engine with a null back end, a camera at the origin looking +z,
// and builders for meshes, particles, lines and texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/null/NullRenderBackend.h"
#include "platform/scene/Node.h"

namespace render_test {

using namespace platform;

// Sets up an engine whose frames go through a Renderer into a null back end, so tests can inspect
// what was drawn without a window. Tests add materials with Mat and meshes with Mesh, call Frame
// and then read frame(). Camera::main is global, so it is saved in SetUp and put back in TearDown.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be saved before the assignment below overwrites it.
        m_previousMain = Camera::main;
        Node* n = engine.scene().CreateNode("Camera");
        camera = n->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        camera->backgroundColor = Color(0.2f, 0.6f, 0.9f, 1.0f);
        Camera::main = camera;
        engine.SetRenderStage(&renderer);
    }
    // Runs before the members are destroyed, so Camera::main stops pointing at this fixture's
    // camera while the engine still exists.
    void TearDown() override { Camera::main = m_previousMain; }

    Material* Mat(const char* name, const char* shader, Color color = Color::WHITE) {
        materials.push_back(std::make_unique<Material>(name, shader));
        materials.back()->SetColor(color);
        // The returned pointer stays valid when the vector grows, since only the owning pointers
        // move.
        return materials.back().get();
    }
    MeshRenderer* Mesh(glm::vec3 at, MeshKind kind, Material* material, glm::vec3 scale = glm::vec3(1.0f)) {
        Node* n = engine.scene().CreateNode("Mesh");
        n->SetPosition(at);
        n->SetLocalScale(scale);
        return n->AddComponent<MeshRenderer>(kind, material);
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    const FrameData& frame() const { return renderer.lastFrame(); }

    Engine engine;
    NullRenderBackend backend{720, 1280};
    // Declared after the back end because it is constructed with it.
    Renderer renderer{backend};
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<Material>> materials;

private:
    Camera* m_previousMain = nullptr;
};

} // namespace render_test
