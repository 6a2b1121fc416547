// The start-up warm-up threads, each with a shared context of its own.
#include "app/desktop/ProgramWarmUp.h"

#include <functional>

#include "app/desktop/SharedGlContext.h"
#include "platform/log/Log.h"
#include "platform/render/gl/GlesWarmUp.h"

namespace desktop {

ProgramWarmUp::ProgramWarmUp(GLFWwindow* window) {
    const SharedGlContext::Share share = SharedGlContext::Of(window);
    if (!share.valid()) return;
    // Two threads: more would slow the window's own compile of the opaque world, which comes first.
    const std::function<void()> parts[] = {
        [] { platform::GlesWarmUp::DrawWorld(platform::ShaderKind::Transparent); },
        [] { platform::GlesWarmUp::DrawInterface(); },
    };
    for (const std::function<void()>& part : parts)
        m_threads.emplace_back([share, part] {
            SharedGlContext context;
            if (!context.Open(share)) {
                platform::Log("desktop: no shared GL context for start-up compiles");
                return;
            }
            part();
        });
}

void ProgramWarmUp::Join() {
    for (std::thread& t : m_threads)
        if (t.joinable()) t.join();
}

} // namespace desktop
