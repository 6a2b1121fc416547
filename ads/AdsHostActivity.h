// The host app's activity as the ad policy reaches it: one method, "setAdsRunning", called by name.
#pragma once

#include <string_view>

class AdsHostActivity {
public:
    // The class of the app's package the call goes to.
    static constexpr const char* ACTIVITY_CLASS = "com.ostrelco.quillfen.UnityPlayerActivity";
    virtual ~AdsHostActivity() = default;
    virtual void Call(std::string_view method, bool value) = 0;
};
