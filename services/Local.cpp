// The built-in English table and the upper-casing of localized texts.
#include "services/Local.h"

#include <array>
#include <utility>

#include "platform/log/Log.h"
#include "services/CallLog.h"

namespace {

struct Entry {
    std::string_view key;
    std::string_view english;
};

// The keys the screens ask for; the translation table asset replaces this with 24 languages later.
constexpr std::array<Entry, 12> ENGLISH{{
    {"TRIES", "TRIES"},
    {"HIGH", "HIGH"},
    {"LEVEL", "LEVEL"},
    {"ENDLESS MODE", "ENDLESS MODE"},
    {"LEVEL MODE", "LEVEL MODE"},
    {"TAP TO TURN", "TAP TO TURN"},
    {"TAP TO JUMP", "TAP TO JUMP"},
    {"TAP TO PLAY", "TAP TO PLAY"},
    {"CONTINUE?", "CONTINUE?"},
    {"GAME OVER", "GAME OVER"},
    {"LEVEL COMPLETE", "LEVEL COMPLETE"},
    {"NEW RECORD", "NEW RECORD"},
}};

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

Local::~Local() {
    if (m_instance == this) m_instance = nullptr;
}

void Local::Init() {
    CallLog::Record("Local.Init");
    m_instance = this;
    m_initialised = true;
}

void Local::LocalizeAll() {
    CallLog::Record("Local.LocalizeAll");
}

std::string Local::Localize(std::string_view original) {
    for (const Entry& e : ENGLISH)
        if (e.key == original) return UpperAscii(e.english);
    return UpperAscii(original);
}
