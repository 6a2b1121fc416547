// Localization: every text shown passes through Localize. For now it answers from a built-in English table.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

class Local : public platform::Cloneable<Local, platform::Behaviour> {
public:
    Local() = default;
    ~Local() override;

    // Makes this the service and loads the table.
    void Init();
    // Translates every bound label (none are bound yet).
    static void LocalizeAll();
    // The text for `original` in the current language, upper-cased; an unknown text comes back as it is
    // (upper-cased), so a missing entry shows English rather than nothing.
    static std::string Localize(std::string_view original);

    static Local* instance() { return m_instance; }
    bool initialised() const { return m_initialised; }

private:
    static inline Local* m_instance = nullptr;
    bool m_initialised = false;
};
