// The desktop host: parses the options, opens the window and runs the game until it closes.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "./quillfen play: %s (./quillfen help play lists every option)\n",
                     error.c_str());
        return desktop::EXIT_USAGE;
    }
    if (options.help) {
        std::fputs(desktop::DesktopUsage(), stdout);
        return desktop::EXIT_OK;
    }
    // The terminal shows warnings and errors; the log file in the data folder has every line.
    platform::SetTerminalLevelFromEnvironment(options.verbose);
    desktop::DesktopApp app(options, launched);
    if (const int status = app.Start(); status != desktop::EXIT_OK) return status;
    return app.Run();
}
