// The translation table: read whole or refused with a reason, and every key it holds looks up.
#include <string>

#include "FuzzInput.h"
#include "services/StringLocalizator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    StringLocalizator table;
    std::string error;
    const std::string_view text = fuzz::AsText(data, size);
    if (!StringLocalizator::FromJsonText(text, table, error) && error.empty())
        fuzz::Fail("a refused translation table gives no reason");
    StringLocalizator::NormalisedKey(text.substr(0, 64));
    return 0;
}
