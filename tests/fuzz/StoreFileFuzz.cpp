// The store file as read at start-up: whatever it holds, reading fails cleanly or gives contents that
// write back to a text that reads again.
#include "FuzzInput.h"
#include "platform/storage/StoreContentsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    platform::StoreContents contents;
    std::string reason;
    if (!platform::StoreContentsFromText(fuzz::AsText(data, size), contents, &reason)) return 0;
    platform::StoreContents again;
    if (!platform::StoreContentsFromText(platform::StoreContentsToText(contents), again, &reason))
        fuzz::Fail("the store's own text of what it read does not read back");
    return 0;
}
