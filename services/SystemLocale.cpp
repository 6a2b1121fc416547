// Reading POSIX and BCP 47 locale texts into the engine's system-language list.
#include "services/SystemLocale.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// Reads a locale text such as "pt_BR.UTF-8" into a language of the engine's list and a script or
// region code. Parse trims and cuts the text, splits it with Parts, looks the first part up in
// ISO_LANGUAGES and tells script from region by length and kind of character. FromEnvironment only
// fetches a text; handing it to Parse is up to the caller. No state is kept between calls.
struct IsoLanguage {
    std::string_view iso;
    SystemLanguage language;
};

// ISO 639 codes of the listed languages ("in" is the old code Android still reports for Indonesian).
constexpr std::array<IsoLanguage, 26> ISO_LANGUAGES{{
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
}};

// Empty text gives false, so an empty part never passes as a code. The cast matters because
// isalpha is undefined for negative char values.
bool AllLetters(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// Cases the first character apart from the rest: "hANT" with true, false gives "Hant", "tw" with
// true, true gives "TW".
std::string Cased(std::string_view s, bool firstUpper, bool restUpper) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool upper = i == 0 ? firstUpper : restUpper;
        const auto c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

// Gives at least one part, an empty one for empty text, which is why Parse may call front()
// unchecked. The parts are views into `text` and live no longer than its characters.
std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one past the end so the last part is pushed too; the size test comes first and keeps
    // text[i] in range.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '_' || text[i] == '-') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

SystemLocale SystemLocale::Parse(std::string_view text) {
    SystemLocale out;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // The charset and the modifier say nothing about the language.
    text = text.substr(0, text.find_first_of(".@"));
    const std::vector<std::string_view> parts = Parts(text);
    const std::string iso = Cased(parts.front(), false, false);
    // "C.UTF-8" has become "c" by now. These texts return with Unknown and an empty code.
    if (iso.empty() || iso == "c" || iso == "posix" || !AllLetters(iso)) return out;

    std::string script;
    std::string region;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // A script counts only before a region. "zh-Hant-TW" gives "Hant" and "TW"; a part that
        // fits neither form, like "1996" in "de-1996", is skipped.
        if (script.empty() && region.empty() && p.size() == 4 && AllLetters(p))
            script = Cased(p, true, false);
        else if (region.empty() && ((p.size() == 2 && AllLetters(p)) || (p.size() == 3 && AllDigits(p))))
            region = Cased(p, true, true);
    }
    out.code = script.empty() ? region : script;

    // Set before the search, so a well-formed code outside the table, such as "sr", ends as Other
    // and not Unknown.
    out.language = SystemLanguage::Other;
    for (const IsoLanguage& l : ISO_LANGUAGES)
        if (l.iso == iso) out.language = l.language;
    // The region decides only when no script is named: "zh_TW" becomes ChineseTraditional, while
    // "zh-Hant-TW" stays Chinese with code "Hant" and "zh_HK" stays Chinese with code "HK".
    if (out.language == SystemLanguage::Chinese && script.empty()) {
        if (region == "TW" || region == "MO")
            out.language = SystemLanguage::ChineseTraditional;
        else if (region == "CN" || region == "SG")
            out.language = SystemLanguage::ChineseSimplified;
    }
    return out;
}

std::string SystemLocale::FromEnvironment() {
    // A variable set to an empty text counts as unset, so the next name is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// Several codes can share a language ("nb", "nn" and "no" are all Norwegian), so this list is
// longer than the set of languages it covers.
std::vector<std::string_view> SystemLocale::IsoCodes() {
    std::vector<std::string_view> codes;
    for (const IsoLanguage& l : ISO_LANGUAGES)
        codes.push_back(l.iso);
    return codes;
}
