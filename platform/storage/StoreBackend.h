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
    // Replaces everything stored. Returns false, after an error log line, when it could not. A read-only
    // backend refuses every write without a line of its own: it said so once when it found it could not read.
    virtual bool Write(const StoreContents& contents) = 0;
    // True when the last Load found stored values it could not read for a reason other than their content
    // (no permission, an I/O error): they are left alone, so nothing may be written over them, and this
    // session's progress lives in memory only.
    virtual bool IsReadOnly() const { return false; }
};

} // namespace platform
