// The message dialog: registration, opening with a message, and the one-shot action behind OK.
#include "ui/DUIDialog.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace DynamicUI {

// Shows a message in a sliding panel and runs a stored action when OK is pressed. Init registers
// the first dialog as the shared instance, finds the button and label if none were given, attaches
// the OK listeners and hides the registered dialog. Open then sets the text and starts the show
// animation; OK starts the hide animation and hands over to OnOkay, which empties the action
// before running it.
DUIDialog* DUIDialog::m_instance = nullptr;

// The copied pointers still refer to the source's controls until OnCloned remaps them. The action
// and m_listening are left out, so a clone starts with no action and attaches its own listeners.
DUIDialog::DUIDialog(const DUIDialog& other)
    : Cloneable<DUIDialog, DUIPanel>(other), m_okayButton(other.m_okayButton),
      m_messageText(other.m_messageText) {}

DUIDialog::~DUIDialog() {
    // Destroying a dialog that is not the registered one must leave the registration alone.
    if (m_instance == this) m_instance = nullptr;
}

void DUIDialog::SetControls(platform::UiButton* okayButton, platform::UiText* messageText) {
    m_okayButton = okayButton;
    m_messageText = messageText;
}

void DUIDialog::OnCloned(const platform::CloneMap& map) {
    m_okayButton = map.Remap(m_okayButton);
    m_messageText = map.Remap(m_messageText);
}

void DUIDialog::Init() {
    if (!m_instance) m_instance = this;
    // Set before the base Init, which reaches DUIPanel::Init, where the flag decides the resting
    // position.
    m_resetPositionOnLoad = true;
    DUIElement::Init();
    if (!nodePtr()) return;
    if (!m_okayButton) m_okayButton = node().GetComponentInChildren<platform::UiButton>(true);
    if (!m_messageText) {
        if (platform::Node* n = node().FindDeep("Message"))
            m_messageText = n->GetComponent<platform::UiText>();
    }
    if (!m_messageText) {
        // Labels below the OK button are passed over, otherwise the message could replace the
        // button's caption.
        std::vector<platform::UiText*> labels;
        node().GetComponentsInChildren<platform::UiText>(labels, true);
        for (platform::UiText* label : labels)
            if (!m_okayButton || !label->node().IsChildOf(&m_okayButton->node())) {
                m_messageText = label;
                break;
            }
    }
    if (!m_messageText) platform::LogWarning("DUIDialog: '%s' has no message label", node().name().c_str());
    // Init may run twice (on creation and from the screen director); listen once.
    if (m_okayButton && !m_listening) {
        // HideWithAnimation clears m_visible at once. With listeners called in the order added, an
        // action that calls Open therefore finds the dialog hidden and shows it again.
        m_okayButton->onClick.AddListener([this] { HideWithAnimation(); });
        m_okayButton->onClick.AddListener([this] { OnOkay(); });
        m_listening = true;
    } else if (!m_okayButton) {
        platform::LogWarning("DUIDialog: '%s' has no OK button; it cannot be closed by touch",
                             node().name().c_str());
    }
    if (m_instance == this) Hide();
}

void DUIDialog::OnOkay() {
    // Taken out first, so an action that opens the dialog again with a new action keeps that one.
    Action run = std::move(action);
    // Emptied explicitly rather than trusting what the move leaves behind, so another OK does not
    // repeat the action.
    action.Reset();
    if (run) run();
}

void DUIDialog::Open(std::string_view message) {
    // This overload leaves the stored action alone, so one set earlier still runs at the next OK.
    if (m_messageText) m_messageText->SetText(message);
    // A dialog already showing only changes its text; its animation is not restarted.
    if (!m_visible) {
        Show();
        StartAnimation();
    }
}

void DUIDialog::Open(std::string_view message, Action newAction) {
    action = std::move(newAction);
    Open(message);
}

} // namespace DynamicUI
