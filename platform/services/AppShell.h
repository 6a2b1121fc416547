// The game as an app on the player's home screen: whether the host can put it there now, raising the
// host's own prompt for that, and whether this launch runs a newer build than the last one did.
#pragma once

namespace platform {

class AppShell {
public:
    virtual ~AppShell() = default;
    // False once installed, when already running from the home screen, or where the host offers nothing.
    virtual bool CanInstall() const { return false; }
    // Raises the host's install prompt; false when there is none to raise.
    virtual bool Install() { return false; }
    virtual bool WasUpdated() const { return false; }
};

} // namespace platform
