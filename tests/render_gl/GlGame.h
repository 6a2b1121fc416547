// The whole game on the GL renderer, as the GL suites draw it: made with a fixed seed at a given size, and
// taken down in the order the renderer needs (the stage first, the game last).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "scene/GameScene.h"

namespace render_gl_test {

struct GlGame {
    std::unique_ptr<scene::GameScene> game;
    std::unique_ptr<platform::GlesRenderBackend> backend;
    std::unique_ptr<platform::Renderer> renderer;

    // False when the GL back end could not be made.
    bool StartGame(int width, int height, std::uint64_t seed = 7) {
        scene::GameSceneOptions options;
        options.seed = seed;
        game = std::make_unique<scene::GameScene>(options);
        backend = std::make_unique<platform::GlesRenderBackend>(width, height);
        if (!backend->ready()) return false;
        renderer = std::make_unique<platform::Renderer>(*backend);
        renderer->Resize(width, height);
        game->engine().SetRenderStage(renderer.get());
        return true;
    }
    void EndGame() {
        if (game) game->engine().SetRenderStage(nullptr);
        renderer.reset();
        backend.reset();
        game.reset();
        platform::Camera::main = nullptr;
    }
};

} // namespace render_gl_test
