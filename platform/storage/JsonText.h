// JSON text in and out without exceptions: parse errors come back as a message, bad UTF-8 never throws.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

using OrderedJson = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused before parsing. Copying and dumping a JSON value
// recurse once per level, so an unbounded depth from a file or the network would overflow the stack (the
// browser's most of all); none of our own documents comes near it.
constexpr int MAX_JSON_DEPTH = 64;

// False when the text is not one complete JSON value, or nests deeper than MAX_JSON_DEPTH; *error then says
// where and why. Every JSON read from outside the program goes through one of these two.
bool ParseJsonText(std::string_view text, OrderedJson& out, std::string* error = nullptr);
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

// The same reading as events, for readers that take a document apart as it goes. False when the text is
// refused or the handler stopped; *error then holds the parser's message, or stays empty when it was the
// handler that stopped.
bool ParseJsonSax(std::string_view text, nlohmann::json_sax<OrderedJson>& handler,
                  std::string* error = nullptr);

// True when no array or object in `text` nests deeper than `limit`. Only brackets outside strings count;
// the text need not be valid JSON.
bool JsonDepthWithin(std::string_view text, int limit);

// Compact text; invalid UTF-8 in strings is written as U+FFFD rather than thrown.
std::string DumpJsonText(const OrderedJson& value);

// A JSON integer that fits an int; false for anything else, fractions and out-of-range numbers included.
bool JsonToInt(const OrderedJson& value, int& out);

// A short name for a JSON value's type, for log lines ("a string", "an array").
const char* JsonTypeName(const OrderedJson& value);

} // namespace platform
