// The renderer's floor: the least a GLFW + OpenGL ES 3 program can be (a window, one program, a clear, one
// triangle and a swap per frame), measured in the same display as the game so memory and start-up figures
// can be taken above it.
//   qf_floor [--frames N] [--size WxH]
// As the game does, it notes the steady clock's nanoseconds at its first presented frame in the file
// QUILLFEN_FIRST_FRAME_FILE names, when set.
#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const VERTEX = R"(#version 300 es
void main() {
    vec2 p[3] = vec2[3](vec2(-0.6, -0.5), vec2(0.6, -0.5), vec2(0.0, 0.6));
    gl_Position = vec4(p[gl_VertexID], 0.0, 1.0);
}
)";

const char* const FRAGMENT = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.9, 0.5, 0.2, 1.0); }
)";

GLuint Stage(GLenum type, const char* text) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

bool WriteFirstFrame(const char* path) {
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    std::fprintf(f, "%lld\n", ns);
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    long frames = 300;
    int width = 720, height = 1280;
    const char* firstFrameFile = std::getenv("QUILLFEN_FIRST_FRAME_FILE");
    if (firstFrameFile && !*firstFrameFile) firstFrameFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            ++i;
        else {
            std::fprintf(stderr, "usage: qf_floor [--frames N] [--size WxH]\n");
            return 2;
        }
    }
    if (!glfwInit()) {
        std::fprintf(stderr, "qf_floor: no display\n");
        return 3;
    }
    // The same context the game asks for, so the driver sets up the same way.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(width, height, "qf_floor", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "qf_floor: cannot open a window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    const GLuint program = glCreateProgram();
    const GLuint vs = Stage(GL_VERTEX_SHADER, VERTEX), fs = Stage(GL_FRAGMENT_SHADER, FRAGMENT);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) std::fprintf(stderr, "qf_floor: the triangle's program did not link\n");
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    int fbWidth = width, fbHeight = height;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    glViewport(0, 0, fbWidth, fbHeight);
    bool ok = true;
    for (long f = 0; f < frames && !glfwWindowShouldClose(window); ++f) {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glfwSwapBuffers(window);
        glfwPollEvents();
        if (f == 0 && firstFrameFile && !WriteFirstFrame(firstFrameFile)) {
            std::fprintf(stderr, "qf_floor: cannot write %s\n", firstFrameFile);
            ok = false;
        }
    }
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glfwDestroyWindow(window);
    glfwTerminate();
    return ok ? 0 : 1;
}
