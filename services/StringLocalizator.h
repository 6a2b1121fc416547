// The translation table: entries found by their normalised English text, and its JSON records.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One translated text; `lang` is a language code spelled as the localization's language names.
struct Translation {
    std::string text;
    std::string lang;

    template <class V> void VisitFields(V& v) {
        v("text", text);
        v("lang", lang);
    }
};

// An English text as the game uses it, with its translations.
struct LocalizedString {
    std::string original;
    std::vector<Translation> translations;
    // Read only by the table's editing view.
    bool showTranslations = false;

    void SetDefaults() {}
    // The first translation for `lang`, or null.
    const Translation* TranslationFor(std::string_view lang) const;

    template <class V> void VisitFields(V& v) {
        v("original", original);
        v("translations", translations);
        v("showTranslations", showTranslations);
    }
};

// The root object of the table's JSON text.
struct LocalizationJSON {
    std::vector<LocalizedString> list;

    LocalizationJSON() = default;
    explicit LocalizationJSON(std::vector<LocalizedString> entries) : list(std::move(entries)) {}

    template <class V> void VisitFields(V& v) { v("list", list); }
};

class StringLocalizator {
public:
    std::vector<LocalizedString> list;

    StringLocalizator() = default;
    explicit StringLocalizator(std::vector<LocalizedString> entries) : list(std::move(entries)) {}

    // Normalised key to entry index, built on first use; call UpdateDictionary after changing `list`.
    const std::unordered_map<std::string, std::size_t>& dict() const;
    // Rebuilds the map. Returns the keys that more than one entry has (the first such entry is kept), which
    // make a table invalid.
    std::vector<std::string> UpdateDictionary();

    // The entry whose normalised English text equals that of `original`, or null.
    const LocalizedString* Find(std::string_view original) const;

    // What every text shows in `lang`: its translation, else its English text ("en" gives the English).
    std::vector<std::string> TextsFor(std::string_view lang) const;

    // The English text in lower case with every run of white space removed: "Tap  to\nTurn" → "taptoturn".
    static std::string NormalisedKey(std::string_view text);

    // Reads a table. False, with `error` saying why, for a text that is not JSON, not an object with a
    // "list" array, or that has two entries of the same normalised key; `out` is then empty. Members of the
    // wrong type are skipped with a warning and the rest is kept.
    static bool FromJsonText(std::string_view json, StringLocalizator& out, std::string& error);

private:
    mutable std::unordered_map<std::string, std::size_t> m_dict;
    mutable bool m_dictBuilt = false;
    // Fills m_dict from scratch; collects the repeated keys when asked.
    void BuildDictionary(std::vector<std::string>* duplicates) const;
};
