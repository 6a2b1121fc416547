// Anchor of the HandyUtilities library (pools, ranges, timers, curved animation, events).
#include "utilities/HandyUtilities.h"
