// Ground start-up.
#include "actors/ProceduralGround.h"

#include "services/CallLog.h"

void ProceduralGround::Init() {
    CallLog::Record("ProceduralGround.Init");
    m_initialised = true;
}
