// The platform's modal dialog with a title, a message and one labelled button.
#pragma once

#include <string_view>

#include "platform/base/InplaceFunction.h"

namespace platform {

class NativeDialog {
public:
    using Callback = InplaceFunction<void()>;
    virtual ~NativeDialog() = default;

    // The submit-only kind: one button, which closes the dialog and then runs onSubmit (if given).
    virtual void ShowSubmit(std::string_view title, std::string_view message, std::string_view button,
                            Callback onSubmit = {}) = 0;
    // A dialog covers the app until its button is pressed.
    virtual bool isOpen() const = 0;
};

} // namespace platform
