// The game's interface on a host's renderer: the canvas drawn through it, written with the host's text
// system, its atlas baked at start-up and on a language switch (never while a run moves), and presses that
// land on an element kept from the run. The desktop and the browser hosts both set up their screens here.
//
//   scene::GameInterface ui(game, renderer, text);
//   auto baked = scene::GameInterface::BakeText(game, text);  // optional, on any thread, before Attach
//   ui.Attach(&baked);                  // once the game and the renderer are there
//   ui.ScreenResized();                 // after the engine's screen changed size
//   ui.BeforeStep();                    // once a frame, before the game steps
//   ui.RoutePointer(type, position);    // every press, move and release of the one pointer
//
// The host ends the game before this object: the canvas and the ad overlay are stages of its engine.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "services/Local.h"

namespace platform {
class Renderer;
class RendererUiTarget;
class TextSystem;
class UiCanvas;
} // namespace platform

namespace scene {

class AdOverlay;
class GameScene;

class GameInterface {
public:
    // What an atlas was baked for: the same language on a screen of the same size bakes the same atlas.
    struct TextBake {
        Local::Language language = Local::Language::en;
        int width = 0;
        int height = 0;
        bool operator==(const TextBake&) const = default;
    };

    GameInterface(GameScene& game, platform::Renderer& renderer, platform::TextSystem& text);
    ~GameInterface();
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    // The canvas draws through the renderer with the text system; the atlas is baked for the current
    // language and again after every switch; the shadows toggle drives the renderer's shadows.
    // With `prebaked` (a BakeText of this game and text system), the first bake is left out while the
    // language and the screen are still those it was made for.
    void Attach(const TextBake* prebaked = nullptr);
    // Bakes the atlas for the language and the canvas's scale now. Not for the frame path.
    void BakeText();
    // The same bake without a renderer, at the engine's screen as it is: a host may run it on another thread
    // while it makes its window, as long as nothing else touches the game meanwhile. Not for the frame path.
    static TextBake BakeText(GameScene& game, platform::TextSystem& text);
    // The screen changed size: the canvas scales to it; a scale far from the baked one wants a new bake.
    void ScreenResized();
    // A wanted bake happens here, but only while no run is moving (title, intro, a paused clock).
    void BeforeStep();
    // The ad card and banners see every press first; a press that lands on an element of the interface goes
    // to the interface alone, with the rest of it; any other press goes to the run.
    void RoutePointer(platform::InputEvent::Type type, glm::vec2 position);

    platform::UiCanvas* canvas() const { return m_canvas; }
    // Null when the game runs without ads.
    AdOverlay* adOverlay() const { return m_ads.get(); }
    // How often the atlas was baked (start-up, language switches, new scales).
    int bakes() const { return m_bakes; }

private:
    GameScene& m_game;
    platform::Renderer& m_renderer;
    platform::TextSystem& m_text;
    std::unique_ptr<platform::RendererUiTarget> m_target;
    platform::UiCanvas* m_canvas = nullptr;
    // Drawn after the canvas, as a real-time stage of the game's engine.
    std::unique_ptr<AdOverlay> m_ads;
    bool m_pointerToInterface = false;
    int m_bakes = 0;
};

} // namespace scene
