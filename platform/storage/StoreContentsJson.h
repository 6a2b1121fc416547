// The stored form of the key-value store's contents: {"strings":{...},"ints":{...}} as JSON text.
#pragma once

#include "platform/storage/StoreBackend.h"

#include <string>
#include <string_view>

namespace platform {

std::string StoreContentsToText(const StoreContents& contents);

// Text that is not this form (not JSON, nested too deep, another top level, "strings" or "ints" not
// objects) fails with *reason set and `out` untouched, so such a file is never half-read and then
// overwritten. Within the form, one bad member (a number beyond 32 bits, text where an integer belongs) is
// left out alone with an error line naming its key; bytes that are not UTF-8 read as U+FFFD, also named.
bool StoreContentsFromText(std::string_view text, StoreContents& out, std::string* reason = nullptr);

} // namespace platform
