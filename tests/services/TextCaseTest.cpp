// Upper- and lower-casing of UTF-8: Latin with diacritics, Greek, Cyrillic, scripts without case, bad bytes.
#include "services/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Rules = TextCase::Rules;

TEST(TextCaseTest, UpperCase) {
    const struct {
        const char* text;
        Rules rules;
        const char* expected;
    } cases[] = {
        {"é", Rules::Default, "É"},
        {"Réessayer à côté", Rules::Default, "RÉESSAYER À CÔTÉ"},
        // ß has no single capital in common use: the full mapping writes SS.
        {"Straße", Rules::Default, "STRASSE"},
        {"żółć ňů ő", Rules::Default, "ŻÓŁĆ ŇŮ Ő"},
        {"ÿ", Rules::Default, "Ÿ"},
        {"Chạm để rẽ, ơ ư", Rules::Default, "CHẠM ĐỂ RẼ, Ơ Ư"},
        {"şğ ș ț", Rules::Default, "ŞĞ Ș Ț"},
        {"привет, ёж", Rules::Default, "ПРИВЕТ, ЁЖ"},
        {"їжак ґ є", Rules::Default, "ЇЖАК Ґ Є"},
        // Greek: the plain mapping keeps the accents, the Greek rules drop them.
        {"Επίπεδο", Rules::Default, "ΕΠΊΠΕΔΟ"},
        {"Επίπεδο", Rules::Greek, "ΕΠΙΠΕΔΟ"},
        {"σοφός", Rules::Greek, "ΣΟΦΟΣ"},
        {"Ώρα", Rules::Greek, "ΩΡΑ"},
        {"τσάι", Rules::Greek, "ΤΣΑΪ"},
        {"παίξεις", Rules::Greek, "ΠΑΙΞΕΙΣ"},
        {"Μαΐου", Rules::Greek, "ΜΑΪΟΥ"},
        // Turkish dotted and dotless i.
        {"için ılık", Rules::Turkish, "İÇİN ILIK"},
        {"için", Rules::Default, "IÇIN"},
        // Scripts without case stay as they are.
        {"แตะเพื่อเลี้ยว", Rules::Default, "แตะเพื่อเลี้ยว"},
        {"点击转弯 タップ 탭하여", Rules::Default, "点击转弯 タップ 탭하여"},
        {"😡 {0} ok", Rules::Default, "😡 {0} OK"},
        // Bytes that are not UTF-8 pass through.
        {"a\377b\303", Rules::Default, "A\377B\303"},
        {"\xE2\x82", Rules::Default, "\xE2\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCase::ToUpper(c.text, c.rules), c.expected) << c.text;
}

TEST(TextCaseTest, LowerCase) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"ÉCOLE", "école"},
        {"ΣΟΦΟΣ Ώ", "σοφοσ ώ"},
        {"ПРИВЕТ Ё", "привет ё"},
        {"İ I", "i i"},
        {"ẞ", "ß"},
        {"ĐỂ Ơ", "để ơ"},
        {"Ǆ", "ǆ"},
        {"タップ", "タップ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCase::ToLower(c.text), c.expected) << c.text;
}

// Every letter that has a capital lower-cases back to itself, so the two tables agree.
TEST(TextCaseTest, CapitalsLowerCaseBackToTheirLetter) {
    // Small letters whose capital belongs to another letter first (ı → I, final ς → Σ, title-case digraphs).
    const char32_t oneWay[] = {0x00B5, 0x0131, 0x017F, 0x01C5, 0x01C8, 0x01CB, 0x01F2, 0x03C2};
    int letters = 0;
    for (char32_t c = 0; c < 0x2000; ++c) {
        const char32_t upper = TextCase::UpperOf(c);
        if (upper == c) continue;
        bool skip = false;
        for (char32_t o : oneWay)
            skip = skip || o == c;
        if (skip) continue;
        ++letters;
        EXPECT_EQ(TextCase::LowerOf(upper), c) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(TextCase::UpperOf(upper), upper) << std::hex << static_cast<unsigned>(c);
    }
    // The whole of Latin-1, Latin Extended-A, Greek and Cyrillic's basic letters at least.
    EXPECT_GT(letters, 26 + 30 + 60 + 24 + 64);
}

TEST(TextCaseTest, WhiteSpaceIsWhatARegularExpressionSees) {
    for (char32_t c :
         {U' ', U'\t', U'\n', U'\r', U'\v', U'\f', char32_t{0xA0}, char32_t{0x2009}, char32_t{0x3000}})
        EXPECT_TRUE(TextCase::IsWhiteSpace(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'a', U'_', char32_t{0x200B}, char32_t{0x0E40}})
        EXPECT_FALSE(TextCase::IsWhiteSpace(c)) << static_cast<unsigned>(c);
}

} // namespace
