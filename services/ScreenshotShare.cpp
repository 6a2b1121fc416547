// Handing the screenshot and the message to the host's share sheet.
#include "services/ScreenshotShare.h"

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
    return sheet->Share({Game::screenShotPath, SUBJECT, message, true, AUTHORITY});
}
