// The saved gift time's text: a text that parses names a moment whose own text parses back to it.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::int64_t seconds = 0;
    if (!UserData::ParseGiftTime(fuzz::AsText(data, size), seconds)) return 0;
    std::int64_t again = 0;
    if (!UserData::ParseGiftTime(UserData::FormatGiftTime(seconds), again) || again != seconds)
        fuzz::Fail("a gift time's own text does not read back to the same moment");
    return 0;
}
