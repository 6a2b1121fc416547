// Keeping a 3D text's characters in its fixed buffer.
#include "actors/Text3D.h"

#include <algorithm>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

// Stores text in a fixed, null-terminated buffer, cutting it at 31 characters, and bumps the
// version on each call, even when the text is unchanged.
void Text3D::SetText(std::string_view text) {
    if (static_cast<int>(text.size()) > MAX_LENGTH)
        platform::LogWarning("Text3D '%s': the text is cut to %d characters",
                             nodePtr() ? node().name().c_str() : "(detached)", MAX_LENGTH);
    m_length = std::min(static_cast<int>(text.size()), MAX_LENGTH);
    std::copy(text.begin(), text.begin() + m_length, m_text.begin());
    // The array has MAX_LENGTH + 1 slots, so this index stays valid at full length.
    m_text[static_cast<std::size_t>(m_length)] = '\0';
    ++m_version;
}

// Sixteen chars hold any 32-bit int: "-2147483648" takes 11 plus the terminator.
void Text3D::SetNumber(int value) {
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    SetText(std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0u));
}
