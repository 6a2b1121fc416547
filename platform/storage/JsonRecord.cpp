// The scalar conversions and problem reports behind the JSON record helpers.
#include "platform/storage/JsonRecord.h"

#include "platform/log/Log.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

// Converts single JSON values to field values and back, and parses a record's text, for the
// templates in JsonRecord.h. On loading, ParseRecordText first turns away text that is not a JSON
// object; ReadScalar then fills a scalar field or refuses the value, and a refusal goes to
// Problems::WrongType, worded with ExpectedName. On saving, WriteScalar passes values through,
// except floats, which are shortened first.
const char* JsonLoadResultName(JsonLoadResult result) {
    switch (result) {
    case JsonLoadResult::Loaded:
        return "loaded";
    case JsonLoadResult::LoadedWithProblems:
        return "loaded with problems";
    case JsonLoadResult::NotJson:
        return "not valid JSON";
    case JsonLoadResult::NotObject:
        return "not a JSON object";
    }
    return "unknown";
}

namespace json_record_detail {
namespace {

void Report(std::string* out, const std::string& line) {
    LogWarning("json record: %s", line.c_str());
    // The log gets the line even when the caller wants no text. In the caller's string, newlines
    // go between lines, with none at the end.
    if (!out) return;
    if (!out->empty()) out->push_back('\n');
    out->append(line);
}

// The shortest decimal that reads back as the same float, so 0.1f is stored as 0.1 and not
// as 0.10000000149011612.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32] = "0";
    // Tries ever more digits until the text reads back as the same float: 0.1f stops at one digit,
    // 16777216.0f needs eight. Nine are enough for any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

} // namespace

void Problems::WrongType(const std::string& path, const char* expected, const OrderedJson& found) {
    // Set even without an output string, so FromJson still returns false. An empty path means the
    // top-level value itself.
    m_any = true;
    const std::string what = path.empty() ? std::string("the record") : "member '" + path + "'";
    Report(m_out,
           what + " should be " + expected + " but is " + JsonTypeName(found) + "; it keeps its default");
}

OrderedJson WriteScalar(bool value) {
    return value;
}
OrderedJson WriteScalar(int value) {
    return value;
}
OrderedJson WriteScalar(float value) {
    return ShortestDouble(value);
}
OrderedJson WriteScalar(double value) {
    return value;
}
OrderedJson WriteScalar(const std::string& value) {
    return value;
}

bool ReadScalar(const OrderedJson& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ReadScalar(const OrderedJson& json, int& out) {
    if (JsonToInt(json, out)) return true;
    // 3.0 is an integer written by a tool that knows only doubles; 3.5 is not.
    if (!json.is_number_float()) return false;
    const double number = json.get<double>();
    // The range is checked before the cast, which is undefined for values an int cannot hold:
    // 3000000000.0 is whole but above INT_MAX, so it is refused.
    if (!std::isfinite(number) || std::floor(number) != number || number < INT_MIN || number > INT_MAX)
        return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadScalar(const OrderedJson& json, float& out) {
    if (!json.is_number()) return false;
    const double number = json.get<double>();
    // A number such as 1e39 fits a double but not a float, and is refused rather than becoming
    // infinity.
    if (std::fabs(number) > FLT_MAX) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadScalar(const OrderedJson& json, double& out) {
    if (!json.is_number()) return false;
    out = json.get<double>();
    return true;
}

bool ReadScalar(const OrderedJson& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

// These overloads use only the argument's type to choose the wording; its value is not read.
const char* ExpectedName(const bool&) {
    return "a boolean";
}
const char* ExpectedName(const int&) {
    return "a 32-bit integer";
}
const char* ExpectedName(const float&) {
    return "a number in float range";
}
const char* ExpectedName(const double&) {
    return "a number";
}
const char* ExpectedName(const std::string&) {
    return "a string";
}

JsonLoadResult ParseRecordText(std::string_view text, OrderedJson& out, std::string* problems) {
    if (problems) problems->clear();
    std::string error;
    if (!ParseJsonText(text, out, &error)) {
        Report(problems, "the text is not valid JSON: " + error);
        return JsonLoadResult::NotJson;
    }
    // Valid JSON such as [1, 2] parses but stops here, before FromJsonText touches the record.
    if (!out.is_object()) {
        Report(problems, std::string("the text is ") + JsonTypeName(out) + ", not a JSON object");
        return JsonLoadResult::NotObject;
    }
    return JsonLoadResult::Loaded;
}

} // namespace json_record_detail
} // namespace platform
