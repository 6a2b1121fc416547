// JSON text in and out without exceptions: parse errors come back as a message, bad UTF-8 never throws.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

using OrderedJson = nlohmann::ordered_json;

// False when the text is not one complete JSON value; *error then says where and why.
bool ParseJsonText(std::string_view text, OrderedJson& out, std::string* error = nullptr);

// Compact text; invalid UTF-8 in strings is written as U+FFFD rather than thrown.
std::string DumpJsonText(const OrderedJson& value);

// A JSON integer that fits an int; false for anything else, fractions and out-of-range numbers included.
bool JsonToInt(const OrderedJson& value, int& out);

// A short name for a JSON value's type, for log lines ("a string", "an array").
const char* JsonTypeName(const OrderedJson& value);

} // namespace platform
