// `--demo`: the game played by the autopilot at fixed 60 Hz steps, restarting after each game over like a
// player pressing retry; prints a summary, or one JSON object with --json.
#pragma once

#include "HeadlessOptions.h"

namespace headless {
int RunDemo(const HeadlessOptions& options);
} // namespace headless
