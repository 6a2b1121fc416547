// Turning the store's contents into JSON text and back.
#include "platform/storage/StoreContentsJson.h"

#include "platform/storage/JsonText.h"

namespace platform {
namespace {

// Converts the store's map to one JSON object with a group per value type, and reads it back under
// strict checks. Reading goes from syntax to the top level, then each group and each entry, and
// the first problem ends it through Fail, which passes on the reason if one is wanted.
bool Fail(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

} // namespace

std::string StoreContentsToText(const StoreContents& contents) {
    OrderedJson strings = OrderedJson::object();
    OrderedJson ints = OrderedJson::object();
    for (const auto& [key, value] : contents) {
        if (const auto* text = std::get_if<std::string>(&value))
            strings[key] = *text;
        else
            ints[key] = std::get<int>(value);
    }
    // Both groups are written even when empty, so an empty store gives {"strings":{},"ints":{}}.
    // The map is sorted, so equal contents always give equal text, which
    // LocalStorageBackend::Write relies on when it compares saves.
    OrderedJson root = OrderedJson::object();
    root["strings"] = std::move(strings);
    root["ints"] = std::move(ints);
    return DumpJsonText(root);
}

bool StoreContentsFromText(std::string_view text, StoreContents& out, std::string* reason) {
    OrderedJson root;
    std::string error;
    if (!ParseJsonText(text, root, &error)) return Fail(reason, error);
    if (!root.is_object()) return Fail(reason, std::string("the top level is ") + JsonTypeName(root));

    StoreContents contents;
    // A missing group counts as empty, so {} is read successfully as a store without values.
    if (auto strings = root.find("strings"); strings != root.end()) {
        if (!strings->is_object()) return Fail(reason, "\"strings\" is not an object");
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) return Fail(reason, "string \"" + key + "\" is " + JsonTypeName(value));
            contents[key] = value.get<std::string>();
        }
    }
    if (auto ints = root.find("ints"); ints != root.end()) {
        if (!ints->is_object()) return Fail(reason, "\"ints\" is not an object");
        for (const auto& [key, value] : ints->items()) {
            int number = 0;
            if (!JsonToInt(value, number)) return Fail(reason, "int \"" + key + "\" is not a 32-bit integer");
            // emplace does not replace an existing key, so {"strings":{"a":"x"},"ints":{"a":1}} is
            // refused instead of losing the string.
            if (!contents.emplace(key, number).second)
                return Fail(reason, "\"" + key + "\" is both a string and an int");
        }
    }
    out = std::move(contents);
    return true;
}

} // namespace platform
