// The colour themes file.
#include "FuzzInput.h"
#include "scene/ThemeCatalog.h"

// Parses the fuzzer's bytes in place, through a view bounded by size with no terminating zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    scene::ThemeCatalog::Parse(fuzz::AsText(data, size), "fuzz/themes.json");
    return 0;
}
