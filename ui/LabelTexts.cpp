// Writing the composed texts into the label on the same object.
#include "ui/LabelTexts.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiText.h"
#include "services/Local.h"

namespace {

void Write(platform::Behaviour& owner, const std::string& text, const char* what) {
    if (auto* label = owner.node().GetComponent<platform::UiText>())
        label->SetText(text);
    else
        platform::LogWarning("%s: '%s' has no text label", what, owner.node().name().c_str());
}

} // namespace

std::string CombinedText::Text() const {
    return Local::Localize(textA) + " " + Local::Localize(textB);
}

void CombinedText::Start() {
    Write(*this, Text(), "CombinedText");
}

std::string TextRemover::Text() const {
    std::string s = Local::Localize(text);
    if (s.empty()) {
        platform::LogWarning("TextRemover: an empty text has no last character to remove");
        return s;
    }
    // Back over the continuation bytes of the last UTF-8 character.
    std::size_t end = s.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    s.erase(end);
    return s;
}

void TextRemover::Start() {
    Write(*this, Text(), "TextRemover");
}
