// The desktop figures gathered by qf_desktop_figures, read back into the budget report.
#pragma once

#include <string>

#include "budgets/Budget.h"

namespace budgets {

// Adds the figures of the JSON object in `path` (memory, start-up, frame times, draw calls) beside
// their budgets. False, after a line on stderr, when the file cannot be read.
bool AddRenderFigures(Report& report, const std::string& path);

} // namespace budgets
