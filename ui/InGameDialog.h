// The platform's native dialog as the desktop and the tests show it: an in-game modal with a title, a
// message and one button, over everything else, translated into the game's language.
#pragma once

#include <string>

#include "platform/services/NativeDialog.h"
#include "ui/UiStubs.h"

class InGameDialog : public platform::Cloneable<InGameDialog, ScreenPanel>, public platform::NativeDialog {
public:
    UiText titleText;
    UiText messageText;
    UiText buttonText;

    InGameDialog() = default;
    InGameDialog(const InGameDialog& other) : Cloneable<InGameDialog, ScreenPanel>(other), NativeDialog() {}

    // A second dialog while one is open replaces it; the first one's callback is dropped with a log line.
    void ShowSubmit(std::string_view title, std::string_view message, std::string_view button,
                    Callback onSubmit = {}) override;
    // The one button: closes the dialog, then runs the callback once.
    void OnSubmitPressed();
    bool open() const { return isVisible(); }
    bool isOpen() const override { return open(); }

private:
    Callback m_onSubmit;
};
