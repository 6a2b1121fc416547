// The parts of the window's first frame that come after its opaque world (the blended world and the
// interface), drawn once at start-up on contexts that share the window's, each on a thread of its own: on a
// first launch the driver compiles them while the window's thread compiles the opaque world, instead of one
// after another, and the window's first frame finds them done. Nothing waits for them: a part the window
// reaches first it compiles itself, as it would anyway.
#pragma once

#include <thread>
#include <vector>

struct GLFWwindow;

namespace desktop {

class ProgramWarmUp {
public:
    // Nothing is started when the window's context cannot be shared from another thread.
    explicit ProgramWarmUp(GLFWwindow* window);
    ~ProgramWarmUp() { Join(); }
    ProgramWarmUp(const ProgramWarmUp&) = delete;
    ProgramWarmUp& operator=(const ProgramWarmUp&) = delete;

    // Until every thread is done; before the window and GLFW go.
    void Join();

private:
    std::vector<std::thread> m_threads;
};

} // namespace desktop
