// Records the player's trail while it slides; for now only the recording switch the run and the player use.
#pragma once

#include "platform/scene/Behaviour.h"

class TrajectoryRecorder : public platform::Cloneable<TrajectoryRecorder, platform::Behaviour> {
public:
    bool IsRecording = false;
};
