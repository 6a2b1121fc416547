// The path's tuning file, read over the built-in values.
#include "FuzzInput.h"
#include "scene/PathTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    scene::PathTuning tuning;
    scene::ParsePathTuning(fuzz::AsText(data, size), tuning);
    return 0;
}
