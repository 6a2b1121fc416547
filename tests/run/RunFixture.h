// A started run controller on the shipped path set-up, with a bare hub over a memory store and a player whose
// half-size is 1 on every axis.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "run/Controller.h"
#include "scene/GameMaterials.h"
#include "scene/PathTemplates.h"

namespace run_test {

inline std::string AssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLogQuiet(true); }
    void TearDown() override {
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    // Builds everything and starts the controller in the given mode (the intro dismissed).
    void Start(bool endless = false, int savedLevel = 1, std::uint64_t seed = 7) {
        // A test may start over: the old scene goes first, with the camera it made.
        engine.reset();
        platform::Camera::main = nullptr;
        engine = std::make_unique<platform::Engine>(seed);
        store = std::make_unique<platform::KeyValueStore>(std::make_unique<platform::MemoryStoreBackend>());
        hub = engine->scene().CreateNode("Hub")->AddComponent<Game>();
        hub->SetStore(store.get());
        path = scene::BuildPath(*engine, materials, AssetsDir());
        hub->Init();
        Game::userData().endlessMode = endless;
        Game::userData().currentLevel = savedLevel;
        controller = path.controller;
        player = MakePlayer();
        controller->settings.player = player;
        controller->intro.isShowingIntro = false;
        controller->Init();
    }

    Player* MakePlayer() {
        platform::Node* n = engine->scene().CreateNode("Player");
        n->SetTag("Player");
        n->AddComponent<platform::Rigidbody>()->SetKinematic(true);
        n->AddComponent<platform::BoxCollider>(glm::vec3(2.0f));
        auto* p = n->AddComponent<Player>();
        p->Init(controller);
        return p;
    }

    RopeBase& Seg(int i) const { return *controller->state.ropePool[static_cast<std::size_t>(i)]; }
    const PathChunk& Chunk(int i) const {
        return controller->state.currentLevel.paths[static_cast<std::size_t>(i)];
    }
    // What a successful turn does to the path and the score.
    void Turn() {
        controller->ExtendOnTurn();
        Game::SetScore(Game::score() + (Game::userData().endlessMode ? 1 : -1));
    }

    scene::GameMaterials materials;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::KeyValueStore> store;
    Game* hub = nullptr;
    scene::PathSetup path;
    Controller* controller = nullptr;
    Player* player = nullptr;
};

} // namespace run_test
