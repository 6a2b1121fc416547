// The actors' tuning file, read over the built-in values.
#include "FuzzInput.h"
#include "scene/ActorsTuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    scene::ActorsTuning tuning;
    scene::ParseActorsTuning(fuzz::AsText(data, size), tuning);
    return 0;
}
