// Whether the app counts as in the background: the window iconified, the window without focus, or the
// player pressing Escape (pressed again, it comes back). The game hears only the changes, and only once the
// window has been shown and focused: a bare X server takes the focus away and gives it back at start-up,
// which is no return of the player.
#pragma once

namespace desktop {

class BackgroundState {
public:
    enum class Reason { Escape, Iconified, Unfocused };

    // The window is in front with the focus (it got the focus, or the player used it): from now on the
    // changes count, starting from the foreground.
    void Arm() {
        if (m_armed) return;
        m_armed = true;
        m_iconified = false;
        m_unfocused = false;
    }
    bool armed() const { return m_armed; }

    // The new state of one reason; true when the combined state changed (the caller tells the game).
    // Before Arm nothing is recorded.
    bool Set(Reason reason, bool on) {
        if (!m_armed) return false;
        const bool before = inBackground();
        Flag(reason) = on;
        return inBackground() != before;
    }
    // Escape flips its own reason.
    bool ToggleEscape() { return Set(Reason::Escape, !m_escape); }

    bool inBackground() const { return m_escape || m_iconified || m_unfocused; }

private:
    bool& Flag(Reason reason) {
        switch (reason) {
        case Reason::Escape:
            return m_escape;
        case Reason::Iconified:
            return m_iconified;
        case Reason::Unfocused:
            break;
        }
        return m_unfocused;
    }

    bool m_armed = false;
    bool m_escape = false;
    bool m_iconified = false;
    bool m_unfocused = false;
};

} // namespace desktop
