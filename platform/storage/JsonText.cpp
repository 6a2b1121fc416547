// Non-throwing JSON parsing with a readable error, and safe dumping.
#include "platform/storage/JsonText.h"

#include <climits>
#include <cstdint>

namespace platform {
namespace {

// Checks syntax only, to recover nlohmann's message for a text the fast parse rejected.
class ErrorCatcher : public nlohmann::json_sax<OrderedJson> {
public:
    // The value callbacks store nothing and return true, so the parse runs on until it meets the
    // syntax error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse, so `message` holds the first error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }
    std::string message;
};

} // namespace

bool ParseJsonText(std::string_view text, OrderedJson& out, std::string* error) {
    // The null argument means no filter callback. The false turns exceptions off, so bad text
    // gives a discarded value instead of a throw.
    OrderedJson parsed = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    if (!parsed.is_discarded()) {
        // `out` is assigned only here, so a failed parse leaves the caller's value as it was.
        out = std::move(parsed);
        return true;
    }
    // The fast parse keeps no message, so the text is parsed a second time, and only when the
    // caller asked for the reason.
    if (error) {
        ErrorCatcher catcher;
        OrderedJson::sax_parse(text.begin(), text.end(), &catcher);
        *error = catcher.message.empty() ? "not valid JSON" : catcher.message;
    }
    return false;
}

std::string DumpJsonText(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool JsonToInt(const OrderedJson& value, int& out) {
    // Unsigned comes first because is_number_integer() is true for unsigned values too. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(number);
        return true;
    }
    // A number written as 3.0 is parsed as a float, so it is refused here although it has no
    // fraction.
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    // The parser stores negative numbers as signed, so -2147483649 is refused here, while
    // 2147483648 already failed the unsigned check.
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
    case OrderedJson::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace platform
