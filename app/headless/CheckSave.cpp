// The kill test's reader: the store file (or its backup when the file is missing, as a launch reads it),
// and the user record inside, each strictly: a record that only half reads counts as damaged.
#include "CheckSave.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "SaveProgress.h"
#include "game/Game.h"
#include "game/UserData.h"
#include "platform/log/Log.h"
#include "platform/storage/FileStoreBackend.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/StoreContentsJson.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

bool ReadWhole(const fs::path& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// False, after one line, when the file is there and is not a whole store with a whole user record.
bool CheckStoreFile(const fs::path& path, SaveProgress& progress) {
    std::string text;
    if (!ReadWhole(path, text)) {
        std::printf("damaged: %s cannot be read\n", path.c_str());
        return false;
    }
    platform::StoreContents contents;
    std::string reason;
    if (!platform::StoreContentsFromText(text, contents, &reason)) {
        std::printf("damaged: %s is not a store file (%s)\n", path.c_str(), reason.c_str());
        return false;
    }
    if (const auto it = contents.find(SaveProgress::SAVES_KEY); it != contents.end()) {
        if (const int* saves = std::get_if<int>(&it->second)) progress.saves = *saves;
    }
    const auto record = contents.find(Game::USER_DATA_PREFS_KEY);
    if (record == contents.end()) return true;
    const std::string* recordText = std::get_if<std::string>(&record->second);
    if (!recordText) {
        std::printf("damaged: the user record in %s is not text\n", path.c_str());
        return false;
    }
    UserData data;
    std::string problems;
    if (platform::FromJsonText(*recordText, data, &problems) != platform::JsonLoadResult::Loaded) {
        std::printf("damaged: the user record in %s does not read whole (%s)\n", path.c_str(),
                    problems.c_str());
        return false;
    }
    progress.level = data.currentLevel;
    progress.best = data.highscore;
    return true;
}

} // namespace

int RunCheckSave(const HeadlessOptions& options) {
    platform::SetLogQuiet(true);
    const fs::path folder = options.dataDir;
    const fs::path file = folder / platform::FileStoreBackend::DEFAULT_FILE_NAME;
    const fs::path backup = fs::path(file.string() + ".bak");
    std::error_code error;
    // A file a launch found unreadable is moved aside under this name.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().string().find(".unreadable") != std::string::npos) {
            std::printf("damaged: a launch moved %s aside as unreadable\n", entry.path().c_str());
            return 1;
        }
    }
    if (error) {
        std::printf("damaged: the data folder %s cannot be listed (%s)\n", folder.c_str(),
                    error.message().c_str());
        return 1;
    }
    SaveProgress progress;
    const bool hasFile = fs::exists(file, error);
    // The backup is read by a launch only without the file; it must be whole whenever it is there.
    SaveProgress fromBackup;
    if (fs::exists(backup, error) && !CheckStoreFile(backup, fromBackup)) return 1;
    if (hasFile) {
        if (!CheckStoreFile(file, progress)) return 1;
    } else {
        progress = fromBackup;
    }
    std::printf("record ok: %s\n", progress.ToText().c_str());
    return 0;
}

} // namespace headless
