// The stored form of the key-value store's contents: {"strings":{...},"ints":{...}} as JSON text.
#pragma once

#include "platform/storage/StoreBackend.h"

#include <string>
#include <string_view>

namespace platform {

std::string StoreContentsToText(const StoreContents& contents);

// Strict: anything not in the form above fails with *reason set and `out` untouched, so a
// file we did not write is never half-read and then overwritten.
bool StoreContentsFromText(std::string_view text, StoreContents& out, std::string* reason = nullptr);

} // namespace platform
