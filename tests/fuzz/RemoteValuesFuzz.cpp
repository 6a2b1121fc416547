// The remote settings document as a fetch delivers it, applied over the shipped ad configuration as at
// start-up: each value read as text and as a count.
#include <string>

#include "FuzzInput.h"
#include "ads/AdsConfigFile.h"
#include "ads/RemoteVariables.h"
#include "platform/services/RemoteSettingsHttp.h"
#include "platform/services/fake/FakeWebRequest.h"

namespace {

const AdsReleaseConfig& Shipped() {
    static const AdsReleaseConfig config =
        AdsConfigFile::Load(std::string(QF_SOURCE_ASSETS) + "/" + AdsConfigFile::FILE_NAME);
    return config;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    platform::FakeWebRequest web;
    platform::RemoteSettingsHttp settings("https://settings.invalid/remote.json", &web);
    AdsConfig config = Shipped().ads;
    RemoteVariables variables;
    variables.SetService(&settings);
    variables.Init(config);
    settings.Fetch();
    web.Succeed(std::string(fuzz::AsText(data, size)));
    for (const auto& item : variables.defaults.items()) {
        settings.GetString(item.key());
        settings.GetInt(item.key());
    }
    variables.Reset();
    return 0;
}
