// Reads the members of one object of a tuning file: a member that is missing or unusable is logged (naming
// the file and the member's path) and leaves the built-in value alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/JsonText.h"

namespace scene {

class TuningReader {
public:
    using Json = nlohmann::json;

    // `file` names the tuning file in log lines; `where` the object inside it ("effects.confetti").
    TuningReader(const char* file, const Json& object, std::string where = {})
        : m_file(file), m_object(object), m_where(std::move(where)) {}

    const Json* Find(const char* key) const {
        auto it = m_object.find(key);
        if (it == m_object.end()) {
            platform::LogWarning("%s: '%s' is missing; the built-in value is used", m_file,
                                 Path(key).c_str());
            return nullptr;
        }
        return &*it;
    }
    // A nested object, or null (logged) when it is missing or not an object.
    const Json* Section(const char* key) const {
        const Json* j = Find(key);
        if (j && !j->is_object()) {
            Bad(key, "an object");
            return nullptr;
        }
        return j;
    }
    std::string Path(const char* key) const { return m_where.empty() ? key : m_where + "." + key; }

    void Number(const char* key, float& value, float min, float max) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!InRange(*j, min, max)) return Range(key, min, max);
        value = j->get<float>();
    }
    void Integer(const char* key, int& value, int min, int max) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!j->is_number_integer() || j->get<long long>() < min || j->get<long long>() > max)
            return Range(key, static_cast<float>(min), static_cast<float>(max));
        value = j->get<int>();
    }
    void Flag(const char* key, bool& value) const {
        const Json* j = Find(key);
        if (!j) return;
        if (!j->is_boolean()) return Bad(key, "true or false");
        value = j->get<bool>();
    }

    void Bad(const char* key, const char* want) const {
        platform::LogError("%s: '%s' must be %s; the built-in value is used", m_file, Path(key).c_str(),
                           want);
    }
    void Range(const char* key, float min, float max) const {
        platform::LogError("%s: '%s' must be a number from %g to %g; the built-in value is used", m_file,
                           Path(key).c_str(), static_cast<double>(min), static_cast<double>(max));
    }
    void BadCount(const char* key, const char* what, std::size_t n, bool exactly = false) const {
        platform::LogError("%s: '%s' must be a list of %s%zu %s; the built-in value is used", m_file,
                           Path(key).c_str(), exactly ? "" : "at most ", n, what);
    }

    static bool IsNumbers(const Json& j, std::size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (const Json& e : j)
            if (!e.is_number()) return false;
        return true;
    }
    static bool InRange(const Json& j, float min, float max) {
        return j.is_number() && j.get<float>() >= min && j.get<float>() <= max;
    }

    const char* file() const { return m_file; }

private:
    const char* m_file;
    const Json& m_object;
    std::string m_where;
};

// A tuning file's text as its top object; false (logged, naming `file`) when it is not one, and then the
// built-in tuning stands.
inline bool ReadTuningRoot(const char* file, std::string_view text, nlohmann::json& root) {
    std::string error;
    if (!platform::ParseJsonText(text, root, &error)) {
        platform::LogError("%s: not a JSON object (%s); the built-in tuning is used", file, error.c_str());
        return false;
    }
    if (!root.is_object()) {
        platform::LogError("%s: not a JSON object; the built-in tuning is used", file);
        return false;
    }
    return true;
}

} // namespace scene
