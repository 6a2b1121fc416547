// Reads a whole data file (tuning, themes, translations) into memory at start-up.
#pragma once

#include <string>

namespace platform {

// False when the file cannot be opened or read; `out` is then left empty.
bool ReadTextFile(const std::string& path, std::string& out);

} // namespace platform
