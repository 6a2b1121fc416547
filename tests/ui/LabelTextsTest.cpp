// The label components that compose their text from the table: TextRemover and CombinedText, in English
// and in French.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "services/Local.h"
#include "services/StringLocalizator.h"
#include "ui/LabelTexts.h"

namespace {

// The label components read their words through Local, here loaded from a three-entry table held
// in memory. The current language is static and outlives the fixture's Local object, so TearDown
// puts English back for the tests that follow.
class LabelTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        local.jsonData = R"({"list":[
            {"original":"LEVEL:","translations":[{"text":"Niveau :","lang":"fr"}]},
            {"original":"TAP","translations":[{"text":"touchez","lang":"fr"}]},
            {"original":"TO PLAY","translations":[{"text":"pour jouer","lang":"fr"}]}]})";
        local.Init();
    }
    void TearDown() override {
        Local::SetCurrentLang(Local::Language::en);
        platform::SetLogQuiet(false);
    }
    Local local;
};

TEST_F(LabelTextsTest, TextRemoverDropsTheLastCharacterOfTheTranslation) {
    TextRemover remover;
    remover.text = "LEVEL:";
    Local::SetCurrentLang(Local::Language::en);
    EXPECT_EQ(remover.Text(), "LEVEL");
    Local::SetCurrentLang(Local::Language::fr);
    // "Niveau :" comes out in capitals and loses its colon; the space before the colon stays.
    EXPECT_EQ(remover.Text(), "NIVEAU ");
    // A character of several bytes goes whole.
    remover.text = "Café";
    Local::SetCurrentLang(Local::Language::en);
    // The word has no entry in the table, so it is used as written, and the two UTF-8 bytes of its
    // last letter are dropped together.
    EXPECT_EQ(remover.Text(), "Caf");
}

TEST_F(LabelTextsTest, CombinedTextJoinsTwoTranslationsWithASpace) {
    CombinedText combined;
    combined.textA = "TAP";
    combined.textB = "TO PLAY";
    // The table holds no English translations; in English the original strings are joined.
    Local::SetCurrentLang(Local::Language::en);
    EXPECT_EQ(combined.Text(), "TAP TO PLAY");
    Local::SetCurrentLang(Local::Language::fr);
    EXPECT_EQ(combined.Text(), "TOUCHEZ POUR JOUER");
}

} // namespace
