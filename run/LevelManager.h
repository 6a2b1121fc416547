// Holds level layouts in the scene; the run controller keeps a reference and produces the layouts itself.
#pragma once

#include <vector>

#include "game/Level.h"
#include "platform/scene/Behaviour.h"

class LevelManager : public platform::Cloneable<LevelManager, platform::Behaviour> {
public:
    std::vector<Level> levels;
};
