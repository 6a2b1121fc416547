// Maps records that name their fields once, in VisitFields, to ordered JSON objects and back.
//
//   struct Sample {
//       int lives = 3;
//       std::vector<bool> locks;
//       template <class V> void VisitFields(V& v) { v("lives", lives); v("locks", locks); }
//   };
//
// Fields may be bool, int, float, double, std::string, records, and vectors of any of these.
// Members are written in the order VisitFields names them. Reading is forgiving: a missing member
// keeps the record's value, a member of the wrong type keeps it too and is reported, unknown
// members are ignored.
#pragma once

#include "platform/storage/JsonText.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace json_record_detail {
struct FieldProbe {
    template <class T> void operator()(const char*, T&) {}
};
} // namespace json_record_detail

template <class T>
concept JsonRecord = requires(T& record, json_record_detail::FieldProbe& probe) {
    record.VisitFields(probe);
};

enum class JsonLoadResult {
    Loaded,             // every member present was taken
    LoadedWithProblems, // some members kept their defaults; see the problems
    NotJson,            // the record is untouched
    NotObject,          // valid JSON but not an object; the record is untouched
};
const char* JsonLoadResultName(JsonLoadResult result);

template <JsonRecord R> OrderedJson ToJson(const R& record);
template <JsonRecord R> std::string ToJsonText(const R& record) {
    return DumpJsonText(ToJson(record));
}
// False when anything was not taken. *problems gets one line per member that kept its default.
template <JsonRecord R> bool FromJson(const OrderedJson& json, R& record, std::string* problems = nullptr);
template <JsonRecord R>
JsonLoadResult FromJsonText(std::string_view text, R& record, std::string* problems = nullptr);

namespace json_record_detail {

// Collects problem lines for the caller and logs each as a warning.
class Problems {
public:
    explicit Problems(std::string* out) : m_out(out) {
        if (m_out) m_out->clear();
    }
    void WrongType(const std::string& path, const char* expected, const OrderedJson& found);
    bool Any() const { return m_any; }

private:
    std::string* m_out;
    bool m_any = false;
};

template <class T>
inline constexpr bool IS_SCALAR =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

OrderedJson WriteScalar(bool value);
OrderedJson WriteScalar(int value);
OrderedJson WriteScalar(float value);
OrderedJson WriteScalar(double value);
OrderedJson WriteScalar(const std::string& value);
// Each returns false, leaving `out` alone, when the JSON value does not fit the field.
bool ReadScalar(const OrderedJson& json, bool& out);
bool ReadScalar(const OrderedJson& json, int& out);
bool ReadScalar(const OrderedJson& json, float& out);
bool ReadScalar(const OrderedJson& json, double& out);
bool ReadScalar(const OrderedJson& json, std::string& out);
const char* ExpectedName(const bool&);
const char* ExpectedName(const int&);
const char* ExpectedName(const float&);
const char* ExpectedName(const double&);
const char* ExpectedName(const std::string&);

// NotJson or NotObject (both reported), else Loaded with `out` holding the object.
JsonLoadResult ParseRecordText(std::string_view text, OrderedJson& out, std::string* problems);

template <class T> OrderedJson WriteValue(const T& value) {
    if constexpr (JsonRecord<T>) {
        return ToJson(value);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        OrderedJson items = OrderedJson::array();
        for (bool item : value)
            items.push_back(item);
        return items;
    } else if constexpr (IsVector<T>::value) {
        OrderedJson items = OrderedJson::array();
        for (const auto& item : value)
            items.push_back(WriteValue(item));
        return items;
    } else {
        static_assert(IS_SCALAR<T>,
                      "a record field must be bool, int, float, double, string, record or vector");
        return WriteScalar(value);
    }
}

struct FieldWriter {
    OrderedJson& object;
    template <class T> void operator()(const char* name, const T& field) { object[name] = WriteValue(field); }
};

template <class T>
void ReadValue(const OrderedJson& json, T& out, const std::string& path, Problems& problems);

struct FieldReader {
    const OrderedJson& object;
    const std::string& prefix;
    Problems& problems;
    template <class T> void operator()(const char* name, T& field) {
        const auto it = object.find(name);
        if (it != object.end()) ReadValue(*it, field, prefix + name, problems);
    }
};

template <class T>
void ReadValue(const OrderedJson& json, T& out, const std::string& path, Problems& problems) {
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            problems.WrongType(path, "an object", json);
            return;
        }
        const std::string prefix = path.empty() ? path : path + ".";
        FieldReader reader{json, prefix, problems};
        out.VisitFields(reader);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            problems.WrongType(path, "an array", json);
            return;
        }
        // A bad item becomes a default one in its place, so the positions of the others hold.
        T items;
        items.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            ReadValue(element, item, path + "[" + std::to_string(items.size()) + "]", problems);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else {
        static_assert(IS_SCALAR<T>,
                      "a record field must be bool, int, float, double, string, record or vector");
        if (!ReadScalar(json, out)) problems.WrongType(path, ExpectedName(out), json);
    }
}

} // namespace json_record_detail

template <JsonRecord R> OrderedJson ToJson(const R& record) {
    OrderedJson object = OrderedJson::object();
    json_record_detail::FieldWriter writer{object};
    // VisitFields is written once for reading and writing; the writer only reads the fields.
    const_cast<R&>(record).VisitFields(writer);
    return object;
}

template <JsonRecord R> bool FromJson(const OrderedJson& json, R& record, std::string* problems) {
    json_record_detail::Problems found(problems);
    json_record_detail::ReadValue(json, record, "", found);
    return !found.Any();
}

template <JsonRecord R> JsonLoadResult FromJsonText(std::string_view text, R& record, std::string* problems) {
    OrderedJson json;
    const JsonLoadResult parsed = json_record_detail::ParseRecordText(text, json, problems);
    if (parsed != JsonLoadResult::Loaded) return parsed;
    return FromJson(json, record, problems) ? JsonLoadResult::Loaded : JsonLoadResult::LoadedWithProblems;
}

} // namespace platform
