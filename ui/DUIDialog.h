// A one-button message dialog with a single registered instance; an action stored with the message runs
// once, after OK.
#pragma once

#include <string_view>

#include "platform/base/InplaceFunction.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/DUIPanel.h"

namespace DynamicUI {

class DUIDialog : public platform::Cloneable<DUIDialog, DUIPanel> {
public:
    using Action = platform::InplaceFunction<void()>;

    DUIDialog() = default;
    DUIDialog(const DUIDialog& other);
    ~DUIDialog() override;

    static DUIDialog* instance() { return m_instance; }

    // Found below the dialog when not set before Init (the first button, a label named "Message" or else
    // the first label that is not the button's).
    void SetControls(platform::UiButton* okayButton, platform::UiText* messageText);
    void OnCloned(const platform::CloneMap& map) override;

    using DUIPanel::Init;
    void Init() override;

    void OnOkay();
    void Open(std::string_view message);
    void Open(std::string_view message, Action action);

private:
    static DUIDialog* m_instance;
    platform::UiButton* m_okayButton = nullptr;
    platform::UiText* m_messageText = nullptr;

public:
    // Runs after OK, once; empty for none.
    Action action;

private:
    bool m_listening = false;
};

} // namespace DynamicUI
