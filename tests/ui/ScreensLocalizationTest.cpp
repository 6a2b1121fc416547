// Every text the screens show in words is in the translation table with all its languages: the captions
// bound at start-up, the labels that start hidden, and the words the screens write themselves.
#include "tests/game/HubFixture.h"

#include <string>

#include "services/Local.h"
#include "services/StringLocalizator.h"

namespace hub_test {
namespace {

class ScreensLocalizationTest : public HubTest {};

TEST_F(ScreensLocalizationTest, EveryCaptionOfTheScreensIsTranslatedIntoEveryLanguage) {
    Start();
    const StringLocalizator& table = hub.local->localizator();
    ASSERT_TRUE(hub.local->tableUsable());
    std::vector<std::string> texts;
    for (const Local::StringBinding& b : Local::allTexts())
        texts.push_back(b.original);
    for (const auto& late : hub.screens.lateLabels)
        texts.push_back(late.second);
    // Written by the screens and the dialogs as they open.
    for (const char* said :
         {"ON", "OFF", "LEVELS", "ENDLESS", "Connection Error", "Please check your internet connection",
          "Video Unavailable", "No video ADS are available at this moment. Please try again later!",
          "Thank You!", "Thank you"})
        texts.emplace_back(said);
    ASSERT_GT(texts.size(), 40u);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const LocalizedString* entry = table.Find(text);
        ASSERT_NE(entry, nullptr) << "not in the table";
        EXPECT_EQ(entry->translations.size(), static_cast<std::size_t>(Local::LANGUAGE_COUNT - 1));
    }
}

} // namespace
} // namespace hub_test
