// Localization: picks one of 24 languages, loads the translation table and translates the game's texts.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "services/StringLocalizator.h"
#include "services/SystemLocale.h"
#include "utilities/events/GameEvent.h"

// Texts are found by their English text, normalised (lower case, no white space), and the English text is
// the fallback. Outside English every text handed out is in upper case.
class Local : public platform::Cloneable<Local, platform::Behaviour> {
public:
    // The names are also the table's language codes, irregular spellings included. `de` is what a Dutch
    // device gets; German devices get `german`.
    enum class Language {
        en,
        es,
        fr,
        ru,
        zhHans,
        zhHant,
        ko,
        ja,
        pt,
        de,
        it,
        esLatin,
        ptBrazil,
        dan,
        greek,
        finnish,
        indonesian,
        malay,
        swidish,
        thai,
        turkish,
        vietnamese,
        frenchCanada,
        german,
    };
    static constexpr int LANGUAGE_COUNT = 24;

    using LanguageSwitchEventhandler = HandyUtilities::Events::GameEvent<Language>;

    // A text label the service may rewrite: how to read its text, how to show a new one, and whether it is
    // active in the scene. Both the screens' stand-in labels and the toolkit's fit (see RegisterLabel).
    struct TextLabel {
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
        // Empty: always active.
        std::function<bool()> isActive;
    };

    // A label bound at start-up with the text it showed then.
    struct StringBinding {
        TextLabel text;
        std::string original;
        // The label shows Localize(original); the argument is not used, the current language is.
        void Translate(Language lang) const;
    };

    // Raised after SwitchLang with the new language.
    LanguageSwitchEventhandler onLangSwitch;
    // The language used instead of the device's when `development` is set.
    Language debugLang = Language::en;
    // The development environment: debugLang applies and missing translations are reported.
    bool development = false;
    // The table as JSON text; when empty, Init reads it from `jsonPath`.
    std::string jsonData;
    std::string jsonPath;

    Local() = default;
    // A copy takes the settings and the table; labels, bindings and listeners stay with the original.
    Local(const Local& other);
    ~Local() override;

    // Screens register their static labels while the scene is built, before Init; Init binds those that are
    // active then and do not read as a number. Labels registered later are never bound. A label must live
    // as long as this service (both belong to the scene).
    void RegisterLabel(TextLabel label);
    // A plain label with a std::string `text` and a bool-like `active`, such as the screens' stand-ins.
    template <class Label>
    requires requires(Label& l) {
        { l.text } -> std::same_as<std::string&>;
        { l.active } -> std::convertible_to<bool>;
    }
    void RegisterLabel(Label& label) {
        RegisterLabel(TextLabel{[&label] { return label.text; },
                                [&label](const std::string& text) { label.text = text; },
                                [&label] { return static_cast<bool>(label.active); }});
    }
    // A label component with text() and SetText(), active while its node is active in the hierarchy (and,
    // when it has an `enabled` flag, while that is set): the UI toolkit's text label.
    template <class Label>
    requires requires(Label& l, std::string_view text) {
        { l.text() } -> std::convertible_to<std::string>;
        l.SetText(text);
        l.nodePtr();
    }
    void RegisterLabel(Label& label) {
        RegisterLabel(TextLabel{[&label] { return std::string(label.text()); },
                                [&label](const std::string& text) { label.SetText(text); },
                                [&label] {
                                    bool active = label.nodePtr() && label.nodePtr()->activeInHierarchy();
                                    if constexpr (requires { static_cast<bool>(label.enabled); })
                                        active = active && static_cast<bool>(label.enabled);
                                    return active;
                                }});
    }

    // A table set up with the scene, used instead of jsonData; one with repeated keys is refused (logged)
    // and the game stays in English.
    void SetLocalizator(StringLocalizator localizator);
    const StringLocalizator& localizator() const { return m_localizator; }

    // Binds the labels, loads the table, chooses the language and logs its name. A table that cannot be
    // used is logged as an error and the game runs in English.
    void Init();
    // Translates every bound label.
    static void LocalizeAll();
    // Localize(original, currentLang(), true).
    static std::string Localize(std::string_view original);
    static std::string Localize(std::string_view original, bool uppercase);
    // The translation for `lang`, else `original`. While the current language is English, `original` comes
    // back unchanged whatever `lang` and `uppercase` say. Before Init, or while the service is disabled,
    // `original` comes back unchanged too.
    static std::string Localize(std::string_view original, Language lang, bool uppercase);

    // The language for the device's locale (SetSystemLocale, else the environment).
    static Language GetSystemLanguage();
    // The device-language table: a region or script code refines Chinese, French and Portuguese.
    static Language LanguageFor(SystemLanguage language, std::string_view code);
    // The next language in value order, wrapping from german to en; relabels and raises onLangSwitch.
    static void SwitchLang();

    static Language currentLang() { return s_currentLang; }
    static void SetCurrentLang(Language lang) { s_currentLang = lang; }
    static const std::vector<StringBinding>& allTexts() { return s_allTexts; }

    // Every text of the table as it can show in `lang`: each entry's text and, outside English, its upper
    // case too. The UI bakes the glyph atlas of a language from these. Empty before Init. Entries whose
    // original is in `notDrawn` (texts that leave the game, such as share messages) are left out.
    static std::vector<std::string> TextsFor(Language lang,
                                             std::initializer_list<std::string_view> notDrawn = {});
    // Upper case as the language writes it (Turkish dotted i, Greek capitals without accents).
    static std::string ToUpper(std::string_view text, Language lang);

    static const char* LanguageName(Language lang);
    // A language name, spelled as the enumeration but in any letter case ("zhHant", "frenchcanada").
    static std::optional<Language> LanguageNamed(std::string_view name);

    // The device's locale text as the host reads it ("fr_CA.UTF-8", "zh-Hant-TW"); hosts call this before
    // Init. Until it is called, the environment's LC_ALL, LC_MESSAGES or LANG is read.
    static void SetSystemLocale(std::string locale);
    // Back to reading the environment.
    static void ResetSystemLocale();
    static std::string SystemLocaleText();

    // The hosts' --lang and ?lang=: a language code or locale tag read through the device table ("de",
    // "pt-BR", "zh-Hant"), else one of the game's names ("german"). Wins over the device and debugLang at
    // Init. An unknown code gives one error line listing the accepted ones, and English (false).
    static bool SetLanguageOverride(std::string_view code);
    // The codes SetLanguageOverride takes, as one line for a person to read.
    static std::string AcceptedLanguageCodes();
    // Locale tags that pick a language of their own beside their language's plain code.
    static constexpr std::array<std::string_view, 5> LANGUAGE_TAGS{"fr-CA", "pt-BR", "pt-PT", "zh-Hans",
                                                                   "zh-Hant"};
    static void SetLanguageOverride(Language lang) { s_override = lang; }
    static void ClearLanguageOverride() { s_override.reset(); }

    static Local* instance() { return m_instance; }
    bool initialised() const { return m_initialised; }
    // False when the table could not be used and the game runs in English.
    bool tableUsable() const { return m_tableUsable; }

private:
    static inline Local* m_instance = nullptr;
    static inline Language s_currentLang = Language::en;
    static inline std::vector<StringBinding> s_allTexts;
    static inline std::optional<std::string> s_systemLocale;
    static inline std::optional<Language> s_override;

    std::vector<TextLabel> m_labels;
    StringLocalizator m_localizator;
    bool m_localizatorSetUp = false;
    bool m_tableUsable = false;
    bool m_initialised = false;

    void BindLabels();
    void LoadTable();
    // Drops empty texts and reports codes that are not languages, so lookups see only usable texts.
    void CheckTable();
    Language ChooseLanguage() const;
};
