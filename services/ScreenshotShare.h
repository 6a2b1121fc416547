// The share of the start menu: the last death's screenshot and a message, handed to the system's share sheet.
#pragma once

#include <string>

class ScreenshotShare {
public:
    static constexpr const char* SUBJECT = "Quillfen";
    // The name under which the app offers the picture to other apps.
    static constexpr const char* AUTHORITY = "quillfen";

    // Shares Game::screenShotPath (empty before the first death: the message goes alone) with `message`.
    // False when the sheet did not open (no sheet, no picture written yet); the game goes on either way.
    static bool Share(const std::string& message);
};
