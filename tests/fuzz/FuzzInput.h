// What every fuzz target shares: the input as text, and a quiet log so a long run prints only findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log/Log.h"

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Once per process: the parsers log every problem they meet, which would drown the fuzzer's own lines.
inline void QuietLog() {
    static const bool quiet = [] {
        platform::SetLogQuiet(true);
        return true;
    }();
    (void)quiet;
}

// Stops the run with the input saved, where a property of the parser does not hold.
[[noreturn]] void Fail(const char* what);

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
