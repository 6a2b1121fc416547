// `--dump-path`: lays a run's path and prints one JSON object per segment, in ring order.
#pragma once

#include "HeadlessOptions.h"

namespace headless {
int RunDumpPath(const HeadlessOptions& options);
} // namespace headless
