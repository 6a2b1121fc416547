// The platform's game-services package as the hub uses it: signing the local player in.
#pragma once

#include "platform/base/InplaceFunction.h"

namespace platform {

class GameServices {
public:
    using AuthCallback = InplaceFunction<void(bool success)>;
    virtual ~GameServices() = default;

    // Signs the local player in; `done` runs once with the outcome, possibly some frames later.
    virtual void Authenticate(AuthCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
};

} // namespace platform
