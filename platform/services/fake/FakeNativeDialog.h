// A native dialog for tests: records each dialog and lets the test press its button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/NativeDialog.h"

namespace platform {

class FakeNativeDialog : public NativeDialog {
public:
    struct Shown {
        std::string title;
        std::string message;
        std::string button;
    };
    std::vector<Shown> shown;

    void ShowSubmit(std::string_view title, std::string_view message, std::string_view button,
                    Callback onSubmit) override {
        shown.push_back({std::string(title), std::string(message), std::string(button)});
        m_onSubmit = std::move(onSubmit);
        m_open = true;
    }

    bool isOpen() const override { return m_open; }
    // The player presses the one button.
    void PressButton() {
        if (!m_open) return;
        m_open = false;
        Callback action = std::move(m_onSubmit);
        if (action) action();
    }

private:
    Callback m_onSubmit;
    bool m_open = false;
};

} // namespace platform
