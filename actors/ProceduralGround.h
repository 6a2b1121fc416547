// The ground tiles that scroll with the player; for now only its start-up step. The ground issue fills it in.
#pragma once

#include "platform/scene/Behaviour.h"

class ProceduralGround : public platform::Cloneable<ProceduralGround, platform::Behaviour> {
public:
    void Init();
    bool initialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
