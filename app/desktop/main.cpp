// The desktop host: parses the options, opens the window and runs the game until it closes.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "quillfen: %s\n%s", error.c_str(), desktop::DesktopUsage());
        return desktop::EXIT_USAGE;
    }
    if (options.help) {
        std::fputs(desktop::DesktopUsage(), stdout);
        return desktop::EXIT_OK;
    }
    desktop::DesktopApp app(options, launched);
    if (const int status = app.Start(); status != desktop::EXIT_OK) return status;
    return app.Run();
}
