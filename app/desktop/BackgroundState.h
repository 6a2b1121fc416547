// Whether the app counts as in the background: the window iconified, the window without focus, or the
// player pressing Escape (pressed again, it comes back). The game hears only the changes.
#pragma once

namespace desktop {

class BackgroundState {
public:
    enum class Reason { Escape, Iconified, Unfocused };

    // The new state of one reason; true when the combined state changed (the caller tells the game).
    bool Set(Reason reason, bool on) {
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

    bool m_escape = false;
    bool m_iconified = false;
    bool m_unfocused = false;
};

} // namespace desktop
