// The review and cross-promotion settings: a small record fetched from the maker's server and kept in the
// key-value store, which decides whether the game may offer a review button or prompt and where it leads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/services/WebRequest.h"
#include "platform/storage/JsonText.h"
#include "platform/time/Routine.h"

namespace platform {
class KeyValueStore;
class Reachability;
class SystemBrowser;
} // namespace platform

class AdHTTPService : public platform::Cloneable<AdHTTPService, platform::Behaviour> {
public:
    static constexpr const char* ADS_DATA_KEY = "ads_data";
    static constexpr const char* IS_RATED_KEY = "israted";
    static constexpr const char* DONT_SHOW_ADS_KEY = "DontShowAds";

    AdHTTPService() = default;
    AdHTTPService(const AdHTTPService& other);
    ~AdHTTPService() override;

    // ---- settings of the release configuration ----
    // The settings record's address (http, https, or a file:// record read in place of a server); empty
    // means no fetch (review offers stay off until a record is stored).
    std::string url;
    // A record is a few fields; anything larger is not one.
    static constexpr std::size_t MAX_RECORD_BYTES = 64 * 1024;
    // The store's review page for the game, opened when the record names no cross-promotion address.
    std::string storeReviewUrl;

    // ---- wiring, before Awake ----
    platform::WebRequest* web = nullptr;
    // The hub's store when null.
    platform::KeyValueStore* store = nullptr;
    // Missing reachability counts as offline.
    platform::Reachability* reachability = nullptr;
    platform::SystemBrowser* browser = nullptr;

    static AdHTTPService* SharedInstance() { return adHTTPService; }

    // Becomes the single service and fetches the record.
    void Awake() override;
    // Going to the background fetches again; coming back does nothing.
    void OnApplicationPause(bool pause);

    // Starts a fetch when the network is reachable and none is under way; an answer that is a JSON object
    // is stored as fetched, a failed or malformed one changes nothing (one error line).
    void FetchDataFromServer();
    // Writes "ads_data" and saves the store at once.
    void SaveData(std::string_view data);
    // The stored record parsed as JSON; nothing when none is stored or it is not JSON.
    std::optional<platform::OrderedJson> GetAdsData() const;
    bool IsConnectedToInternet() const;

    // Reachable, a record stored, its "write_review_status" true, and the player has not yet followed the
    // review button.
    bool canShowReviewButton() const;
    // The same with "write_review_auto_popup".
    bool canShowAutoPopup() const;
    // Follows the review or cross-promotion button: review offers stop for good, and the record's
    // "cross_promo_url" opens (web and store links only) or else the store's review page.
    void showrateusbutton();

    // Show and hide the busy indicator, each as a routine that suspends once; nothing in the game calls them.
    static platform::Routine StoreLoad(AdHTTPService* self);
    static platform::Routine StoreStopLoad(AdHTTPService* self);
    bool busyIndicatorShown() const { return m_busy; }
    bool fetching() const { return m_request != 0; }

private:
    platform::KeyValueStore* Store() const;
    bool ReviewFlag(const char* member) const;
    void OnFetched(const platform::WebRequest::Response& response);
    void OpenLink(const std::string& link);

    static inline AdHTTPService* adHTTPService = nullptr;
    platform::WebRequest::RequestId m_request = 0;
    bool m_busy = false;
    bool m_warnedNoUrl = false;
};
