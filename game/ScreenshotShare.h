// The share of the start menu: the last death's screenshot and a message, handed to the system's share sheet.
#pragma once

#include <string>

class ScreenshotShare {
public:
    static constexpr const char* SUBJECT = "Quillfen";
    // The name under which the app offers the picture to other apps.
    static constexpr const char* AUTHORITY = "quillfen";

    // Shares Game::screenShotPath with `message`; without a picture written (before the first death, or a
    // host that draws nothing) the message goes alone. False when the sheet did not open (no sheet, a
    // browser that can do nothing with it); the game goes on either way.
    static bool Share(const std::string& message);
    // The last share was copied to the clipboard instead of shared.
    static bool Copied();
};
