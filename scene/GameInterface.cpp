// Setting the interface up on the host's renderer, baking its text at safe moments and routing presses.
#include "scene/GameInterface.h"

#include <string>
#include <vector>

#include "game/Game.h"
#include "game/UserData.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RendererUiTarget.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiCanvas.h"
#include "run/Controller.h"
#include "scene/AdOverlay.h"
#include "scene/GameScene.h"
#include "scene/ScreensSetup.h"
#include "services/Local.h"
#include "ui/UIManager.h"

namespace scene {
namespace {

// The shade under the path's slab: a world unit deep, a third dark right under it.
constexpr float CONTACT_BAND_DEPTH = 1.0f;
constexpr float CONTACT_BAND_STRENGTH = 0.35f;

} // namespace

GameInterface::GameInterface(GameScene& game, platform::Renderer& renderer, platform::TextSystem& text)
    : m_game(game), m_renderer(renderer), m_text(text) {}

// The hosts end the game first: the canvas that draws through the target is gone by then.
GameInterface::~GameInterface() = default;

void GameInterface::Attach(const TextBake* prebaked) {
    m_canvas = m_game.hub().screens.canvas;
    if (!m_canvas) return;
    m_target = std::make_unique<platform::RendererUiTarget>(m_renderer);
    m_canvas->SetRenderTarget(m_target.get());
    m_canvas->SetTextSystem(&m_text);
    if (platform::AdPresenter* presenter = m_game.adPresenter()) {
        // A real-time stage after the canvas's own: the ads draw over everything the canvas drew.
        m_ads = std::make_unique<AdOverlay>(*presenter, *m_canvas, *m_target, &m_text);
        m_game.engine().AddRealTimeStage(m_ads.get());
    }
    const platform::Screen& screen = m_game.engine().screen();
    const TextBake now{Local::currentLang(), screen.width, screen.height};
    if (prebaked && *prebaked == now) {
        // The canvas scales to the screen as a bake would have it do.
        m_canvas->UpdateScaling(screen.width, screen.height);
        ++m_bakes;
    } else {
        BakeText();
    }
    // The game (and its Local) goes before this object in every host, so the listener never outlives it.
    if (Local* local = Local::instance())
        local->onLangSwitch.AddListener([this](Local::Language) { BakeText(); });
    if (UIManager* ui = m_game.hub().ui) {
        platform::Renderer* renderer = &m_renderer;
        ui->castShadows = [renderer](bool on) { renderer->useShadows = on; };
        renderer->useShadows = Game::userData().useShadows;
    }
    // The pillars and drips darken softly just under the path's slab, where it rests on them.
    m_renderer.contactBand = {-m_game.path().tuning.pathThickness, CONTACT_BAND_DEPTH, CONTACT_BAND_STRENGTH};
}

void GameInterface::BakeText() {
    if (!m_canvas) return;
    BakeText(m_game, m_text);
    ++m_bakes;
}

GameInterface::TextBake GameInterface::BakeText(GameScene& game, platform::TextSystem& text) {
    const platform::Screen& screen = game.engine().screen();
    const TextBake bake{Local::currentLang(), screen.width, screen.height};
    platform::UiCanvas* canvas = game.hub().screens.canvas;
    if (!canvas) return bake;
    canvas->SetTextSystem(&text);
    text.SetLanguage(Local::LanguageName(bake.language));
    canvas->UpdateScaling(screen.width, screen.height);
    std::vector<std::string> texts = InterfaceTexts(bake.language);
    // The ad card's texts when the game shows ads (Attach makes the card then).
    if (game.adPresenter())
        for (std::string& t : AdOverlay::Texts())
            texts.push_back(std::move(t));
    canvas->BakeText(texts);
    return bake;
}

void GameInterface::ScreenResized() {
    if (!m_canvas) return;
    const platform::Screen& screen = m_game.engine().screen();
    m_canvas->UpdateScaling(screen.width, screen.height);
}

void GameInterface::BeforeStep() {
    if (!m_canvas || !m_canvas->needsRebake()) return;
    const Controller& c = m_game.controller();
    if (c.active() && !c.intro.isShowingIntro && m_game.engine().clock().timeScale() != 0.0f) return;
    m_canvas->Rebake();
    ++m_bakes;
}

void GameInterface::RoutePointer(platform::InputEvent::Type type, glm::vec2 position) {
    // A press the ad layer took, and the rest of it, reach neither the interface nor the run.
    if (m_ads && !m_pointerToInterface && m_ads->HandlePointer(type, position)) return;
    if (type == platform::InputEvent::Type::PointerDown)
        m_pointerToInterface = m_canvas && m_canvas->Raycast(position) != nullptr;
    if (m_pointerToInterface)
        m_canvas->InjectPointer({type, 0, position});
    else
        m_game.engine().input().Push({type, 0, position});
    if (type == platform::InputEvent::Type::PointerUp) m_pointerToInterface = false;
}

} // namespace scene
