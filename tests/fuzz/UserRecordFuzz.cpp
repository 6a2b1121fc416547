// The saved user record: read over a fresh record, then written and read again as the next launch would,
// with its gift time parsed as the gift timer does.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/UserData.h"
#include "platform/storage/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    UserData record;
    std::string problems;
    const platform::JsonLoadResult result =
        platform::FromJsonText(fuzz::AsText(data, size), record, &problems);
    if (result == platform::JsonLoadResult::NotJson || result == platform::JsonLoadResult::NotObject)
        return 0;
    std::int64_t seconds = 0;
    UserData::ParseGiftTime(record.lastTimeGiftWasRecieved, seconds);
    UserData again;
    if (platform::FromJsonText(platform::ToJsonText(record), again, &problems) !=
        platform::JsonLoadResult::Loaded)
        fuzz::Fail("a record written by the game does not read back whole");
    return 0;
}
