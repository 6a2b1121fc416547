// Reads a data folder as the next launch would and says whether every record in it is whole.
#pragma once

#include "HeadlessOptions.h"

namespace headless {

// 0 with one "record ok" line of the saved progress; 1 with one line naming the record that is not whole.
int RunCheckSave(const HeadlessOptions& options);

} // namespace headless
