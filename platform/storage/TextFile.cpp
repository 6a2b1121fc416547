// Whole-file reads for the game's data files.
#include "platform/storage/TextFile.h"

#include <fstream>
#include <sstream>

namespace platform {

bool ReadTextFile(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = text.str();
    return true;
}

} // namespace platform
