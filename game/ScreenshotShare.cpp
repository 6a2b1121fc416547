// Handing the screenshot and the message to the host's share sheet.
#include "game/ScreenshotShare.h"

#include <filesystem>
#include <system_error>

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/services/ShareSheet.h"

bool ScreenshotShare::Share(const std::string& message) {
    Game* game = Game::instance();
    platform::ShareSheet* sheet = game ? game->platformServices().share : nullptr;
    if (!sheet) {
        platform::LogWarning("share: this host has no share sheet; nothing is shared");
        return false;
    }
    // A picture not written (yet, or by a host that draws nothing) leaves the message to go alone: a press
    // on share always shares something.
    std::string picture = Game::screenShotPath;
    std::error_code error;
    if (!picture.empty() && !std::filesystem::is_regular_file(picture, error)) {
        platform::Log("share: no picture at %s; the message goes alone", picture.c_str());
        picture.clear();
    }
    return sheet->Share({picture, SUBJECT, message, true, AUTHORITY});
}

bool ScreenshotShare::Copied() {
    const Game* game = Game::instance();
    const platform::ShareSheet* sheet = game ? game->platformServices().share : nullptr;
    return sheet && sheet->copied();
}
