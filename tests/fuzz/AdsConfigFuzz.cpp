// The ad configuration file: anything it holds gives a usable configuration.
#include "FuzzInput.h"
#include "ads/AdsConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    AdsConfigFile::Parse(fuzz::AsText(data, size), "fuzz/ads.json");
    return 0;
}
