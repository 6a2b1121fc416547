// Fetching, storing and reading the review settings record; every outside address is checked before it
// is opened.
#include "ads/AdHTTPService.h"

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/SystemBrowser.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TextFile.h"

using platform::OrderedJson;

// Keeps a JSON record of review settings in the key-value store and answers from it whether a
// review offer may show and which link opens. Awake and a move to the background ask for a fetch;
// OnFetched checks the answer and SaveData stores its raw text. The questions parse that stored
// text afresh, so a failed fetch leaves the previous record in force. showrateusbutton sets the
// flag that makes ReviewFlag refuse from then on. A nonzero m_request marks a web request under
// way and holds back a second one.
AdHTTPService::AdHTTPService(const AdHTTPService& other)
    : Cloneable(other), url(other.url), storeReviewUrl(other.storeReviewUrl), web(other.web),
      store(other.store), reachability(other.reachability), browser(other.browser) {}

// The web callback captures this object, so a pending request is cancelled before it goes. The
// shared pointer is cleared only if it still names this instance; a service that woke later keeps
// its place.
AdHTTPService::~AdHTTPService() {
    if (m_request != 0 && web) web->Cancel(m_request);
    if (adHTTPService == this) adHTTPService = nullptr;
}

void AdHTTPService::Awake() {
    adHTTPService = this;
    FetchDataFromServer();
}

void AdHTTPService::OnApplicationPause(bool pause) {
    if (pause) FetchDataFromServer();
}

// The result can still be null when neither store is set, so each caller checks it.
platform::KeyValueStore* AdHTTPService::Store() const {
    return store ? store : Game::store();
}

bool AdHTTPService::IsConnectedToInternet() const {
    return reachability && reachability->IsConnected();
}

void AdHTTPService::FetchDataFromServer() {
    if (!IsConnectedToInternet() || m_request != 0) return;
    if (url.empty()) {
        // Each move to the background can lead here again; the flag limits the message to one per
        // instance.
        if (!m_warnedNoUrl)
            platform::Log("AdHTTPService: no review settings address is configured; no fetch");
        m_warnedNoUrl = true;
        return;
    }
    // The game's own record, shipped beside its data, stands in for the maker's server.
    constexpr std::string_view FILE_PREFIX = "file://";
    if (url.rfind(FILE_PREFIX, 0) == 0) {
        platform::WebRequest::Response response;
        // The size is looked at only after a successful read; exactly 65536 bytes still pass.
        response.ok = platform::ReadTextFile(url.substr(FILE_PREFIX.size()), response.body) &&
                      response.body.size() <= MAX_RECORD_BYTES;
        if (!response.ok) {
            response.body.clear();
            response.error =
                "the file " + url.substr(FILE_PREFIX.size()) + " cannot be read or is over 64 KiB";
        }
        // A file is handled within this call and never sets m_request, but its text goes through
        // the same checks as a web answer.
        OnFetched(response);
        return;
    }
    if (!web) {
        platform::LogError(
            "AdHTTPService: this host has no web requests; the review settings are not fetched");
        return;
    }
    // The kept id blocks further fetches until OnFetched resets it, and lets the destructor cancel
    // the request.
    m_request =
        web->Get(url, [this](const platform::WebRequest::Response& response) { OnFetched(response); });
}

void AdHTTPService::OnFetched(const platform::WebRequest::Response& response) {
    // Reset before any early return, so a failed or malformed answer does not block the next
    // fetch.
    m_request = 0;
    if (!response.ok) {
        platform::LogError("AdHTTPService: fetching the review settings failed (%s); the stored record stays",
                           response.error.c_str());
        return;
    }
    // A broken answer (a proxy's error page, a cut-off body) must not replace a good record.
    OrderedJson record;
    std::string error;
    // Text that parses but is, for instance, an array is refused as well; with no parse error to
    // show, the message names the JSON type instead.
    if (!platform::ParseJsonText(response.body, record, &error) || !record.is_object()) {
        platform::LogError(
            "AdHTTPService: the fetched review settings are not a JSON object (%s); the stored "
            "record stays",
            error.empty() ? platform::JsonTypeName(record) : error.c_str());
        return;
    }
    SaveData(response.body);
}

void AdHTTPService::SaveData(std::string_view data) {
    platform::KeyValueStore* kv = Store();
    if (!kv) {
        platform::LogError("AdHTTPService: no key-value store; the review settings are not kept");
        return;
    }
    kv->SetString(ADS_DATA_KEY, data);
    kv->Save();
}

// Parses on each call and keeps no cache. The result may be any JSON value, so callers check for
// an object before looking up members.
std::optional<OrderedJson> AdHTTPService::GetAdsData() const {
    const platform::KeyValueStore* kv = Store();
    if (!kv || !kv->HasKey(ADS_DATA_KEY)) return std::nullopt;
    OrderedJson record;
    std::string error;
    if (!platform::ParseJsonText(kv->GetString(ADS_DATA_KEY), record, &error)) {
        platform::LogWarning("AdHTTPService: the stored review settings are not JSON (%s)", error.c_str());
        return std::nullopt;
    }
    return record;
}

// Any doubt ends in false: offline, no store, already rated, no usable record. The cheaper checks
// come before the parsing.
bool AdHTTPService::ReviewFlag(const char* member) const {
    if (!IsConnectedToInternet()) return false;
    const platform::KeyValueStore* kv = Store();
    if (!kv || kv->GetInt(IS_RATED_KEY, 0) != 0) return false;
    const std::optional<OrderedJson> record = GetAdsData();
    if (!record || !record->is_object()) return false;
    const auto it = record->find(member);
    // Only a JSON true counts; a missing or differently typed member is false.
    return it != record->end() && it->is_boolean() && it->get<bool>();
}

bool AdHTTPService::canShowReviewButton() const {
    return ReviewFlag("write_review_status");
}

bool AdHTTPService::canShowAutoPopup() const {
    return ReviewFlag("write_review_auto_popup");
}

// The flags are written and saved before a link is opened, so offers stop even if nothing can
// open. The record is read without asking whether the network is reachable.
void AdHTTPService::showrateusbutton() {
    platform::KeyValueStore* kv = Store();
    if (kv) kv->SetInt(IS_RATED_KEY, 1);
    std::string crossPromo;
    if (const std::optional<OrderedJson> record = GetAdsData(); record && record->is_object()) {
        const auto it = record->find("cross_promo_url");
        // A missing member or one that is not a string leaves the address empty, which leads to
        // the store's review page.
        if (it != record->end() && it->is_string()) crossPromo = it->get<std::string>();
    }
    if (kv) {
        kv->SetInt(DONT_SHOW_ADS_KEY, 1);
        kv->Save();
    } else {
        platform::LogError("AdHTTPService: no key-value store; the review button is not remembered");
    }
    if (crossPromo.empty()) {
        OpenLink(storeReviewUrl);
        return;
    }
    // The address comes from outside: only web and store links are opened, anything else falls back to the
    // store's own page.
    if (!platform::SystemBrowser::IsAllowedUrl(crossPromo)) {
        platform::LogError(
            "AdHTTPService: \"cross_promo_url\" is not a web or store link; the store's review "
            "page opens instead");
        OpenLink(storeReviewUrl);
        return;
    }
    OpenLink(crossPromo);
}

// Both ways out of showrateusbutton end here, so an empty address or a missing browser gives a log
// line instead of a call.
void AdHTTPService::OpenLink(const std::string& link) {
    if (link.empty()) {
        platform::LogError("AdHTTPService: no store review page is configured; nothing opens");
        return;
    }
    if (!browser) {
        platform::LogError("AdHTTPService: this host has no system browser; nothing opens");
        return;
    }
    browser->OpenURL(link);
}

// Being static, it works on the service passed in, which must still exist when the body runs. The
// flag stays set until StoreStopLoad clears it.
platform::Routine AdHTTPService::StoreLoad(AdHTTPService* self) {
    self->m_busy = true;
    co_await platform::NextFrame{};
}

platform::Routine AdHTTPService::StoreStopLoad(AdHTTPService* self) {
    self->m_busy = false;
    co_await platform::NextFrame{};
}
