// The review settings record, both as fetched and as found in the store: the review offers read it, and
// following the review button opens what it names.
#include <string>

#include "FuzzInput.h"
#include "ads/AdHTTPService.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeSystemBrowser.h"
#include "platform/services/fake/FakeWebRequest.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::AsText(data, size));
    platform::MemoryStoreBackend backend;
    platform::KeyValueStore store(backend);
    platform::FakeWebRequest web;
    platform::FakeReachability reachability;
    platform::FakeSystemBrowser browser;
    for (const bool fetched : {true, false}) {
        AdHTTPService service;
        service.url = "https://review.invalid/settings.json";
        service.storeReviewUrl = "https://store.invalid/review";
        service.web = &web;
        service.store = &store;
        service.reachability = &reachability;
        service.browser = &browser;
        if (fetched) {
            service.FetchDataFromServer();
            web.Succeed(text);
        } else {
            service.SaveData(text);
        }
        service.canShowAutoPopup();
        if (service.canShowReviewButton()) service.showrateusbutton();
        store.DeleteAll();
    }
    return 0;
}
