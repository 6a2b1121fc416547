// Choosing the language, loading the table, the lookups and the bound labels.
#include "services/Local.h"
#include "platform/storage/TextFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/log/Log.h"
#include "services/CallLog.h"
#include "services/TextCase.h"

namespace {

// The position of a name is the numeric value of its Language: LanguageName indexes this array and
// LanguageNamed casts an index back. The order must therefore follow the enum. The same strings
// are compared with the language codes of the translation table, so renaming one here cuts off its
// translations.
constexpr std::array<const char*, Local::LANGUAGE_COUNT> LANGUAGE_NAMES{
    "en",         "es",    "fr",      "ru",      "zhHans",   "zhHant",     "ko",           "ja",
    "pt",         "de",    "it",      "esLatin", "ptBrazil", "dan",        "greek",        "finnish",
    "indonesian", "malay", "swidish", "thai",    "turkish",  "vietnamese", "frenchCanada", "german",
};

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Counters and scores: an optional sign, digits, and at most one decimal separator ('.' or ',').
bool ReadsAsNumber(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    bool digit = false;
    bool separator = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool ReadFile(const std::string& path, std::string& out) {
    return platform::ReadTextFile(path, out);
}

// Ignores case byte by byte, which is enough for the plain ASCII names in LANGUAGE_NAMES.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TextCase::Rules CaseRulesOf(Local::Language lang) {
    if (lang == Local::Language::turkish) return TextCase::Rules::Turkish;
    if (lang == Local::Language::greek) return TextCase::Rules::Greek;
    return TextCase::Rules::Default;
}

} // namespace

// ---------------------------------------------------------------- bindings

void Local::StringBinding::Translate(Language) const {
    // The language argument is not used: Localize reads s_currentLang, so that has to be set
    // before labels are translated. The lookup starts from the stored original, not from what the
    // label shows now, which lets a label go from one translation to another.
    if (text.write) text.write(Local::Localize(original));
}

void Local::RegisterLabel(TextLabel label) {
    if (!label.read || !label.write) {
        platform::LogWarning("Local: a label that cannot be read or written was not registered");
        return;
    }
    m_labels.push_back(std::move(label));
}

// Takes the text each label shows at this moment as its lookup key, so it has to run while the
// labels still hold their English texts. A label that is inactive now gets no binding and is
// passed over by LocalizeAll until labels are bound again.
void Local::BindLabels() {
    s_allTexts.clear();
    for (const TextLabel& label : m_labels) {
        if (label.isActive && !label.isActive()) continue;
        std::string shown = label.read();
        // Counters keep their numbers in every language; an empty label has nothing to translate.
        if (shown.empty() || ReadsAsNumber(shown)) continue;
        s_allTexts.push_back(StringBinding{label, std::move(shown)});
    }
}

// ---------------------------------------------------------------- life cycle

Local::Local(const Local& other)
    : Cloneable(other), debugLang(other.debugLang), development(other.development), jsonData(other.jsonData),
      jsonPath(other.jsonPath), m_localizator(other.m_localizator),
      m_localizatorSetUp(other.m_localizatorSetUp) {}

Local::~Local() {
    // A newer service may have run Init before this one is destroyed. The bindings are then the
    // newer one's and must survive.
    if (m_instance == this) {
        m_instance = nullptr;
        // The bound labels belong to this service's scene.
        s_allTexts.clear();
    }
}

// Marks the table as supplied, which makes Init use it instead of jsonData or jsonPath.
void Local::SetLocalizator(StringLocalizator localizator) {
    m_localizator = std::move(localizator);
    m_localizatorSetUp = true;
}

// Binds the labels, makes this service the current one, gets and checks the table, and only then
// picks the language, because ChooseLanguage depends on whether the table is usable. The labels
// are not rewritten here; that takes a call to LocalizeAll.
void Local::Init() {
    CallLog::Record("Local.Init");
    BindLabels();
    m_instance = this;
    if (m_localizatorSetUp) {
        const std::vector<std::string> repeated = m_localizator.UpdateDictionary();
        // Any repeated key makes the whole table unusable, since a lookup by that key would be
        // ambiguous. The table is then replaced by an empty one.
        m_tableUsable = repeated.empty();
        if (!m_tableUsable) {
            platform::LogError("Local: the translation table has two entries of the normalised key \"%s\"; "
                               "texts stay in English",
                               repeated.front().c_str());
            m_localizator = StringLocalizator();
        }
    } else {
        LoadTable();
    }
    if (m_tableUsable) CheckTable();
    s_currentLang = ChooseLanguage();
    m_initialised = true;
    platform::Log("%s", LanguageName(s_currentLang));
}

void Local::LoadTable() {
    // Cleared first and set again only on the last line, so each early return leaves the service
    // in English.
    m_tableUsable = false;
    // Text given directly wins over the file; jsonPath is read only when jsonData is empty.
    std::string text = jsonData;
    std::string source = "set up with the scene";
    if (text.empty()) {
        if (jsonPath.empty()) {
            platform::LogError("Local: no translation table is set up; texts stay in English");
            return;
        }
        if (!ReadFile(jsonPath, text)) {
            platform::LogError("Local: the translation table %s cannot be read; texts stay in English",
                               jsonPath.c_str());
            return;
        }
        source = jsonPath;
    }
    std::string error;
    if (!StringLocalizator::FromJsonText(text, m_localizator, error)) {
        platform::LogError("Local: the translation table %s is unusable, %s; texts stay in English",
                           source.c_str(), error.c_str());
        return;
    }
    m_tableUsable = true;
}

// Removes empty translations so that Localize finds none and falls back to the English text,
// instead of showing a blank label. Unknown language codes are left in the table and only counted,
// giving one warning per code: three entries with the same unknown code produce a single line with
// the count 3.
void Local::CheckTable() {
    std::map<std::string, int> unknown;
    for (LocalizedString& entry : m_localizator.list) {
        auto& list = entry.translations;
        for (auto it = list.begin(); it != list.end();) {
            if (it->text.empty()) {
                platform::LogWarning("Local: \"%s\" has an empty \"%s\" text; the English text shows instead",
                                     entry.original.c_str(), it->lang.c_str());
                // erase returns the element after the removed one, so the loop must not advance
                // the iterator as well.
                it = list.erase(it);
                continue;
            }
            bool known = false;
            for (const char* name : LANGUAGE_NAMES)
                known = known || it->lang == name;
            if (!known) ++unknown[it->lang];
            ++it;
        }
    }
    for (const auto& [code, count] : unknown)
        platform::LogWarning("Local: %d translations name the unknown language \"%s\"; they never show",
                             count, code.c_str());
}

// The first rule that applies decides: an unusable table forces English even over an explicit
// override, then come the override, the debug language in development, and the device's language.
Local::Language Local::ChooseLanguage() const {
    if (!m_tableUsable) return Language::en;
    if (s_override) return *s_override;
    if (development) return debugLang;
    return GetSystemLanguage();
}

// ---------------------------------------------------------------- lookups

void Local::LocalizeAll() {
    CallLog::Record("Local.LocalizeAll");
    // With no current service, or a disabled one, the labels keep what they show.
    if (!m_instance || !m_instance->enabled()) return;
    for (const StringBinding& binding : s_allTexts)
        binding.Translate(s_currentLang);
}

std::string Local::Localize(std::string_view original) {
    // Translated texts are uppercase unless the caller asks otherwise, which includes the bound
    // labels.
    return Localize(original, s_currentLang, true);
}

std::string Local::Localize(std::string_view original, bool uppercase) {
    return Localize(original, s_currentLang, uppercase);
}

std::string Local::Localize(std::string_view original, Language lang, bool uppercase) {
    if (!m_instance || !m_instance->enabled()) return std::string(original);
    // While the game is in English the text comes back as written, even when uppercase is asked
    // for.
    if (s_currentLang == Language::en) return std::string(original);
    const Local& self = *m_instance;
    if (const LocalizedString* entry = self.m_localizator.Find(original)) {
        // The case rules are those of the translation's language, so Turkish and Greek words get
        // their own capitals.
        if (const Translation* t = entry->TranslationFor(LanguageName(lang)))
            return uppercase ? ToUpper(t->text, lang) : t->text;
        if (self.development)
            platform::LogWarning(
                "String \"%s\" does not have translation for language: %s. Check localizator.",
                entry->original.c_str(), LanguageName(lang));
    } else if (self.development) {
        platform::LogWarning("String \"%s\" is not specified. Check localizator.",
                             StringLocalizator::NormalisedKey(original).c_str());
    }
    // The English text follows the plain rules: a Turkish i in an English word would look wrong.
    return uppercase ? TextCase::ToUpper(original) : std::string(original);
}

std::string Local::ToUpper(std::string_view text, Language lang) {
    return TextCase::ToUpper(text, CaseRulesOf(lang));
}

// Collects the forms Localize can return for each table entry, in written case and in capitals,
// leaving out entries whose original is exactly one of `notDrawn`. English adds only the original,
// because Localize does not change its case. An entry without a translation adds the English text
// in both forms, as that is the fallback.
std::vector<std::string> Local::TextsFor(Language lang, std::initializer_list<std::string_view> notDrawn) {
    std::vector<std::string> texts;
    if (!m_instance) return texts;
    const StringLocalizator& table = m_instance->m_localizator;
    for (const LocalizedString& entry : table.list) {
        if (std::find(notDrawn.begin(), notDrawn.end(), std::string_view(entry.original)) != notDrawn.end())
            continue;
        const Translation* t = lang == Language::en ? nullptr : entry.TranslationFor(LanguageName(lang));
        if (lang == Language::en) {
            texts.push_back(entry.original);
        } else if (t) {
            texts.push_back(t->text);
            texts.push_back(ToUpper(t->text, lang));
        } else {
            texts.push_back(entry.original);
            texts.push_back(TextCase::ToUpper(entry.original));
        }
    }
    return texts;
}

// ---------------------------------------------------------------- languages

void Local::SwitchLang() {
    // The remainder takes the last language back to the first one.
    const int next = (static_cast<int>(s_currentLang) + 1) % LANGUAGE_COUNT;
    s_currentLang = static_cast<Language>(next);
    // The labels are rewritten before the event is raised, so listeners find the new language
    // already in place.
    LocalizeAll();
    if (m_instance) m_instance->onLangSwitch.RaiseEvent(s_currentLang);
}

const char* Local::LanguageName(Language lang) {
    const auto index = static_cast<std::size_t>(lang);
    return index < LANGUAGE_NAMES.size() ? LANGUAGE_NAMES[index] : "en";
}

std::optional<Local::Language> Local::LanguageNamed(std::string_view name) {
    for (std::size_t i = 0; i < LANGUAGE_NAMES.size(); ++i)
        if (SameLetters(name, LANGUAGE_NAMES[i])) return static_cast<Language>(i);
    return std::nullopt;
}

// `code` refines the language where the game has variants: French with "CA" is frenchCanada, and
// Portuguese with anything but "PT" is ptBrazil. A language without a case of its own gives
// English.
Local::Language Local::LanguageFor(SystemLanguage language, std::string_view code) {
    switch (language) {
    case SystemLanguage::Chinese:
        return (code == "Hant" || code == "HK") ? Language::zhHant : Language::zhHans;
    case SystemLanguage::ChineseSimplified:
        return Language::zhHans;
    case SystemLanguage::ChineseTraditional:
        return Language::zhHant;
    case SystemLanguage::Dutch:
        // In the game's own names Dutch is "de" and German is "german"; the two are easy to
        // confuse when editing this switch.
        return Language::de;
    case SystemLanguage::English:
        return Language::en;
    case SystemLanguage::Finnish:
        return Language::finnish;
    case SystemLanguage::French:
        return code == "CA" ? Language::frenchCanada : Language::fr;
    case SystemLanguage::German:
        return Language::german;
    case SystemLanguage::Greek:
        return Language::greek;
    case SystemLanguage::Indonesian:
        return Language::indonesian;
    case SystemLanguage::Italian:
        return Language::it;
    case SystemLanguage::Japanese:
        return Language::ja;
    case SystemLanguage::Korean:
        return Language::ko;
    case SystemLanguage::Portuguese:
        return code == "PT" ? Language::pt : Language::ptBrazil;
    case SystemLanguage::Russian:
    // Ukrainian has no texts of its own here and shares the Russian ones.
    case SystemLanguage::Ukrainian:
        return Language::ru;
    case SystemLanguage::Spanish:
        return Language::es;
    case SystemLanguage::Thai:
        return Language::thai;
    case SystemLanguage::Turkish:
        return Language::turkish;
    case SystemLanguage::Vietnamese:
        return Language::vietnamese;
    default:
        return Language::en;
    }
}

Local::Language Local::GetSystemLanguage() {
    const SystemLocale locale = SystemLocale::Parse(SystemLocaleText());
    return LanguageFor(locale.language, locale.code);
}

void Local::SetSystemLocale(std::string locale) {
    s_systemLocale = std::move(locale);
}

void Local::ResetSystemLocale() {
    s_systemLocale.reset();
}

std::string Local::SystemLocaleText() {
    // A locale given through SetSystemLocale stands in for the environment until ResetSystemLocale
    // is called.
    return s_systemLocale ? *s_systemLocale : SystemLocale::FromEnvironment();
}

// Only stores the choice: the current language changes when Init next calls ChooseLanguage. A code
// that reads as a real language the game has no texts for is accepted and gives English.
bool Local::SetLanguageOverride(std::string_view code) {
    // A code people type ("de", "pt-BR") reads as a device would report it, so "de" is German here as on
    // a German phone; the game's own names ("german", "zhHant") come next.
    const SystemLocale locale = SystemLocale::Parse(code);
    if (locale.language != SystemLanguage::Unknown && locale.language != SystemLanguage::Other) {
        s_override = LanguageFor(locale.language, locale.code);
        return true;
    }
    if (const std::optional<Language> named = LanguageNamed(code)) {
        s_override = *named;
        return true;
    }
    // The override is set on failure too, so an unknown code gives English and not the device's
    // language.
    s_override = Language::en;
    platform::LogError("Local: \"%.*s\" is not a language code the game knows; the texts are in English. "
                       "Codes: %s",
                       static_cast<int>(code.size()), code.data(), AcceptedLanguageCodes().c_str());
    return false;
}

std::string Local::AcceptedLanguageCodes() {
    // The device table's codes that give a language of their own, in alphabetical order, then the
    // refinements it reads, then the game's names that are not such a code ("de" is German, not the
    // game's "de").
    std::vector<std::string_view> iso;
    for (std::string_view code : SystemLocale::IsoCodes()) {
        const SystemLocale locale = SystemLocale::Parse(code);
        // LanguageFor answers English for languages it has no case for, so a result of English
        // means "not supported" except for "en" itself, which is let in by name.
        if (code == "en" || LanguageFor(locale.language, locale.code) != Language::en) iso.push_back(code);
    }
    std::sort(iso.begin(), iso.end());
    std::string codes;
    auto add = [&codes](std::string_view code) {
        // No comma goes in front of the first code, nor after the introduction of the second list,
        // which ends in a space.
        if (!codes.empty() && codes.back() != ' ') codes += ", ";
        codes += code;
    };
    for (std::string_view code : iso)
        add(code);
    for (std::string_view tag : LANGUAGE_TAGS)
        add(tag);
    codes += " (any region too, as de-AT or es-419); or the game's names: ";
    for (const char* name : LANGUAGE_NAMES) {
        const SystemLocale locale = SystemLocale::Parse(name);
        // The same test as in SetLanguageOverride: a name that reads as a device code would be
        // taken as that code and never reach LanguageNamed, so it is not listed as a game name.
        if (locale.language == SystemLanguage::Unknown || locale.language == SystemLanguage::Other) add(name);
    }
    return codes;
}
