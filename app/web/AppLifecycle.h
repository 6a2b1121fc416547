// The host's calls into the ad layer: the web request for the review settings, and SubSequentBootup when
// the page comes back from the background. Written against what the ad layer offers, so the host builds
// whether or not a call exists yet.
#pragma once

#include "ads/AdHTTPService.h"
#include "ads/AdsService.h"
#include "platform/services/WebRequest.h"

namespace web {

namespace detail {
template <class Ads> void CallSubSequentBootup(Ads* ads) {
    if constexpr (requires { ads->SubSequentBootup(); }) {
        if (ads) ads->SubSequentBootup();
    }
}
template <class Http> void GiveWebRequest(Http* http, platform::WebRequest& request) {
    if constexpr (requires { http->web = &request; }) {
        if (http && !http->web) http->web = &request;
    }
}
} // namespace detail

inline void ReturnFromBackground() {
    detail::CallSubSequentBootup(AdsService::SharedInstance());
}

inline void ConnectWebRequest(platform::WebRequest& request) {
    detail::GiveWebRequest(AdHTTPService::SharedInstance(), request);
}

} // namespace web
