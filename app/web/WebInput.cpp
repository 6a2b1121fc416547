// html5.h callbacks turned into the listener's pointer and key calls.
#include "app/web/WebInput.h"

#include <cstring>

#include <emscripten/html5.h>

namespace web {
namespace {

// `user` is the WebInput that Attach registered, passed back untyped by html5.h.
WebInput& Of(void* user) {
    return *static_cast<WebInput*>(user);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebInput& in = Of(user);
    bool used = false;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the fingers that stayed still as well; only the changed ones belong to
        // this event type.
        if (!t.isChanged) continue;
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            used |= in.TouchStart(t.identifier, t.clientX, t.clientY);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            used |= in.TouchMove(t.identifier, t.clientX, t.clientY);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            // A cancelled touch ends the press like a lift, but the flag keeps it from counting as
            // a user gesture.
            used |= in.TouchEnd(t.identifier, t.clientX, t.clientY, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
            break;
        default:
            break;
        }
    }
    // Every touch on the canvas is ours, played or ignored: the page must not turn it into a click.
    (void)used;
    return EM_TRUE;
}

// The handler's answer goes back to html5.h, where true suppresses the browser's default action
// for the event.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebInput& in = Of(user);
    const double x = static_cast<double>(e->clientX);
    const double y = static_cast<double>(e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        return in.MouseDown(e->button, x, y);
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        return in.MouseMove(x, y);
    case EMSCRIPTEN_EVENT_MOUSEUP:
        return in.MouseUp(e->button, x, y);
    default:
        break;
    }
    return EM_FALSE;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
    return Of(user).Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0);
}

// `code` is the DOM's KeyboardEvent.code, which names the physical key, so the match does not
// depend on the keyboard layout.
struct KeyName {
    const char* code;
    platform::Key key;
};
constexpr KeyName KEYS[] = {
    {"Space", platform::Key::Space},    {"Escape", platform::Key::Escape},
    {"Enter", platform::Key::Enter},    {"Backspace", platform::Key::Backspace},
    {"ArrowLeft", platform::Key::Left}, {"ArrowRight", platform::Key::Right},
    {"ArrowUp", platform::Key::Up},     {"ArrowDown", platform::Key::Down},
    {"Tab", platform::Key::Tab},        {"F1", platform::Key::F1},
    {"F2", platform::Key::F2},
};

} // namespace

// The registered callbacks hold a raw pointer to this object, so they must be gone before it is.
WebInput::~WebInput() {
    Detach();
}

// Keeps both pointers without copying: the selector text and the listener must stay valid until
// Detach. Positions map to (0, 0) until SetLayout brings a layout with a size, which WebApp::Start
// does through Relayout right after attaching.
void WebInput::Attach(const char* canvasSelector, WebInputListener* listener) {
    m_canvas = canvasSelector;
    m_listener = listener;
    emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, OnMouse);
    // Moves and the release are followed outside the canvas too, so a drag that leaves it still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    // Keys are taken from the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
}

// A null m_canvas marks the detached state, so a second call does nothing. WebApp's destructor
// relies on this: it detaches before it tears down the game, and ~WebInput detaches again later.
void WebInput::Detach() {
    if (!m_canvas) return;
    emscripten_set_touchstart_callback(m_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(m_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(m_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(m_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(m_canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    // Cleared last, since the calls above still need the selector to find the canvas.
    m_canvas = nullptr;
    m_listener = nullptr;
}

// The offset is stored, not looked up per event, so it has to be set again whenever the canvas
// moves or changes size; WebApp::Relayout does so.
void WebInput::SetLayout(const CanvasLayout& layout, double left, double top) {
    m_layout = layout;
    m_left = left;
    m_top = top;
}

// Client positions count from the viewport's top left, so the canvas offset comes off first. With
// a 450x800 CSS canvas at left 100, top 0 and 900x1600 pixels, client (325, 200) becomes (225,
// 200) on the canvas and (450, 1200) on the screen. Nothing is clamped: a drag outside the canvas
// gives positions outside the screen.
glm::vec2 WebInput::ToScreen(double clientX, double clientY) const {
    return m_layout.ToScreen(clientX - m_left, clientY - m_top);
}

// The first finger claims m_finger and holds it until its own TouchEnd; a second finger landing
// meanwhile gets false and never reaches the listener.
bool WebInput::TouchStart(long id, double clientX, double clientY) {
    if (!m_listener || m_finger != NO_FINGER) return false;
    m_finger = id;
    m_listener->OnPointerDown(ToScreen(clientX, clientY));
    return true;
}

bool WebInput::TouchMove(long id, double clientX, double clientY) {
    if (!m_listener || id != m_finger) return false;
    m_listener->OnPointerMove(ToScreen(clientX, clientY));
    return true;
}

bool WebInput::TouchEnd(long id, double clientX, double clientY, bool canceled) {
    if (!m_listener || id != m_finger) return false;
    // Released before the listener is called, so fingerDown() is already false inside OnPointerUp.
    m_finger = NO_FINGER;
    // Sent for a cancelled touch too, so that each pointer down gets its up.
    m_listener->OnPointerUp(ToScreen(clientX, clientY));
    if (!canceled) m_listener->OnUserGesture();
    return true;
}

bool WebInput::MouseDown(int button, double clientX, double clientY) {
    // A finger on the glass already plays; a mouse press then is the browser's echo of it.
    if (!m_listener || button != 0 || m_finger != NO_FINGER) return false;
    // Set only by a press on the canvas, it lets the window-wide move and release handlers ignore
    // drags that began elsewhere on the page.
    m_mouseDown = true;
    m_listener->OnPointerDown(ToScreen(clientX, clientY));
    return true;
}

// Moves without a pressed button are dropped. The answer is false even for a move that was used,
// which leaves the browser's own handling of it alone.
bool WebInput::MouseMove(double clientX, double clientY) {
    if (!m_listener || !m_mouseDown) return false;
    m_listener->OnPointerMove(ToScreen(clientX, clientY));
    return false;
}

// Ends only a press that MouseDown accepted; a release of another button during a drag leaves the
// drag running.
bool WebInput::MouseUp(int button, double clientX, double clientY) {
    if (!m_listener || button != 0 || !m_mouseDown) return false;
    m_mouseDown = false;
    m_listener->OnPointerUp(ToScreen(clientX, clientY));
    m_listener->OnUserGesture();
    return true;
}

// Looks the key up in KEYS and answers whether the browser should skip its default action. Tab, F1
// and F2 reach the listener and still answer false.
bool WebInput::Key(const char* code, bool down, bool repeat) {
    if (!m_listener || !code) return false;
    for (const KeyName& k : KEYS) {
        if (std::strcmp(code, k.code) != 0) continue;
        // A held key repeats in the browser; the game hears one press.
        if (!repeat) m_listener->OnKey(k.key, down);
        // Runs for repeats as well, which costs nothing: WebApp::OnUserGesture returns at once
        // after its first call.
        if (down) m_listener->OnUserGesture();
        // The page must not scroll on the space bar or the arrows; Tab and F-keys stay the browser's.
        return k.key != platform::Key::Tab && k.key != platform::Key::F1 && k.key != platform::Key::F2;
    }
    // Keys outside the table stay entirely with the browser, its shortcuts included.
    return false;
}

} // namespace web
