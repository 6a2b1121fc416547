// An app shell for tests: the offer and the update are set by the test; prompts raised are counted, and a
// prompt takes the offer away as a browser's does.
#pragma once

#include "platform/services/AppShell.h"

namespace platform {

class FakeAppShell : public AppShell {
public:
    bool installable = false;
    bool updated = false;
    int prompts = 0;

    bool CanInstall() const override { return installable; }
    bool Install() override {
        if (!installable) return false;
        ++prompts;
        installable = false;
        return true;
    }
    bool WasUpdated() const override { return updated; }
};

} // namespace platform
