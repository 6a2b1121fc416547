// Opening and closing the in-game modal.
#include "ui/InGameDialog.h"

#include "platform/log/Log.h"
#include "services/Local.h"

// Holds one pending callback between showing and the button press: showing stores it, and the
// press hides the modal and runs it at most once.
void InGameDialog::ShowSubmit(std::string_view title, std::string_view message, std::string_view button,
                              Callback onSubmit) {
    platform::Log("dialog: %.*s: %.*s", static_cast<int>(title.size()), title.data(),
                  static_cast<int>(message.size()), message.data());
    if (isVisible() && m_onSubmit) platform::LogWarning("InGameDialog: a new dialog replaces one still open");
    titleText.text = Local::Localize(title);
    messageText.text = Local::Localize(message);
    buttonText.text = Local::Localize(button);
    m_onSubmit = std::move(onSubmit);
    if (!initialized()) Init();
    ShowWithAnimation();
}

void InGameDialog::OnSubmitPressed() {
    if (!isVisible()) return;
    HideWithAnimation();
    // Taken out of the member before the call, so a callback that opens another dialog can store
    // its own without losing it here.
    Callback done = std::move(m_onSubmit);
    m_onSubmit = {};
    if (done) done();
}
