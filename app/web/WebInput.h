// The page's input through emscripten/html5.h: the first finger of a touch screen, the left mouse button and
// a few keys, handed to a listener in the engine's screen pixels. Touches stop the page's own handling, so
// the browser neither scrolls, zooms nor sends the mouse click it would make from a tap.
#pragma once

#include <glm/vec2.hpp>

#include "app/web/WebCanvas.h"
#include "platform/input/Input.h"

namespace web {

class WebInputListener {
public:
    virtual ~WebInputListener() = default;
    virtual void OnPointerDown(glm::vec2 position) = 0;
    virtual void OnPointerMove(glm::vec2 position) = 0;
    virtual void OnPointerUp(glm::vec2 position) = 0;
    virtual void OnKey(platform::Key key, bool down) = 0;
    // Inside the handler of a touch end, mouse up or key press: the moment a browser lets sound start.
    virtual void OnUserGesture() = 0;
};

class WebInput {
public:
    WebInput() = default;
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Listens on the canvas (touch, mouse down) and the window (mouse moves and ups, keys).
    void Attach(const char* canvasSelector, WebInputListener* listener);
    void Detach();
    // The layout positions are read against; the canvas's offset in the page comes with it.
    void SetLayout(const CanvasLayout& layout, double left, double top);

    // The html5 callbacks (public for the C callbacks only).
    bool TouchStart(long id, double clientX, double clientY);
    bool TouchMove(long id, double clientX, double clientY);
    bool TouchEnd(long id, double clientX, double clientY, bool canceled);
    bool MouseDown(int button, double clientX, double clientY);
    bool MouseMove(double clientX, double clientY);
    bool MouseUp(int button, double clientX, double clientY);
    bool Key(const char* code, bool down, bool repeat);

    bool fingerDown() const { return m_finger != NO_FINGER; }

private:
    static constexpr long NO_FINGER = -1;
    glm::vec2 ToScreen(double clientX, double clientY) const;

    const char* m_canvas = nullptr;
    WebInputListener* m_listener = nullptr;
    CanvasLayout m_layout;
    double m_left = 0.0;
    double m_top = 0.0;
    // The one finger that plays; others on the glass are ignored until it lifts.
    long m_finger = NO_FINGER;
    bool m_mouseDown = false;
};

} // namespace web
