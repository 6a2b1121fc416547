// Value lookup with defaults and the "updated" listeners shared by every remote-settings service.
#include "platform/services/RemoteSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Answers each lookup from the remote values, then the defaults, then the caller's fallback,
// converting the JSON to text or int on every read. Publish replaces the remote values as a whole
// and then calls the listeners. These sit in fixed slots where id 0 means free, and m_raising
// delays the release of a removed listener until the calls are over.
std::string AsText(const OrderedJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return DumpJsonText(value);
}

// Whole numbers as JSON numbers or as text ("5", "-3"); nothing else.
bool AsInt(const OrderedJson& value, int& out) {
    if (!value.is_string()) return JsonToInt(value, out);
    const std::string& text = value.get_ref<const std::string&>();
    // The longest int, -2147483648, has 11 characters, so the limit loses no plainly written
    // value, though a 5 padded with twelve zeros is refused.
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise be
    // taken for one of this call.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // "5x" fails because end stops at the x. "3000000000" fails the INT_MAX test where long has 64
    // bits, and through errno where it has 32.
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX) return false;
    // strtol skips leading blanks; a setting with them is not a clean number.
    if (text[0] == ' ' || text[0] == '\t' || text[0] == '\n') return false;
    out = static_cast<int>(number);
    return true;
}

} // namespace

void RemoteSettings::SetDefaults(const OrderedJson& defaults) {
    if (!defaults.is_object()) {
        LogError("remote settings: defaults must be a JSON object, not %s; none were set",
                 JsonTypeName(defaults));
        // Defaults from earlier calls stay as they were.
        return;
    }
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_defaults[it.key()] = it.value();
}

// The pointer leads into m_values, so it is good only until the next Publish.
const OrderedJson* RemoteSettings::Find(std::string_view key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &*it;
}

bool RemoteSettings::HasRemoteValue(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view fallback) const {
    // A remote null counts as present: it yields empty text and hides the default.
    if (const OrderedJson* value = Find(key)) return AsText(*value);
    if (const auto it = m_defaults.find(key); it != m_defaults.end()) return AsText(*it);
    return std::string(fallback);
}

int RemoteSettings::GetInt(std::string_view key, int fallback) const {
    int result = fallback;
    // The default is settled first so that it is ready if the remote value fails. With default 3,
    // a remote "7" gives 7, while "abc" is logged and gives 3. A default that is not a whole
    // number gives way to the fallback.
    if (const auto it = m_defaults.find(key); it != m_defaults.end() && !AsInt(*it, result))
        result = fallback;
    if (const OrderedJson* value = Find(key)) {
        int remote = 0;
        if (AsInt(*value, remote)) return remote;
        const std::string shown = AsText(*value).substr(0, 60);
        LogError("remote settings: \"%.*s\" is not a whole number ('%s'); %d stays",
                 static_cast<int>(key.size()), key.data(), shown.c_str(), result);
    }
    return result;
}

RemoteSettings::ListenerId RemoteSettings::AddUpdatedListener(Listener listener) {
    for (Slot& slot : m_listeners) {
        // During raising, a slot with id 0 that still holds a listener was just removed and may be
        // running, so it cannot be overwritten yet.
        if (slot.id != 0 || (m_raising && slot.listener)) continue;
        slot.id = m_nextId++;
        slot.listener = std::move(listener);
        return slot.id;
    }
    LogError("remote settings: more than %d \"updated\" listeners; this one is not added", MAX_LISTENERS);
    return 0;
}

void RemoteSettings::RemoveUpdatedListener(ListenerId id) {
    // 0 is what a failed add returns and also marks free slots, so it must not be searched for.
    if (id == 0) return;
    for (Slot& slot : m_listeners) {
        if (slot.id != id) continue;
        slot.id = 0;
        // A listener removed while "updated" is being raised may be the one running: release it afterwards.
        if (!m_raising) slot.listener.Reset();
    }
}

void RemoteSettings::Publish(OrderedJson values) {
    if (!values.is_object()) {
        // Null means no values and passes without an error line; other non-objects are logged.
        if (!values.is_null())
            LogError(
                "remote settings: the values must be a JSON object of key to value, not %s; none are used",
                JsonTypeName(values));
        values = OrderedJson::object();
    }
    // Values and flag are set before any listener runs, so listeners already read the new state.
    m_values = std::move(values);
    m_updated = true;
    // Listeners may add or remove listeners; only those present now are called, unless removed meanwhile.
    ListenerId present[MAX_LISTENERS];
    // If a listener adds another in free slot 1, present[1] is still 0 and the newcomer is not
    // called this time. One removed meanwhile has id 0, which no longer matches its snapshot.
    for (int i = 0; i < MAX_LISTENERS; ++i)
        present[i] = m_listeners[i].id;
    m_raising = true;
    for (int i = 0; i < MAX_LISTENERS; ++i)
        if (present[i] != 0 && m_listeners[i].id == present[i]) m_listeners[i].listener();
    m_raising = false;
    // Releases the listeners whose removal was put off while raising, which makes their slots
    // usable again.
    for (Slot& slot : m_listeners)
        if (slot.id == 0) slot.listener.Reset();
}

} // namespace platform
