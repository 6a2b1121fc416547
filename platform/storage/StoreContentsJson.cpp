// Turning the store's contents into JSON text and back.
#include "platform/storage/StoreContentsJson.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/log/Log.h"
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

// Length of the valid UTF-8 sequence at text[i], or 0 when the byte there starts none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Bytes that are not UTF-8 inside strings would make the parser refuse the whole file. Each becomes U+FFFD
// (as our writer writes them), and `repaired` gets the ordinal of every string (keys and values, counted in
// the order they appear) that held one. False when there was nothing to repair; `out` is then untouched.
bool RepairUtf8InStrings(std::string_view text, std::string& out, std::vector<std::size_t>& repaired) {
    constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    bool inString = false;
    std::size_t ordinal = 0; // of the string being read, counted from 1
    std::size_t copiedUpTo = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (!inString) {
            if (c == '"') {
                inString = true;
                ++ordinal;
            }
            ++i;
            continue;
        }
        if (c == '"') {
            inString = false;
            ++i;
        } else if (c == '\\') {
            i += 2;
        } else if (const std::size_t length = Utf8SequenceAt(text, i); length > 0) {
            i += length;
        } else {
            if (copiedUpTo == 0 && out.empty()) out.reserve(text.size() + 16);
            out.append(text.substr(copiedUpTo, i - copiedUpTo));
            out.append(REPLACEMENT);
            copiedUpTo = ++i;
            if (repaired.empty() || repaired.back() != ordinal) repaired.push_back(ordinal);
        }
    }
    if (repaired.empty()) return false;
    out.append(text.substr(std::min(copiedUpTo, text.size())));
    return true;
}

// Takes the store's form apart as it is read: the frame ({"strings":{...},"ints":{...}}) must hold, but a
// member of the wrong type or range is left out by itself, so one bad value costs one key and not all of
// the progress. Anything nested inside a member is skipped, never built.
class ContentsReader : public nlohmann::json_sax<OrderedJson> {
public:
    explicit ContentsReader(const std::vector<std::size_t>& repaired) : m_repaired(repaired) {}

    bool null() override { return Value(Kind::Other, "null"); }
    bool boolean(bool) override { return Value(Kind::Other, "a boolean"); }
    bool number_integer(number_integer_t v) override {
        m_number = v;
        return Value(v >= INT_MIN && v <= INT_MAX ? Kind::Int : Kind::BigNumber, "an integer");
    }
    bool number_unsigned(number_unsigned_t v) override {
        m_number = v <= static_cast<number_unsigned_t>(INT_MAX) ? static_cast<std::int64_t>(v) : 0;
        return Value(v <= static_cast<number_unsigned_t>(INT_MAX) ? Kind::Int : Kind::BigNumber,
                     "an integer");
    }
    bool number_float(number_float_t, const string_t&) override {
        return Value(Kind::Other, "a decimal number");
    }
    bool string(string_t& v) override {
        m_valueRepaired = NextStringRepaired();
        m_text = &v;
        return Value(Kind::Text, "text");
    }
    bool binary(binary_t&) override { return Value(Kind::Other, "binary data"); }
    bool start_object(std::size_t) override { return Open(Kind::Object, "an object"); }
    bool start_array(std::size_t) override { return Open(Kind::Other, "an array"); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        const bool repaired = NextStringRepaired();
        if (m_depth == 1)
            m_section = k == "strings" ? Section::Strings : k == "ints" ? Section::Ints : Section::Other;
        if (m_depth == 1) m_sectionName = k;
        if (m_depth == 2) {
            m_member = k;
            m_memberRepaired = repaired;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    StoreContents contents;
    std::string fault; // why the frame does not hold; set when a handler stopped the reading

private:
    enum class Kind { Text, Int, BigNumber, Object, Other };
    enum class Section { None, Strings, Ints, Other };

    bool NextStringRepaired() {
        ++m_ordinal;
        return std::binary_search(m_repaired.begin(), m_repaired.end(), m_ordinal);
    }
    bool Open(Kind kind, const char* name) {
        const bool go = Value(kind, name);
        ++m_depth;
        return go;
    }
    bool Close() {
        if (m_depth == 2) m_section = Section::None;
        --m_depth;
        return true;
    }
    bool Value(Kind kind, const char* name) {
        if (m_depth == 0 && kind != Kind::Object) return Stop(std::string("the top level is ") + name);
        if (m_depth == 1 && m_section != Section::Other && kind != Kind::Object)
            return Stop("\"" + m_sectionName + "\" is not an object");
        if (m_depth == 2 && (m_section == Section::Strings || m_section == Section::Ints)) Member(kind, name);
        return true;
    }
    bool Stop(std::string why) {
        fault = std::move(why);
        return false;
    }
    void Member(Kind kind, const char* name) {
        const bool strings = m_section == Section::Strings;
        const char* section = strings ? "strings" : "ints";
        if (strings ? kind != Kind::Text : kind != Kind::Int) {
            const std::string what =
                kind == Kind::BigNumber ? std::string("an integer beyond 32 bits") : name;
            LogError("storage: the saved value \"%s\" in \"%s\" is %s, not %s; that key alone is left out",
                     m_member.c_str(), section, what.c_str(), strings ? "text" : "a 32-bit integer");
            return;
        }
        const auto it = contents.find(m_member);
        if (it != contents.end() && std::holds_alternative<std::string>(it->second) != strings) {
            LogError("storage: the saved key \"%s\" is both text and an integer; the first is kept",
                     m_member.c_str());
            return;
        }
        if (m_memberRepaired || (strings && m_valueRepaired))
            LogError("storage: the saved value \"%s\" in \"%s\" held bytes that are not UTF-8; they read as "
                     "U+FFFD",
                     m_member.c_str(), section);
        if (strings)
            contents.insert_or_assign(m_member, StoreValue(std::move(*m_text)));
        else
            contents.insert_or_assign(m_member, StoreValue(static_cast<int>(m_number)));
    }

    const std::vector<std::size_t>& m_repaired;
    std::size_t m_ordinal = 0;
    int m_depth = 0;
    Section m_section = Section::None;
    std::string m_sectionName;
    std::string m_member;
    bool m_memberRepaired = false;
    bool m_valueRepaired = false;
    std::string* m_text = nullptr;
    std::int64_t m_number = 0;
};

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
    std::string repairedText;
    std::vector<std::size_t> repaired;
    if (RepairUtf8InStrings(text, repairedText, repaired)) text = repairedText;
    ContentsReader reader(repaired);
    std::string error;
    if (!ParseJsonSax(text, reader, &error)) return Fail(reason, error.empty() ? reader.fault : error);
    out = std::move(reader.contents);
    return true;
}

} // namespace platform
