// The player shapes file.
#include "FuzzInput.h"
#include "scene/ShapeCatalog.h"

// Parses arbitrary bytes as shapes and ignores the result, so only a crash or hang fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    scene::ShapeCatalog::Parse(fuzz::AsText(data, size), "fuzz/shapes.json");
    return 0;
}
