// Non-throwing JSON parsing with a readable error, and safe dumping.
#include "platform/storage/JsonText.h"

#include <climits>
#include <cstdint>

namespace platform {
namespace {

// Checks syntax only, to recover nlohmann's message for a text the fast parse rejected.
template <class Json> class ErrorCatcher : public nlohmann::json_sax<Json> {
public:
    using Base = nlohmann::json_sax<Json>;
    // Every value callback here returns true because a false would stop the parse before it
    // reached the syntax error whose message is wanted.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(typename Base::number_integer_t) override { return true; }
    bool number_unsigned(typename Base::number_unsigned_t) override { return true; }
    bool number_float(typename Base::number_float_t, const typename Base::string_t&) override { return true; }
    bool string(typename Base::string_t&) override { return true; }
    bool binary(typename Base::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(typename Base::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse; sax_parse's own result is not looked at, only `message`.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
    std::string message;
};

// Hands every event on, keeping the parser's message.
class Forwarder : public nlohmann::json_sax<OrderedJson> {
public:
    explicit Forwarder(nlohmann::json_sax<OrderedJson>& to) : m_to(to) {}
    // Each event returns the handler's own answer, so a false from it stops the parser at once. In
    // that case parse_error is never called and `message` stays empty.
    bool null() override { return m_to.null(); }
    bool boolean(bool v) override { return m_to.boolean(v); }
    bool number_integer(number_integer_t v) override { return m_to.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return m_to.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return m_to.number_float(v, s); }
    // The string is passed as a non-const reference, so the handler may move the text out instead
    // of copying it.
    bool string(string_t& v) override { return m_to.string(v); }
    bool binary(binary_t& v) override { return m_to.binary(v); }
    bool start_object(std::size_t n) override { return m_to.start_object(n); }
    bool key(string_t& v) override { return m_to.key(v); }
    bool end_object() override { return m_to.end_object(); }
    bool start_array(std::size_t n) override { return m_to.start_array(n); }
    bool end_array() override { return m_to.end_array(); }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // The handler hears of the error too, but its answer is ignored: a syntax error fails the
        // parse even if the handler returns true.
        m_to.parse_error(at, token, ex);
        return false;
    }
    std::string message;

private:
    nlohmann::json_sax<OrderedJson>& m_to;
};

std::string TooDeep() {
    return "arrays or objects nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
}

// Shared by both ParseJsonText overloads. `out` is assigned only on success, and `*error` is
// written only on failure, so callers must go by the return value.
template <class Json> bool Parse(std::string_view text, Json& out, std::string* error) {
    // Checked first: nlohmann's parser itself keeps its own stack, but the value it would build could not
    // be copied or dumped without overflowing ours.
    if (!JsonDepthWithin(text, MAX_JSON_DEPTH)) {
        if (error)
            *error = "arrays or objects nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return false;
    }
    // No callback and no exceptions: a syntax error comes back as a discarded value, which carries
    // no message.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!parsed.is_discarded()) {
        out = std::move(parsed);
        return true;
    }
    if (error) {
        // A second pass over the same text gets the message, so its cost falls only on rejected
        // text whose caller asked for a reason.
        ErrorCatcher<Json> catcher;
        Json::sax_parse(text.begin(), text.end(), &catcher);
        *error = catcher.message.empty() ? "not valid JSON" : catcher.message;
    }
    return false;
}

} // namespace

// One pass over the bytes without building anything or recursing, so the check itself is not at
// risk from deep input.
bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets in a string are text. In "a\"[" the backslash sets `escaped`, so the quote
        // after it does not end the string and the [ is not counted.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly `limit` levels pass: with a limit of 1, [1] is accepted and [[1]] fails at
            // its second bracket.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool ParseJsonText(std::string_view text, OrderedJson& out, std::string* error) {
    return Parse(text, out, error);
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error) {
    return Parse(text, out, error);
}

bool ParseJsonSax(std::string_view text, nlohmann::json_sax<OrderedJson>& handler, std::string* error) {
    // Cleared first, so that an old message is not mistaken for a parser error when the handler
    // stops the reading.
    if (error) error->clear();
    if (!JsonDepthWithin(text, MAX_JSON_DEPTH)) {
        if (error) *error = TooDeep();
        return false;
    }
    Forwarder forwarder(handler);
    // Events reach the handler as the text is read, so it may have taken in many of them before a
    // later error makes this return false. What it gathered counts only when this returns true.
    if (OrderedJson::sax_parse(text.begin(), text.end(), &forwarder)) return true;
    if (error) *error = forwarder.message;
    return false;
}

std::string DumpJsonText(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool JsonToInt(const OrderedJson& value, int& out) {
    // Unsigned goes first because is_number_integer() is true for it as well. Read as int64,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(number);
        return true;
    }
    // The stored type decides, not the value: 3.0 is a float and is refused.
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    // -2147483648 still fits, -2147483649 does not; `out` keeps its old value on refusal.
    if (number < INT_MIN || number > INT_MAX) return false;
    out = static_cast<int>(number);
    return true;
}

const char* JsonTypeName(const OrderedJson& value) {
    switch (value.type()) {
    case OrderedJson::value_t::null:
        return "null";
    case OrderedJson::value_t::object:
        return "an object";
    case OrderedJson::value_t::array:
        return "an array";
    case OrderedJson::value_t::string:
        return "a string";
    case OrderedJson::value_t::boolean:
        return "a boolean";
    case OrderedJson::value_t::number_integer:
    case OrderedJson::value_t::number_unsigned:
        return "an integer";
    case OrderedJson::value_t::number_float:
        return "a decimal number";
    case OrderedJson::value_t::binary:
        return "binary data";
    // A discarded value is what a failed non-throwing parse yields; it holds no JSON type.
    case OrderedJson::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace platform
