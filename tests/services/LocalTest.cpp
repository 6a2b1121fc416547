// Localization: lookups across case and white space, fallbacks, device languages, bad tables, bound labels.
#include "services/Local.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"

using platform::LogCapture;
using platform::LogLevel;
using Language = Local::Language;

namespace {

// A small table: French has everything, Spanish only "Thank You!", Greek and Turkish one word each.
const char* const TABLE = R"({"list": [
  {"original": "Thank You!", "translations": [
    {"text": "Merci !", "lang": "fr"}, {"text": "¡Gracias!", "lang": "es"}]},
  {"original": "TAP TO TURN", "translations": [{"text": "Touchez pour tourner", "lang": "fr"}]},
  {"original": "LEVEL", "translations": [
    {"text": "Niveau", "lang": "fr"}, {"text": "Επίπεδο", "lang": "greek"}, {"text": "Bölüm için", "lang": "turkish"},
    {"text": "Level", "lang": "klingon"}]}
]})";

// A label as the screens' stand-ins have it.
struct PlainLabel {
    // RegisterLabel takes this shape with its public members as well as the accessor shape below,
    // and the tests cover both.
    std::string text;
    bool active = true;
};

// A label as the UI toolkit has it: text behind accessors, active through its node.
struct FakeNode {
    bool on = true;
    bool activeInHierarchy() const { return on; }
};
// The label has no active flag of its own: whether it counts as active is asked of the node behind
// nodePtr().
struct ToolkitLabel {
    std::string shown;
    FakeNode* owner = nullptr;
    bool enabled = true;
    const std::string& text() const { return shown; }
    // The view is copied into the label's own string, so the caller's text need not outlive the
    // call.
    void SetText(std::string_view t) { shown = std::string(t); }
    FakeNode* nodePtr() const { return owner; }
};

class LocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        // Override, locale and current language are static, so what an earlier test left would
        // otherwise leak in.
        Local::ClearLanguageOverride();
        // A fixed device locale keeps the results independent of the machine the tests run on.
        Local::SetSystemLocale("en_US.UTF-8");
    }
    void TearDown() override {
        // The service goes first. LocalLabelsTest registers its own members by reference, and
        // those are destroyed before this base class's `local`, so waiting for the destructor
        // would leave a service bound to labels that are gone.
        local.reset();
        Local::ResetSystemLocale();
        Local::ClearLanguageOverride();
        Local::SetCurrentLang(Language::en);
        platform::SetLogQuiet(false);
    }

    // A started service on `json` for a device with `locale`.
    Local& Start(const std::string& locale, const std::string& json = TABLE) {
        // The locale must be set before Init, which reads it to choose the language.
        Local::SetSystemLocale(locale);
        // An existing service is kept and only started again, and `json` is then ignored. A test
        // that wants another table has to reset `local` first.
        if (!local) Make(json);
        local->Init();
        return *local;
    }
    // Builds the service without Init, for tests that set options or register labels before it
    // starts.
    Local& Make(const std::string& json = TABLE) {
        local = std::make_unique<Local>();
        local->jsonData = json;
        return *local;
    }

    std::unique_ptr<Local> local;
};

TEST_F(LocalTest, TextsDifferingOnlyInCaseAndWhiteSpaceFindTheSameEntry) {
    Start("fr_FR.UTF-8");
    // All of these reduce to the key "thankyou!". The last one holds a no-break space in UTF-8,
    // which counts as white space too.
    for (const char* asked :
         {"Thank You!", "thank you!", "THANK  YOU!", "Thank\nYou!", " Thank\r\n\tyou! ", "Thank\xC2\xA0You!"})
        EXPECT_EQ(Local::Localize(asked), "MERCI !") << asked;
}

TEST_F(LocalTest, NormalisedKeyIsLowerCaseWithoutWhiteSpace) {
    // Lower-casing goes letter by letter beyond ASCII: the last sigma of the Greek word becomes
    // the ordinary small form, not the word-final one, so the key does not depend on a letter's
    // position.
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"Tap  to\nTurn", "taptoturn"}, {"ÉCRAN Vidé", "écranvidé"},
        {"ПРИВЕТ мир", "приветмир"},    {"ΣΟΦΟΣ", "σοφοσ"},
        {"İ\xE3\x80\x80X", "ix"}, // ideographic space removed, dotted capital I lower-cases to i
        {"点击 转弯", "点击转弯"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringLocalizator::NormalisedKey(c.text), c.key) << c.text;
}

TEST_F(LocalTest, FallsBackToTheEnglishText) {
    const struct {
        const char* locale;
        const char* original;
        bool uppercase;
        const char* expected;
    } cases[] = {
        // English: unchanged, even when upper case is asked for.
        {"en_GB", "Thank You!", true, "Thank You!"},
        {"en_GB", "Not in the table", true, "Not in the table"},
        {"fr_FR", "Thank You!", true, "MERCI !"},
        {"fr_FR", "Thank You!", false, "Merci !"},
        // Unknown key: the English text, upper-cased outside English.
        {"fr_FR", "Not in the table", true, "NOT IN THE TABLE"},
        {"fr_FR", "Not in the table", false, "Not in the table"},
        // Known key without a text for the language.
        {"es_ES", "TAP TO TURN", true, "TAP TO TURN"},
        {"es_ES", "Thank You!", true, "¡GRACIAS!"},
        // A device language the game does not have plays in English.
        {"sv_SE", "Thank You!", true, "Thank You!"},
        {"xx_YY", "Thank You!", true, "Thank You!"},
    };
    for (const auto& c : cases) {
        // Each case starts the same service again, so this also shows that a second Init picks up
        // a changed locale.
        Start(c.locale);
        EXPECT_EQ(Local::Localize(c.original, c.uppercase), c.expected) << c.locale << " " << c.original;
    }
}

TEST_F(LocalTest, LanguageWithoutTranslationsFallsBackToUpperCaseEnglish) {
    Start("en_US");
    // TABLE has no Malay text. Setting the language after Start goes past the device choice, so
    // the game is outside English with nothing translated and the English text is upper-cased.
    Local::SetCurrentLang(Language::malay);
    EXPECT_EQ(Local::Localize("Thank You!"), "THANK YOU!");
    // The explicit language form reads the asked language's text while the game is not in English.
    EXPECT_EQ(Local::Localize("Thank You!", Language::es, true), "¡GRACIAS!");
}

TEST_F(LocalTest, UnchangedBeforeInitAndWhileDisabled) {
    Local::SetCurrentLang(Language::fr);
    // The current language alone changes nothing: without a started service Localize hands the
    // text back as it came, case included.
    EXPECT_EQ(Local::Localize("Thank You!"), "Thank You!");
    Start("fr_FR").SetEnabled(false);
    EXPECT_EQ(Local::Localize("Thank You!"), "Thank You!");
    // Enabling again is enough; the table and the language survive the pause without another Init.
    local->SetEnabled(true);
    EXPECT_EQ(Local::Localize("Thank You!"), "MERCI !");
}

TEST_F(LocalTest, DevelopmentReportsMissingTextsAndUsesDebugLang) {
    LogCapture log;
    // `development` and `debugLang` are set on a service that has not started, because Init uses
    // them. Start then keeps this service and its options.
    Make().development = true;
    local->debugLang = Language::es;
    Start("fr_FR");
    // debugLang wins over the French device locale.
    EXPECT_EQ(Local::currentLang(), Language::es);
    EXPECT_EQ(Local::Localize("TAP TO TURN"), "TAP TO TURN");
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "String \"TAP TO TURN\" does not have translation for language: es. Check localizator."));
    Local::Localize("Nowhere  Found");
    // This warning quotes the normalised key, so "Nowhere  Found" appears as "nowherefound". The
    // one above quotes the text as it was written.
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "String \"nowherefound\" is not specified. Check localizator."));
}

TEST_F(LocalTest, ReleaseBuildsStayQuietAboutMissingTexts) {
    Start("fr_FR");
    // The capture starts after Start on purpose: loading TABLE warns about its "klingon" entry,
    // and that warning would spoil the count of zero.
    LogCapture log;
    Local::Localize("Nowhere found");
    // The text is in the table but has no Spanish version, so the second kind of missing text is
    // covered too.
    Local::Localize("TAP TO TURN", Language::es, true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(LocalTest, LogsTheChosenLanguageAndUnknownLanguageCodes) {
    LogCapture log;
    Start("fr_CA.UTF-8");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "frenchCanada"));
    // An unknown language code in the table costs a warning but does not stop the load, and French
    // still gets chosen.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"klingon\""));
}

TEST_F(LocalTest, DeviceLocaleChoosesTheGameLanguage) {
    // Language::de is what Dutch devices get, while German has its own value, `german`. For
    // Chinese the script beats the region: zh_HK gives zhHant but zh-Hans-HK gives zhHans. A
    // codeset such as ".UTF-8" has no effect, and empty or unreadable text gives English.
    const struct {
        const char* locale;
        Language expected;
    } cases[] = {
        {"fr_CA.UTF-8", Language::frenchCanada},
        {"fr-CA", Language::frenchCanada},
        {"fr_FR.UTF-8", Language::fr},
        {"fr", Language::fr},
        {"pt", Language::ptBrazil},
        {"pt_BR.UTF-8", Language::ptBrazil},
        {"pt_PT.UTF-8", Language::pt},
        {"zh", Language::zhHans},
        {"zh_CN.UTF-8", Language::zhHans},
        {"zh_SG", Language::zhHans},
        {"zh_TW.UTF-8", Language::zhHant},
        {"zh_HK", Language::zhHant},
        {"zh-Hant-TW", Language::zhHant},
        {"zh-Hans-HK", Language::zhHans},
        {"nl_NL.UTF-8", Language::de},
        {"nl_BE", Language::de},
        {"de_DE.UTF-8", Language::german},
        {"de-AT", Language::german},
        {"en_GB.UTF-8", Language::en},
        {"es_ES", Language::es},
        {"es_MX", Language::es},
        {"it_IT", Language::it},
        {"ru_RU.KOI8-R", Language::ru},
        {"uk_UA", Language::ru},
        {"el_GR", Language::greek},
        {"fi_FI", Language::finnish},
        {"id_ID", Language::indonesian},
        {"in_ID", Language::indonesian},
        {"ja_JP", Language::ja},
        {"ko_KR", Language::ko},
        {"th_TH", Language::thai},
        {"tr_TR", Language::turkish},
        {"vi_VN", Language::vietnamese},
        // Languages the game has but never picks from the device, and languages it lacks.
        {"sv_SE.UTF-8", Language::en},
        {"da_DK", Language::en},
        {"ms_MY", Language::en},
        {"nb_NO", Language::en},
        {"pl_PL", Language::en},
        {"cs_CZ", Language::en},
        {"sr_RS@latin", Language::en},
        {"C.UTF-8", Language::en},
        {"POSIX", Language::en},
        {"", Language::en},
        {"!!", Language::en},
    };
    for (const auto& c : cases) {
        Local::SetSystemLocale(c.locale);
        // GetSystemLanguage is static and works from the locale alone, so no service is started
        // here.
        EXPECT_EQ(Local::GetSystemLanguage(), c.expected) << '"' << c.locale << '"';
    }
}

TEST_F(LocalTest, WithoutAHostLocaleTheEnvironmentDecides) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv below may invalidate the pointer getenv returned.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // SetUp gave a host locale, which would hide the environment, so it is dropped first.
    Local::ResetSystemLocale();
    setenv("LC_ALL", "pt_PT.UTF-8", 1);
    EXPECT_EQ(Local::GetSystemLanguage(), Language::pt);
    // A variable that was unset has to be unset again: an empty value is not the same state for
    // the tests that follow.
    if (previous)
        setenv("LC_ALL", previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(LocalTest, HostOverrideWinsOverTheDevice) {
    const struct {
        // The first two are the game's own names, taken without regard to case ("zhhant" for
        // zhHant); the third is a device-style code.
        const char* code;
        Language expected;
    } cases[] = {{"german", Language::german}, {"zhhant", Language::zhHant}, {"pt_PT", Language::pt}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Local::SetLanguageOverride(c.code)) << c.code;
        // The device says French each time, so the expected language can only come from the
        // override.
        Start("fr_FR");
        EXPECT_EQ(Local::currentLang(), c.expected) << c.code;
    }
    LogCapture log;
    EXPECT_FALSE(Local::SetLanguageOverride("xx"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"xx\""));
}

// The codes people type: every one reads as the device table reads the same text, and the game's own names
// follow; an unknown one is one line naming the accepted codes, and English.
TEST_F(LocalTest, TypedLanguageCodesMapAsTheDeviceTableDoes) {
    // Where a typed code is also a game name, the device reading wins: "de" gives german, not
    // Language::de, which "nl" reaches. "sv" is accepted yet gives English, as on a device, and
    // Swedish is had only by the game's name "swidish".
    const struct {
        const char* code;
        Language expected;
    } cases[] = {
        {"de", Language::german},
        {"de-AT", Language::german},
        {"de_CH", Language::german},
        {"nl", Language::de},
        {"pt", Language::ptBrazil},
        {"pt-BR", Language::ptBrazil},
        {"pt-PT", Language::pt},
        {"zh", Language::zhHans},
        {"zh-Hans", Language::zhHans},
        {"zh-Hant", Language::zhHant},
        {"zh-TW", Language::zhHant},
        {"fr", Language::fr},
        {"fr-CA", Language::frenchCanada},
        {"es", Language::es},
        {"es-419", Language::es},
        {"th", Language::thai},
        {"ja", Language::ja},
        {"ko", Language::ko},
        {"el", Language::greek},
        {"fi", Language::finnish},
        {"id", Language::indonesian},
        {"tr", Language::turkish},
        {"vi", Language::vietnamese},
        {"ru", Language::ru},
        {"uk", Language::ru},
        {"it", Language::it},
        {"en-GB", Language::en},
        {"sv", Language::en},
        {"DE", Language::german},
        {"german", Language::german},
        {"thai", Language::thai},
        {"dan", Language::dan},
        {"swidish", Language::swidish},
        {"malay", Language::malay},
        {"esLatin", Language::esLatin},
        {"frenchcanada", Language::frenchCanada},
    };
    for (const auto& c : cases) {
        // Without this, a code that changed nothing could pass on the override left by the case
        // before it.
        Local::ClearLanguageOverride();
        LogCapture log;
        EXPECT_TRUE(Local::SetLanguageOverride(c.code)) << c.code;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.code;
        Start("fr_FR");
        EXPECT_EQ(Local::currentLang(), c.expected) << c.code;
        // A code the device could report gives what the device would get.
        const SystemLocale locale = SystemLocale::Parse(c.code);
        // A code that does not parse to a known system language, as a game name may not, has no
        // device answer to compare with and is skipped.
        if (locale.language != SystemLanguage::Other && locale.language != SystemLanguage::Unknown) {
            // This overwrites the locale Start has set, which does no harm because the next case
            // calls Start again.
            Local::SetSystemLocale(c.code);
            EXPECT_EQ(Local::GetSystemLanguage(), c.expected) << c.code;
        }
    }
}

TEST_F(LocalTest, EveryListedCodeIsAcceptedAndAnUnknownOneGivesEnglish) {
    // Each code the error line offers is taken (the line cannot offer what fails).
    const std::string codes = Local::AcceptedLanguageCodes();
    const std::string names = "the game's names: ";
    // Asserted because the code below cuts the string at this position.
    ASSERT_NE(codes.find(names), std::string::npos) << codes;
    int listed = 0;
    // The line holds two comma-separated lists: the codes before the first " (", and the game's
    // names after their heading.
    for (const std::string& list :
         {codes.substr(0, codes.find(" (")), codes.substr(codes.find(names) + names.size())}) {
        std::size_t start = 0;
        while (start < list.size()) {
            // The last item has no comma after it, so the end of the list stands in. For "de, fr"
            // the first pass reads "de" and moves to 4, the second reads "fr" up to 6 and moves to
            // 8, which ends the loop.
            const std::size_t comma = std::min(list.find(", ", start), list.size());
            const std::string code = list.substr(start, comma - start);
            EXPECT_TRUE(Local::SetLanguageOverride(code)) << code;
            ++listed;
            start = comma + 2;
        }
    }
    // If the line changed shape and the loop found little or nothing, the checks inside it would
    // pass unnoticed. This floor prevents that.
    EXPECT_GT(listed, 30);
    // A game name that a typed code reads otherwise is not offered ("de" is German, "pt" Brazilian).
    const std::string nameList = ", " + codes.substr(codes.find(names) + names.size()) + ",";
    for (const char* clash : {", de,", ", pt,", ", en,"})
        EXPECT_EQ(nameList.find(clash), std::string::npos) << clash;
    for (const char* code : {"zz", "xx-YY", "klingon"}) {
        // A valid override comes first, so the test shows that a refused code also removes the
        // earlier choice: the result must be English, neither Japanese nor the device's French.
        Local::SetLanguageOverride(Language::ja);
        LogCapture log;
        EXPECT_FALSE(Local::SetLanguageOverride(code));
        // Exactly one line is allowed, and the assertion also guards the Lines()[0] reads below.
        ASSERT_EQ(log.Lines().size(), 1u) << code;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + code + "\""), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("de, "), std::string::npos) << "lists the codes";
        EXPECT_NE(log.Lines()[0].text.find("pt-BR"), std::string::npos) << "lists the tags";
        Start("fr_FR");
        EXPECT_EQ(Local::currentLang(), Language::en) << code;
    }
}

TEST_F(LocalTest, UnusableTablesAreReportedAndTheGameRunsInEnglish) {
    const struct {
        const char* name;
        const char* json;
        const char* problem;
    } cases[] = {
        {"not JSON", R"({"list": [ {"original": "Thank You!")", "not valid JSON"},
        {"not an object", R"([1, 2, 3])", "not an object"},
        {"no list", R"({"entries": []})", "no \"list\""},
        {"repeated key",
         R"({"list": [{"original": "Thank You!", "translations": []},
                      {"original": "thank  YOU!", "translations": [{"text": "Merci", "lang": "fr"}]}]})",
         "same normalised key \"thankyou!\""},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // Start keeps a service that exists and ignores its json, so the old one has to go before
        // each case brings its own table.
        local.reset();
        Start("fr_FR", c.json);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem)) << c.name;
        EXPECT_FALSE(local->tableUsable()) << c.name;
        // An unusable table overrides the device's choice: the game stays in English rather than
        // French with no texts.
        EXPECT_EQ(Local::currentLang(), Language::en) << c.name;
        // Being in English, Localize also leaves the case alone, so the text comes back exactly as
        // asked.
        EXPECT_EQ(Local::Localize("Thank You!"), "Thank You!") << c.name;
    }
}

TEST_F(LocalTest, MissingTableFileAndRepeatedKeysOfASetUpTableAreReported) {
    {
        LogCapture log;
        // Built by hand instead of through Make, which would fill jsonData; here the table can
        // only come from the file.
        local = std::make_unique<Local>();
        local->jsonPath = "/nonexistent/localization.json";
        Start("fr_FR");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/localization.json"));
        EXPECT_EQ(Local::currentLang(), Language::en);
    }
    {
        LogCapture log;
        local = std::make_unique<Local>();
        // A table handed over ready-made never passes the JSON reader, yet repeated keys must be
        // caught here too: "OK" and " ok " both reduce to "ok".
        local->SetLocalizator(StringLocalizator({{"OK", {}, false}, {" ok ", {}, false}}));
        Start("fr_FR");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"ok\""));
        EXPECT_EQ(Local::currentLang(), Language::en);
    }
}

TEST_F(LocalTest, BadMembersAreSkippedAndTheRestOfTheTableServes) {
    LogCapture log;
    Start("fr_FR", R"({"list": [
        {"original": "Broken", "translations": "not a list"},
        {"original": "Empty", "translations": [{"text": "", "lang": "fr"}]},
        {"original": "Thank You!", "translations": [{"text": "Merci", "lang": "fr"}]}]})");
    // One bad member costs only itself, unlike a repeated key, which makes the whole table
    // unusable.
    EXPECT_TRUE(local->tableUsable());
    EXPECT_EQ(Local::Localize("Thank You!"), "MERCI");
    // An empty text would blank the label: the English text shows instead.
    EXPECT_EQ(Local::Localize("Empty"), "EMPTY");
    // At least one warning for the translations that are not a list and one for the empty text.
    EXPECT_GE(log.Count(LogLevel::Warning), 2);
}

TEST_F(LocalTest, UpperCaseFollowsTheLanguage) {
    Start("el_GR");
    // Greek capitals drop the accent: the table's "Επίπεδο" has one and the result has none.
    EXPECT_EQ(Local::Localize("LEVEL"), "ΕΠΙΠΕΔΟ");
    Start("tr_TR");
    // In Turkish a small i becomes a dotted capital, so "için" turns into "İÇİN".
    EXPECT_EQ(Local::Localize("LEVEL"), "BÖLÜM İÇİN");
    // The English fallback keeps the plain rules even on a Turkish device.
    EXPECT_EQ(Local::Localize("tip it"), "TIP IT");
}

// ---------------------------------------------------------------- bound labels

class LocalLabelsTest : public LocalTest {
protected:
    PlainLabel thanks{"Thank You!"};
    PlainLabel tap{"TAP TO TURN"};
    PlainLabel zero{"0"};
    // Counters are recognised with spaces around the number or a decimal point in it, so this
    // label and the next must stay unbound.
    PlainLabel twelve{" 12 "};
    PlainLabel decimal{"1.5"};
    // The same text as `thanks`, so only its being inactive can keep it from being translated.
    PlainLabel hidden{"Thank You!", false};
    PlainLabel empty{""};
    FakeNode node;
    ToolkitLabel toolkit{"LEVEL", &node};

    // Called between Make and Start: the service has to exist to take the labels, and Init is what
    // binds them.
    void Register() {
        for (PlainLabel* l : {&thanks, &tap, &zero, &twelve, &decimal, &hidden, &empty})
            local->RegisterLabel(*l);
        local->RegisterLabel(toolkit);
    }
};

TEST_F(LocalLabelsTest, InitBindsActiveTextLabelsButNotCounters) {
    Make();
    Register();
    Start("fr_FR");
    std::vector<std::string> bound;
    for (const Local::StringBinding& b : Local::allTexts())
        bound.push_back(b.original);
    // Bindings follow the order of registration. Of the eight labels, the three numbers, the
    // inactive one and the empty one are left out.
    EXPECT_EQ(bound, (std::vector<std::string>{"Thank You!", "TAP TO TURN", "LEVEL"}));

    Local::LocalizeAll();
    EXPECT_EQ(thanks.text, "MERCI !");
    EXPECT_EQ(tap.text, "TOUCHEZ POUR TOURNER");
    EXPECT_EQ(toolkit.shown, "NIVEAU");
    EXPECT_EQ(zero.text, "0");
    EXPECT_EQ(twelve.text, " 12 ");
    EXPECT_EQ(decimal.text, "1.5");
    EXPECT_EQ(hidden.text, "Thank You!");
}

TEST_F(LocalLabelsTest, ToolkitLabelOnAnInactiveNodeIsNotBound) {
    // Switched off before Init, which looks at the node when binding. The label's own `enabled`
    // stays true, so the node alone decides.
    node.on = false;
    Make();
    Register();
    Start("fr_FR");
    Local::LocalizeAll();
    EXPECT_EQ(toolkit.shown, "LEVEL");
}

TEST_F(LocalLabelsTest, SwitchLangWalksTheLanguagesAndWrapsToEnglish) {
    Make();
    Register();
    Start("en_US");
    std::vector<Language> raised;
    local->onLangSwitch.AddListener([&raised](Language l) { raised.push_back(l); });

    // SwitchLang rewrites the bound labels itself; no LocalizeAll is needed after it.
    Local::SwitchLang();
    EXPECT_EQ(Local::currentLang(), Language::es);
    EXPECT_EQ(thanks.text, "¡GRACIAS!");
    EXPECT_EQ(tap.text, "TAP TO TURN");

    // Jumps near the end of the order to reach the wrap in two switches. The call raises no event,
    // as the list checked at the end has no frenchCanada.
    Local::SetCurrentLang(Language::frenchCanada);
    Local::SwitchLang();
    EXPECT_EQ(Local::currentLang(), Language::german);
    Local::SwitchLang();
    EXPECT_EQ(Local::currentLang(), Language::en);
    // The English text returns because each binding keeps its original; it could not be won back
    // from the translated label.
    EXPECT_EQ(thanks.text, "Thank You!");
    EXPECT_EQ(tap.text, "TAP TO TURN");
    EXPECT_EQ(toolkit.shown, "LEVEL");
    EXPECT_EQ(zero.text, "0");
    EXPECT_EQ(raised, (std::vector<Language>{Language::es, Language::german, Language::en}));
}

TEST_F(LocalLabelsTest, BindingsLeaveWithTheirService) {
    Make();
    Register();
    Start("fr_FR");
    ASSERT_FALSE(Local::allTexts().empty());
    // The bindings are static but leave with the service, so nothing can write to labels through
    // it afterwards.
    local.reset();
    EXPECT_TRUE(Local::allTexts().empty());
    Local::LocalizeAll(); // no service: nothing to touch
    EXPECT_EQ(Local::Localize("Thank You!"), "Thank You!");
}

TEST_F(LocalTest, TextsForALanguageCoverWhatItCanShow) {
    Start("fr_FR");
    const std::vector<std::string> fr = Local::TextsFor(Language::fr);
    // Each entry gives its text as written and then upper-cased, in table order, because a label
    // may ask for either form: three entries make six texts.
    const std::vector<std::string> expectedFr{
        "Merci !", "MERCI !", "Touchez pour tourner", "TOUCHEZ POUR TOURNER", "Niveau", "NIVEAU"};
    EXPECT_EQ(fr, expectedFr);
    const std::vector<std::string> es = Local::TextsFor(Language::es);
    // Index 2 is the first form of the second entry; indexes 0 and 1 hold "¡Gracias!" and its
    // upper-case form.
    EXPECT_EQ(es[2], "TAP TO TURN"); // no Spanish text: the English one shows
    // English is never upper-cased by Localize, so one form per entry is enough.
    EXPECT_EQ(Local::TextsFor(Language::en),
              (std::vector<std::string>{"Thank You!", "TAP TO TURN", "LEVEL"}));
}

} // namespace
