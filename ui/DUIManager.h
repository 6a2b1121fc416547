// A framework canvas that gathers no elements and drives no animation (a holder for screens driven
// elsewhere).
#pragma once

#include "ui/DUICanvas.h"

namespace DynamicUI {

class DUIManager : public platform::Cloneable<DUIManager, DUICanvas> {
public:
    void Init() override {}
};

} // namespace DynamicUI
