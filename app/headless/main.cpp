// The headless host: no window; dumps laid paths, plays demo runs with the autopilot and checks saved data.
#include <cstdio>
#include <string>
#include <vector>

#include "CheckSave.h"
#include "Demo.h"
#include "DumpPath.h"
#include "HeadlessOptions.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    headless::HeadlessOptions options;
    std::string error;
    const char* command = headless::CommandName(args);
    if (!headless::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "./quillfen %s: %s (./quillfen help %s lists every option)\n", command,
                     error.c_str(), command);
        return 2;
    }
    if (options.help) {
        std::fputs(headless::Usage(options.command), stdout);
        return 0;
    }
    // Warnings and errors go to stderr (stdout is the run's output); the log file, where there is a data
    // folder, has every line.
    platform::SetTerminalLevelFromEnvironment(options.verbose);
    int status = 2;
    switch (options.command) {
    case headless::HeadlessOptions::Command::DumpPath:
        status = headless::RunDumpPath(options);
        break;
    case headless::HeadlessOptions::Command::Demo:
        status = headless::RunDemo(options);
        break;
    case headless::HeadlessOptions::Command::CheckSave:
        status = headless::RunCheckSave(options);
        break;
    case headless::HeadlessOptions::Command::None:
        break;
    }
    platform::CloseLogFile();
    return status;
}
