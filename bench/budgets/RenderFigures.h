// The render figures measured in a window by qf_render_budgets, read back into the budget report.
#pragma once

#include <string>

#include "budgets/Budget.h"

namespace budgets {

// Adds the figures of the JSON object in `path` (startup, memory, frame-time ratio, draw calls) beside
// their budgets. False, after a line on stderr, when the file cannot be read.
bool AddRenderFigures(Report& report, const std::string& path);

} // namespace budgets
