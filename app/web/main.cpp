// The browser host: makes the session and hands its frame to the page's animation loop.
#include <emscripten/emscripten.h>

#include "app/web/WebApp.h"

namespace {

void Frame(void* app) {
    static_cast<web::WebApp*>(app)->RunFrame();
}

} // namespace

int main() {
    // The session lives as long as the page; main returns while the loop goes on.
    auto* app = new web::WebApp();
    web::SetCurrentApp(app);
    if (!app->Start()) return 1;
    emscripten_set_main_loop_arg(Frame, app, 0, false);
    return 0;
}
