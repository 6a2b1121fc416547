// The host's web request for the ad layer's review settings.
#pragma once

#include "ads/AdHTTPService.h"
#include "platform/services/WebRequest.h"

namespace web {

inline void ConnectWebRequest(platform::WebRequest& request) {
    if (AdHTTPService* http = AdHTTPService::SharedInstance(); http && !http->web) http->web = &request;
}

} // namespace web
