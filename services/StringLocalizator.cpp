// Reading the translation table, its key normalisation and its lookup map.
#include "services/StringLocalizator.h"

#include "platform/storage/JsonRecord.h"
#include "services/TextCase.h"

// Finds game texts by a key that ignores case and white space, and reads their table from JSON.
// Find normalises its argument as BuildDictionary normalised the entries, then turns the index it
// finds into a pointer into `list`. The map is a cache filled behind const methods, so the first
// lookup writes to it, and a later change to `list` reaches it only through UpdateDictionary.
// FromJsonText fills a local table and hands it over once the duplicate check has passed.
const Translation* LocalizedString::TranslationFor(std::string_view lang) const {
    for (const Translation& t : translations)
        if (t.lang == lang) return &t;
    return nullptr;
}

std::string StringLocalizator::NormalisedKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t c = 0;
        if (!TextCase::NextCodePoint(text, pos, c)) {
            // NextCodePoint has moved on by one byte here, so the loop still advances. Keeping the
            // raw byte means that texts differing only in invalid bytes get different keys.
            key += text[start];
            continue;
        }
        if (!TextCase::IsWhiteSpace(c)) TextCase::AppendUtf8(key, TextCase::LowerOf(c));
    }
    return key;
}

void StringLocalizator::BuildDictionary(std::vector<std::string>* duplicates) const {
    m_dict.clear();
    m_dict.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // emplace leaves an existing key alone, so the earliest entry wins. A key shared by three
        // entries is therefore reported twice.
        auto [it, added] = m_dict.emplace(NormalisedKey(list[i].original), i);
        if (!added && duplicates) duplicates->push_back(it->first);
    }
    m_dictBuilt = true;
}

const std::unordered_map<std::string, std::size_t>& StringLocalizator::dict() const {
    if (!m_dictBuilt) BuildDictionary(nullptr);
    return m_dict;
}

std::vector<std::string> StringLocalizator::UpdateDictionary() {
    std::vector<std::string> duplicates;
    BuildDictionary(&duplicates);
    return duplicates;
}

const LocalizedString* StringLocalizator::Find(std::string_view original) const {
    const auto& map = dict();
    const auto it = map.find(NormalisedKey(original));
    return it == map.end() ? nullptr : &list[it->second];
}

std::vector<std::string> StringLocalizator::TextsFor(std::string_view lang) const {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const LocalizedString& entry : list) {
        // "en" skips the lookup, so an entry's own "en" translation would not be used. A
        // translation that is present but empty still counts.
        const Translation* t = lang == "en" ? nullptr : entry.TranslationFor(lang);
        texts.push_back(t ? t->text : entry.original);
    }
    return texts;
}

bool StringLocalizator::FromJsonText(std::string_view json, StringLocalizator& out, std::string& error) {
    out = StringLocalizator();
    platform::OrderedJson root;
    std::string parseError;
    if (!platform::ParseJsonText(json, root, &parseError)) {
        error = "it is not valid JSON: " + parseError;
        return false;
    }
    if (!root.is_object()) {
        error = std::string("its root is ") + platform::JsonTypeName(root) + ", not an object";
        return false;
    }
    const auto list = root.find("list");
    if (list == root.end() || !list->is_array()) {
        error = "it has no \"list\" array of entries";
        return false;
    }
    LocalizationJSON read;
    platform::FromJson(root, read);
    StringLocalizator table(std::move(read.list));
    const std::vector<std::string> duplicates = table.UpdateDictionary();
    if (!duplicates.empty()) {
        error = "two entries have the same normalised key \"" + duplicates.front() + "\"";
        if (duplicates.size() > 1) error += " (and " + std::to_string(duplicates.size() - 1) + " more)";
        return false;
    }
    // The map holds indices, not pointers, so it stays right when the list moves.
    out = std::move(table);
    return true;
}
