// The review settings: the fetched record is kept, decides the review offers, and the review button opens
// only web and store links.
#include "tests/ads/AdsTestKit.h"

#include <string>

#include "ads/AdHTTPService.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeSystemBrowser.h"
#include "platform/services/fake/FakeWebRequest.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"

namespace ads_test {
namespace {

using platform::LogLevel;

// Runs the review settings service against fakes for the web, storage, connectivity and browser. A
// test starts a fetch and answers it by hand, or writes a record straight to storage, and then
// reads the stored text, the two offers or the opened links. The service is mostly used as a plain
// object; only the last test puts a copy on a scene node, to check what its life cycle triggers.
constexpr const char* URL = "https://settings.example/quillfen.json";
constexpr const char* STORE_PAGE = "market://details?id=com.quillfen.game";
// Copying or dumping a value nested so deep would overflow the stack.
const std::string DEEP =
    R"({"write_review_status":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
constexpr const char* BOTH_ON = R"({"write_review_status": true, "write_review_auto_popup": true})";

class AdHTTPServiceTest : public QuietTest {
protected:
    AdHTTPServiceTest() {
        service.url = URL;
        service.storeReviewUrl = STORE_PAGE;
        service.web = &web;
        service.store = &store;
        service.reachability = &reachability;
        service.browser = &browser;
    }

    // A fetch answered with `record`.
    void Fetched(const char* record) {
        service.FetchDataFromServer();
        // The fetch above only starts a request; the answer arrives here. A failed ASSERT leaves
        // just this helper, and the calling test goes on.
        ASSERT_TRUE(web.Succeed(record));
    }

    platform::FakeWebRequest web;
    platform::MemoryStoreBackend backend;
    platform::KeyValueStore store{backend};
    platform::FakeReachability reachability;
    platform::FakeSystemBrowser browser;
    // Declared last, so it is destroyed before the fakes it points to.
    AdHTTPService service;
};

TEST_F(AdHTTPServiceTest, AFetchedRecordIsStoredAsFetchedAndSavedAtOnce) {
    Fetched(BOTH_ON);
    ASSERT_EQ(web.requests.size(), 1u);
    EXPECT_EQ(web.requests[0].url, URL);
    // Compared as text, so the record must be kept exactly as received and not parsed and written
    // out again.
    EXPECT_EQ(store.GetString(AdHTTPService::ADS_DATA_KEY), BOTH_ON);
    EXPECT_EQ(backend.Stored().count(AdHTTPService::ADS_DATA_KEY), 1u) << "saved, not only set";
    ASSERT_TRUE(service.GetAdsData().has_value());
    EXPECT_EQ((*service.GetAdsData())["write_review_status"], true);
}

TEST_F(AdHTTPServiceTest, AFailedOrMalformedAnswerKeepsTheStoredRecordWithOneErrorLine) {
    struct Case {
        const char* what;
        const char* body; // null: the request fails
        const char* logged;
    };
    const Case cases[] = {
        {"network failure", nullptr, "connection refused"},
        {"an error page", "<html>maintenance</html>", "not a JSON object"},
        {"a cut-off body", R"({"write_review_status": fal)", "not a JSON object"},
        {"an array", "[]", "not a JSON object"},
        {"a bare value", "false", "not a JSON object"},
        {"nested 100,000 deep", DEEP.c_str(), "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        Fetched(BOTH_ON);
        // Created after the good fetch, so the count of one error covers the bad answer alone.
        platform::LogCapture log;
        service.FetchDataFromServer();
        // A null body stands for a failed request, and its reason must turn up in the log line.
        ASSERT_TRUE(c.body ? web.Succeed(c.body) : web.Fail("connection refused"));
        EXPECT_EQ(store.GetString(AdHTTPService::ADS_DATA_KEY), BOTH_ON);
        EXPECT_TRUE(service.canShowReviewButton());
        EXPECT_TRUE(service.canShowAutoPopup());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_FALSE(service.fetching()) << "the next pause may fetch again";
    }
}

TEST_F(AdHTTPServiceTest, OfflineThereIsNoFetchAndNoOffer) {
    // A record that allows both offers is already stored, so it is the missing connection that
    // withholds them.
    store.SetString(AdHTTPService::ADS_DATA_KEY, BOTH_ON);
    reachability.connected = false;
    service.FetchDataFromServer();
    EXPECT_TRUE(web.requests.empty());
    EXPECT_FALSE(service.canShowReviewButton());
    EXPECT_FALSE(service.canShowAutoPopup());
}

TEST_F(AdHTTPServiceTest, TheOffersFollowTheRecordsMembers) {
    struct Case {
        const char* record; // null: nothing stored
        bool button;
        bool popup;
    };
    // The two members are read independently, and only a JSON true counts: the string "true" and
    // the number 1 give no offer. Text that is not an object gives none either.
    const Case cases[] = {
        {nullptr, false, false},
        {BOTH_ON, true, true},
        {R"({"write_review_status": true})", true, false},
        {R"({"write_review_auto_popup": true, "write_review_status": false})", false, true},
        {R"({"write_review_status": "true", "write_review_auto_popup": 1})", false, false},
        {"{}", false, false},
        {"[true]", false, false},
        {"<html>maintenance</html>", false, false},
        {DEEP.c_str(), false, false},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters because the deep record runs to over 200,000. The null case needs
        // its own text, since a std::string must not be built from a null pointer.
        SCOPED_TRACE(c.record ? std::string(c.record).substr(0, 60) : "(nothing stored)");
        store.DeleteAll();
        // Bypasses the fetch and its checks, so the reading side has to cope by itself with text
        // that a fetch would have refused.
        if (c.record) service.SaveData(c.record);
        EXPECT_EQ(service.canShowReviewButton(), c.button);
        EXPECT_EQ(service.canShowAutoPopup(), c.popup);
    }
}

// Following the button sets both keys to 1. The later fetch allows both offers again, yet the
// button stays off, so the stored keys outweigh the record.
TEST_F(AdHTTPServiceTest, FollowingTheReviewButtonEndsTheOffersForGood) {
    Fetched(R"({"write_review_status": true, "write_review_auto_popup": true, "cross_promo_url": ""})");
    ASSERT_TRUE(service.canShowReviewButton());
    service.showrateusbutton();
    EXPECT_EQ(store.GetInt(AdHTTPService::IS_RATED_KEY), 1);
    EXPECT_EQ(store.GetInt(AdHTTPService::DONT_SHOW_ADS_KEY), 1);
    EXPECT_EQ(backend.Stored().count(AdHTTPService::IS_RATED_KEY), 1u);
    EXPECT_FALSE(service.canShowReviewButton());
    EXPECT_FALSE(service.canShowAutoPopup());
    Fetched(BOTH_ON);
    EXPECT_FALSE(service.canShowReviewButton()) << "a new record does not bring the offers back";
}

TEST_F(AdHTTPServiceTest, TheReviewButtonOpensOnlyWebAndStoreLinks) {
    struct Case {
        const char* record;
        const char* opened;
        bool refused;
    };
    // An empty or missing link, or an unreadable record, falls back to the store page quietly; a
    // link that is refused falls back too but logs an error. The last row shows that an https
    // start is not enough, as the rest of the link counts as well.
    const Case cases[] = {
        {R"({"cross_promo_url": "https://quillfen.example/more-games"})",
         "https://quillfen.example/more-games", false},
        {R"({"cross_promo_url": "market://details?id=com.quillfen.other"})",
         "market://details?id=com.quillfen.other", false},
        {R"({"cross_promo_url": ""})", STORE_PAGE, false},
        {R"({})", STORE_PAGE, false},
        {"not json", STORE_PAGE, false},
        {R"json({"cross_promo_url": "javascript:alert(1)"})json", STORE_PAGE, true},
        {R"({"cross_promo_url": "file:///etc/passwd"})", STORE_PAGE, true},
        {R"({"cross_promo_url": "https://x.example/a; rm -rf ~"})", STORE_PAGE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Only the list of opened links is emptied. The rated key set by the first case stays, so
        // the button must open a page whether or not it was followed before.
        browser.opened.clear();
        service.SaveData(c.record);
        platform::LogCapture log;
        service.showrateusbutton();
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_EQ(browser.opened[0], c.opened);
        EXPECT_EQ(log.Contains(LogLevel::Error, "cross_promo_url"), c.refused);
    }
}

TEST_F(AdHTTPServiceTest, WithoutAnAddressNothingIsFetched) {
    service.url.clear();
    service.FetchDataFromServer();
    EXPECT_TRUE(web.requests.empty());
    EXPECT_FALSE(service.canShowReviewButton());
}

TEST_F(AdHTTPServiceTest, StartingFetchesAndSoDoesGoingToTheBackground) {
    platform::Engine engine;
    platform::Node* node = engine.scene().CreateNode("AdHTTPService");
    // Inactive while the component is added, so its start-up runs on activation, with the copied
    // address and fakes already in place.
    node->SetActive(false);
    AdHTTPService* live = node->AddComponent<AdHTTPService>(service);
    node->SetActive(true);
    EXPECT_EQ(AdHTTPService::SharedInstance(), live);
    EXPECT_EQ(web.Pending(), 1);
    live->OnApplicationPause(true);
    EXPECT_EQ(web.Pending(), 1) << "one fetch at a time";
    // Answering the first request ends that fetch; without it the later pause could not start
    // another.
    ASSERT_TRUE(web.Succeed(BOTH_ON));
    live->OnApplicationPause(false);
    EXPECT_EQ(web.Pending(), 0) << "coming back does not fetch";
    live->OnApplicationPause(true);
    EXPECT_EQ(web.Pending(), 1);
    engine.scene().Destroy(node);
    // Destruction takes effect as the frame runs, so the cancelled request and the cleared
    // instance can be checked only after it.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(web.Pending(), 0) << "a service that goes cancels its fetch";
    EXPECT_EQ(AdHTTPService::SharedInstance(), nullptr);
}

} // namespace
} // namespace ads_test
