// The headless host: no window; dumps laid paths and plays demo runs with the autopilot.
#include <cstdio>

#include "DumpPath.h"
#include "HeadlessOptions.h"

int main(int argc, char** argv) {
    headless::HeadlessOptions options;
    if (!headless::ParseOptions(argc, argv, options)) return 2;
    switch (options.command) {
    case headless::HeadlessOptions::Command::DumpPath:
        return headless::RunDumpPath(options);
    case headless::HeadlessOptions::Command::Demo:
        std::fprintf(stderr, "quillfen-headless: --demo is not available in this build\n");
        return 2;
    case headless::HeadlessOptions::Command::None:
        break;
    }
    return 2;
}
