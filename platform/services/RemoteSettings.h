// Remote settings: integer and text values by key with defaults, and an "updated" event raised when the
// values of this run are in. Implementations differ only in where the values come from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/InplaceFunction.h"
#include "platform/storage/JsonText.h"

namespace platform {

class RemoteSettings {
public:
    using Listener = InplaceFunction<void()>;
    using ListenerId = std::uint32_t;
    static constexpr int MAX_LISTENERS = 8;

    RemoteSettings() = default;
    virtual ~RemoteSettings() = default;
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    // Starts getting this run's values; "updated" follows, on the main thread, once they are in (or once
    // getting them has failed, with no values, so every default stands).
    virtual void Fetch() = 0;

    // The defaults answer for keys the remote values lack. `defaults` is a JSON object of key to value;
    // later calls add to and replace earlier ones.
    void SetDefaults(const OrderedJson& defaults);

    // The remote value, else the default set with SetDefaults, else `fallback`. Objects and arrays come
    // back as their JSON text, numbers and booleans as their text.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The same for whole numbers; a value that is not one (text that does not parse, a fraction, out of
    // range) is logged as an error and the default answers.
    int GetInt(std::string_view key, int fallback = 0) const;
    bool HasRemoteValue(std::string_view key) const;
    // Set once "updated" has been raised, so a late listener can tell it has missed it.
    bool updated() const { return m_updated; }

    // 0 (with an error line) when the list is full.
    ListenerId AddUpdatedListener(Listener listener);
    void RemoveUpdatedListener(ListenerId id);

protected:
    // Main thread: replaces the remote values (a JSON object; anything else counts as none) and raises
    // "updated".
    void Publish(OrderedJson values);

private:
    const OrderedJson* Find(std::string_view key) const;

    struct Slot {
        ListenerId id = 0;
        Listener listener;
    };
    OrderedJson m_values = OrderedJson::object();
    OrderedJson m_defaults = OrderedJson::object();
    std::array<Slot, MAX_LISTENERS> m_listeners;
    ListenerId m_nextId = 1;
    bool m_updated = false;
    bool m_raising = false;
};

} // namespace platform
