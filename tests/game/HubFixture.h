// A hub built from the shipped assets over a memory store, with fakes for the outside world and the real
// run controller; a journal records the calls that reach the service layers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/fake/FakeGameServices.h"
#include "platform/services/fake/FakeHaptics.h"
#include "platform/services/fake/FakeNativeDialog.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeSystemBrowser.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "run/Controller.h"
#include "scene/HubSetup.h"
#include "services/AppsFlyerConfig.h"
#include "services/CallLog.h"
#include "ui/UIManager.h"

namespace hub_test {

inline std::string AssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (std::filesystem::path(__FILE__).parent_path() / "../../assets").string();
}

// The wall clock the hub reads in these tests.
inline std::int64_t g_now = 0;
inline std::int64_t TestNow() {
    return g_now;
}

// A memory store whose writes appear in the journal, so a test sees when the record was saved.
class JournalBackend : public platform::MemoryStoreBackend {
public:
    using MemoryStoreBackend::MemoryStoreBackend;
    bool Write(const platform::StoreContents& contents) override {
        CallLog::Record("Store.Write");
        return MemoryStoreBackend::Write(contents);
    }
};

class JournalGameServices : public platform::FakeGameServices {
public:
    void Authenticate(AuthCallback done) override {
        CallLog::Record("GameServices.Authenticate");
        FakeGameServices::Authenticate(std::move(done));
    }
};

class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        g_now = UserData::ToLocalSeconds(2026, 12, 22, 15, 4, 5);
        Game::SetWallClock(&TestNow);
        AppsFlyerConfig::ClearSent();
    }
    void TearDown() override {
        Game::SetWallClock(nullptr);
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    // The hub over a store that holds `stored`, wired but not started.
    void Build(platform::StoreContents stored = {}, const std::string& assets = AssetsDir()) {
        backend = std::make_unique<JournalBackend>(std::move(stored));
        store = std::make_unique<platform::KeyValueStore>(*backend);
        services.browser = &browser;
        services.dialog = &dialog;
        services.reachability = &reachability;
        services.gameServices = &gameServices;
        services.haptics = &haptics;
        hub = scene::BuildHub(engine, materials, *store, assets, services);
        controller = engine.scene().CreateNode("Controller")->AddComponent<Controller>();
        hub.game->SetController(controller);
        if (hub.ui) hub.ui->ListenToRun(*controller);
    }
    // Built and started, with the intro dismissed as a run start would.
    void Start(platform::StoreContents stored = {}) {
        Build(std::move(stored));
        hub.game->Init();
        controller->intro.isShowingIntro = false;
    }

    static platform::StoreContents WithRecord(const std::string& json) {
        return platform::StoreContents{{Game::USER_DATA_PREFS_KEY, json}};
    }
    // The record as last written to the backend.
    UserData Saved() const {
        UserData saved;
        const auto it = backend->Stored().find(Game::USER_DATA_PREFS_KEY);
        if (it != backend->Stored().end()) platform::FromJsonText(std::get<std::string>(it->second), saved);
        return saved;
    }
    int Writes() const { return backend->WriteCount(); }
    UserData& data() { return Game::userData(); }

    CallLog journal;
    platform::Engine engine{7};
    scene::GameMaterials materials;
    std::unique_ptr<JournalBackend> backend;
    std::unique_ptr<platform::KeyValueStore> store;
    platform::FakeSystemBrowser browser;
    platform::FakeNativeDialog dialog;
    platform::FakeReachability reachability;
    JournalGameServices gameServices;
    platform::FakeHaptics haptics;
    platform::PlatformServices services;
    scene::HubSetup hub;
    Controller* controller = nullptr;
};

} // namespace hub_test
