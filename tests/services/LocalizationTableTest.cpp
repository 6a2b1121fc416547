// The shipped translation table: complete in every language, holding the game's texts, drawable by its fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Compiled once for the whole program by the UI toolkit's font code.
#include <stb/stb_truetype.h>

#include "services/Local.h"
#include "services/LocalNotification.h"
#include "services/TextCase.h"

using Language = Local::Language;

namespace {

// Binary mode keeps the bytes as stored, which font files need as much as JSON. A file that cannot
// be opened gives an empty string and no error, so callers judge the content instead.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment variable wins over the path compiled in; one that is set but empty counts as
// unset.
std::string AssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS"); env && *env) return env;
    return QF_SOURCE_ASSETS;
}

// Starts at 1 because value 0 is English, whose text is the key itself. This relies on the enum
// running without gaps from 0 to LANGUAGE_COUNT - 1.
std::vector<Language> Translated() {
    std::vector<Language> all;
    for (int i = 1; i < Local::LANGUAGE_COUNT; ++i)
        all.push_back(static_cast<Language>(i));
    return all;
}

// The range from '\t' to '\r' covers codes 9 to 13. The test ignores the locale and does not match
// the bytes of multi-byte UTF-8 characters.
bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Emoji appear only in the share texts, which the platform's share sheet draws with the system's emoji font.
bool IsEmoji(char32_t c) {
    // The last two are the emoji variation selector and the zero-width joiner, which shape
    // neighbouring emoji and draw nothing themselves. 🎉 is U+1F389 and falls in the first range.
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0xFE0F || c == 0x200D;
}

// The table is parsed once and shared by the tests, which reach it through a const reference and
// so cannot disturb one another.
class LocalizationTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_table = new StringLocalizator();
        // The outcome is stored here and asserted in SetUp, so a failed load shows up in each test
        // with the loader's own message.
        s_loaded =
            StringLocalizator::FromJsonText(ReadText(AssetsDir() + "/localization.json"), *s_table, s_error);
    }
    static void TearDownTestSuite() {
        delete s_table;
        s_table = nullptr;
    }
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so loops over an empty
    // table cannot pass by having nothing to check.
    void SetUp() override { ASSERT_TRUE(s_loaded) << s_error; }

    static const StringLocalizator& Table() { return *s_table; }

    static inline StringLocalizator* s_table = nullptr;
    static inline bool s_loaded = false;
    static inline std::string s_error;
};

TEST_F(LocalizationTableTest, EveryEntryHasOneTextInEachOtherLanguage) {
    // Matches {0} or {12}, but not {} or {name}.
    const std::regex placeholder(R"(\{\d+\})");
    for (const LocalizedString& entry : Table().list) {
        // A multiset ignores order but counts repeats: a translation may put {1} before {0}, yet
        // using {0} twice where the original has it once fails.
        std::multiset<std::string> wanted;
        for (auto it = std::sregex_iterator(entry.original.begin(), entry.original.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            wanted.insert(it->str());
        std::map<std::string, int> perLanguage;
        // Counting instead of just marking lets a language listed twice show up as 2.
        for (const Translation& t : entry.translations)
            ++perLanguage[t.lang];
        for (Language lang : Translated()) {
            const std::string name = Local::LanguageName(lang);
            // For an absent language operator[] inserts 0, so the failure prints a count. Erasing
            // the name afterwards leaves in the map just the codes that match no translated
            // language.
            EXPECT_EQ(perLanguage[name], 1) << entry.original << " / " << name;
            perLanguage.erase(name);
            const Translation* t = entry.TranslationFor(name);
            // The count above has already reported a missing text; there is nothing further to
            // compare.
            if (!t) continue;
            EXPECT_FALSE(t->text.empty()) << entry.original << " / " << name;
            EXPECT_FALSE(IsAsciiSpace(t->text.front()) || IsAsciiSpace(t->text.back()))
                << entry.original << " / " << name << ": \"" << t->text << '"';
            std::multiset<std::string> found;
            for (auto it = std::sregex_iterator(t->text.begin(), t->text.end(), placeholder);
                 it != std::sregex_iterator(); ++it)
                found.insert(it->str());
            EXPECT_EQ(found, wanted) << entry.original << " / " << name << ": " << t->text;
        }
        // Nothing for English (its text is the key) or for codes that are not languages.
        for (const auto& [code, count] : perLanguage)
            ADD_FAILURE() << entry.original << " has " << count << " texts for \"" << code << '"';
    }
}

TEST_F(LocalizationTableTest, HoldsEveryTextTheCodeAsksFor) {
    std::vector<std::string> asked{"ENDLESS MODE",
                                   "LEVEL MODE",
                                   "HIGH",
                                   "LEVEL",
                                   "TRIES",
                                   "TAP TO TURN",
                                   "TAP TO JUMP",
                                   "TAP TO PLAY",
                                   "Thank You!",
                                   "Thank you",
                                   "Connection Error",
                                   "Please check your internet connection",
                                   "OK",
                                   "Video Unavailable",
                                   "No video ADS are available at this moment. Please try again later!",
                                   "😡 Nooo! So close. Scored {0} on #Quillfen. 🎉 Top is {1}. Play now!",
                                   "😱 💥 I’m on level {0}. Having a blast in #Quillfen. Play now!",
                                   "😱 💥 I’m on level {0} in #Quillfen. Play now!"};
    // The messages come from a default-constructed object, so a reworded default needs its key in
    // the table changed too.
    for (const std::string& message : LocalNotification().messages)
        asked.push_back(message);
    // Each number has a key of its own, such as "Reach level 5"; these sentences use no
    // placeholder.
    for (int level : {5, 10, 20, 30, 50})
        asked.push_back("Reach level " + std::to_string(level));
    for (int attempts : {10, 50, 100, 500})
        asked.push_back("Make " + std::to_string(attempts) + " attempts");
    // A non-fatal check, so one run lists all the missing texts.
    for (const std::string& text : asked)
        EXPECT_NE(Table().Find(text), nullptr) << text;
}

// The faces the UI writes each language with, first choice first.
class Fonts {
public:
    // The && chain stops at the first face that fails, so m_problem names that one and is not
    // overwritten by later faces.
    Fonts() {
        m_ok = Load(LATIN, "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0) &&
               Load(THAI, "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0);
        // One collection file holds the four CJK faces. Face 0 goes to slot 2 and face 3 to slot
        // 5, the numbering ChainFor counts on.
        for (int face = 0; face < 4; ++face)
            m_ok =
                m_ok && Load(CJK_JP + face, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", face);
    }
    bool ok() const { return m_ok; }
    const std::string& problem() const { return m_problem; }

    // Returns slots in m_info. Thai falls back to the Latin face for what its own lacks, while a
    // CJK face must also draw the Latin letters and digits in its texts. A language added to the
    // enum gets Latin until it has a case here.
    std::vector<int> ChainFor(Language lang) const {
        switch (lang) {
        case Language::thai:
            return {THAI, LATIN};
        case Language::ja:
            return {CJK_JP};
        case Language::ko:
            return {CJK_JP + 1};
        case Language::zhHans:
            return {CJK_JP + 2};
        case Language::zhHant:
            return {CJK_JP + 3};
        default:
            return {LATIN};
        }
    }
    bool Has(int face, char32_t c) const {
        // Glyph 0 is the font's "missing character" glyph, so it means the face cannot draw the
        // code point.
        return stbtt_FindGlyphIndex(&m_info[face], static_cast<int>(c)) != 0;
    }

private:
    static constexpr int LATIN = 0;
    static constexpr int THAI = 1;
    static constexpr int CJK_JP = 2;

    bool Load(int slot, const std::string& path, int face) {
        const std::string text = ReadText(path);
        m_data[slot].assign(text.begin(), text.end());
        // Empty data is turned away before the font code reads a header from it. The value -1 is
        // also what stb_truetype returns for a face index the file does not have.
        const int offset = m_data[slot].empty() ? -1 : stbtt_GetFontOffsetForIndex(m_data[slot].data(), face);
        if (offset < 0 || !stbtt_InitFont(&m_info[slot], m_data[slot].data(), offset)) {
            m_problem = path + " face " + std::to_string(face) + " cannot be opened";
            return false;
        }
        return true;
    }

    // stb_truetype keeps a pointer into these bytes and makes no copy, so they must stay unchanged
    // for as long as m_info is used.
    std::vector<unsigned char> m_data[6];
    stbtt_fontinfo m_info[6]{};
    bool m_ok = false;
    std::string m_problem;
};

TEST_F(LocalizationTableTest, EveryCharacterHasAGlyphInTheLanguagesFonts) {
    const Fonts fonts;
    // Missing font packages fail the test instead of skipping it.
    ASSERT_TRUE(fonts.ok()) << fonts.problem() << " (the fonts-noto-core and fonts-noto-cjk packages)";
    for (int i = 0; i < Local::LANGUAGE_COUNT; ++i) {
        const auto lang = static_cast<Language>(i);
        const std::vector<int> chain = fonts.ChainFor(lang);
        // A set, so a character used in many texts is reported once per language.
        std::set<char32_t> missing;
        for (const LocalizedString& entry : Table().list) {
            const Translation* t = entry.TranslationFor(Local::LanguageName(lang));
            // A missing translation falls back to the English text here; the entry test is the one
            // that reports it.
            const std::string& text = lang == Language::en || !t ? entry.original : t->text;
            // What shows is mostly the upper case; both forms must draw.
            for (const std::string& shown : {text, Local::ToUpper(text, lang)}) {
                std::size_t pos = 0;
                while (pos < shown.size()) {
                    char32_t c = 0;
                    // NextCodePoint is what moves pos forward, so broken UTF-8 must end the test
                    // and not just be noted.
                    ASSERT_TRUE(TextCase::NextCodePoint(shown, pos, c)) << entry.original << ": bad UTF-8";
                    // Control characters such as a line break need no glyph.
                    if (c < 0x20 || IsEmoji(c)) continue;
                    bool drawn = false;
                    for (int face : chain)
                        drawn = drawn || fonts.Has(face, c);
                    if (!drawn) missing.insert(c);
                }
            }
        }
        for (char32_t c : missing)
            ADD_FAILURE() << Local::LanguageName(lang) << ": no glyph for U+" << std::hex << std::uppercase
                          << static_cast<unsigned>(c);
    }
}

} // namespace
