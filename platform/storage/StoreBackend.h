// Where the key-value store's values live: it reads them all at once and writes them all at once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// A key holds either a string or an integer, never both.
using StoreValue = std::variant<std::string, int>;
// std::less<> lets callers look keys up with a string_view.
using StoreContents = std::map<std::string, StoreValue, std::less<>>;

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Everything stored, or nothing when there is nothing usable. Problems are logged, never thrown.
    virtual StoreContents Load() = 0;
    // Replaces everything stored. Returns false, after an error log line, when it could not.
    virtual bool Write(const StoreContents& contents) = 0;
};

} // namespace platform
