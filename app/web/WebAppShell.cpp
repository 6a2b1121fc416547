// The bridge to the page's install prompt and build check (index.html, quillfenPage.app).
#include "app/web/WebAppShell.h"

#include <emscripten/emscripten.h>

#include "platform/log/Log.h"

namespace web {
namespace {

// Carries install and update state from the page to the game, and the install request back. Attach
// registers the shell in this pointer and hooks a listener into the page; the listener calls the
// exported function at the bottom, which forwards to Changed. Install relies on the state last
// stored there.
WebAppShell* g_shell = nullptr;

// clang-format off
EM_JS(int, qf_app_attach, (), {
    var page = window.quillfenPage;
    if (!page || !page.app) return 0;
    var app = page.app;
    app.listener = function() {
        // The exported function takes ints, so the page's values are reduced to 1 or 0 here.
        Module["_quillfen_app_changed"](app.installable ? 1 : 0, app.updated ? 1 : 0);
    };
    app.listener();
    return 1;
});
// clang-format on

// clang-format off
EM_JS(int, qf_app_install, (), {
    var page = window.quillfenPage;
    return page && page.app && page.app.install && page.app.install() ? 1 : 0;
});
// clang-format on

} // namespace

void SetCurrentAppShell(WebAppShell* shell) {
    g_shell = shell;
}

void WebAppShell::Attach() {
    // Must come before the attach call, which runs the listener at once: with no shell set, that
    // first report would be dropped.
    SetCurrentAppShell(this);
    if (!qf_app_attach())
        platform::LogWarning("app: the page has no install or update bridge; the start menu offers neither");
}

void WebAppShell::Changed(bool installable, bool updated) {
    // Compared before the fields are overwritten, so a repeated report logs nothing.
    if (installable != m_installable)
        platform::Log("app: the install button is %s", installable ? "offered" : "withdrawn");
    if (updated && !m_updated) platform::Log("app: this launch runs a new build; the start menu says so");
    m_installable = installable;
    m_updated = updated;
}

bool WebAppShell::Install() {
    if (!m_installable) return false;
    if (!qf_app_install()) {
        platform::LogWarning("app: the browser's install prompt could not be raised");
        return false;
    }
    // The stored flag stays as it is; only the page's next report changes it.
    platform::Log("app: the browser's install prompt is up");
    return true;
}

} // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void quillfen_app_changed(int installable, int updated) {
    if (web::g_shell) web::g_shell->Changed(installable != 0, updated != 0);
}
}
