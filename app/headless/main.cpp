// The headless host: no window; dumps laid paths, plays demo runs with the autopilot and checks saved data.
#include <cstdio>

#include "CheckSave.h"
#include "Demo.h"
#include "DumpPath.h"
#include "HeadlessOptions.h"

int main(int argc, char** argv) {
    headless::HeadlessOptions options;
    if (!headless::ParseOptions(argc, argv, options)) return 2;
    switch (options.command) {
    case headless::HeadlessOptions::Command::DumpPath:
        return headless::RunDumpPath(options);
    case headless::HeadlessOptions::Command::Demo:
        return headless::RunDemo(options);
    case headless::HeadlessOptions::Command::CheckSave:
        return headless::RunCheckSave(options);
    case headless::HeadlessOptions::Command::None:
        break;
    }
    return 2;
}
