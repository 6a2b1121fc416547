// The system's locale text (LANG and its kin, or the browser's language).
#include "FuzzInput.h"
#include "services/SystemLocale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    SystemLocale::Parse(fuzz::AsText(data, size));
    return 0;
}
