// Composes the game in start-up order: store, engine, physics, sound, hub, path, then the hub's start-up.
#include "scene/GameScene.h"

#include <cstdlib>

#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlitchEffect.h"
#include "platform/storage/FileStoreBackend.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "run/Controller.h"
#include "services/SoundBank.h"
#include "services/SoundManager.h"

namespace scene {

std::string DefaultAssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS"); env && *env) return env;
    return QF_SOURCE_ASSETS;
}

GameScene::GameScene(const GameSceneOptions& options) : m_dataDir(options.dataDir) {
    if (m_dataDir.empty()) {
        m_backend = std::make_unique<platform::MemoryStoreBackend>();
    } else {
        m_backend = std::make_unique<platform::FileStoreBackend>(m_dataDir + "/" +
                                                                 platform::FileStoreBackend::DEFAULT_FILE_NAME);
    }
    m_store = std::make_unique<platform::KeyValueStore>(*m_backend);
    m_engine = std::make_unique<platform::Engine>(options.seed);
    m_physics = std::make_unique<platform::PhysicsWorld>(*m_engine);
    m_soundBank = std::make_unique<SoundBank>(SoundBank::Build());
    m_audio = std::make_unique<platform::AudioSystem>(options.audioBackend ? options.audioBackend() : nullptr);
    m_audio->AttachTo(*m_engine);

    const std::string assets = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    m_hub = BuildHub(*m_engine, m_materials, *m_store, assets, options.services);
    m_hub.sound->audioSystem = m_audio.get();
    m_hub.sound->UseBank(*m_soundBank);
    m_path = BuildPath(*m_engine, m_materials, assets, m_hub.camera ? m_hub.camera->nodePtr() : nullptr);
    // The resurrection's glitch: the controller finds this node under its camera and switches it.
    if (m_path.camera) {
        platform::Node* glitch = m_engine->scene().CreateNode("Glitch", m_path.camera);
        glitch->AddComponent<platform::GlitchEffect>();
        glitch->SetActive(false);
    }
    m_actors = BuildActors(*m_engine, m_materials, assets,
                           {m_path.controller, m_hub.ground, m_hub.trajectory, m_hub.shapeTemplates});
    m_hub.game->SetController(m_path.controller);
    m_hub.game->Init();
}

GameScene::~GameScene() {
    // The physics world goes before the engine whose scene its colliders live in; the audio system leaves
    // the engine's stages and lets its players (on the camera) go silent before the scene goes.
    m_physics.reset();
    m_audio.reset();
    m_engine.reset();
}

void GameScene::Step(float realStep) { m_engine->RunFrame(realStep); }

} // namespace scene
