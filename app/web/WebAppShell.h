// The game as an installed web app: the page (index.html) reports whether the browser offers its install
// prompt and whether this launch runs a new build; the start menu reads both every frame from here, so the
// frame never calls into the page.
#pragma once

#include "platform/services/AppShell.h"

namespace web {

class WebAppShell : public platform::AppShell {
public:
    // Asks the page to report now and on every change.
    void Attach();
    // From the page.
    void Changed(bool installable, bool updated);

    bool CanInstall() const override { return m_installable; }
    bool Install() override;
    bool WasUpdated() const override { return m_updated; }

private:
    bool m_installable = false;
    bool m_updated = false;
};

// The shell the page's reports reach; null before the host made one.
void SetCurrentAppShell(WebAppShell* shell);

} // namespace web
