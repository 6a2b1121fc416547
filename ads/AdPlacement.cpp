// Network lookup in a placement's own order.
#include "ads/AdPlacement.h"

#include "ads/AdsPriorities.h"

const AdPriority* AdPlacement::FindPriority(AdNetwork network) const {
    return FindPriorityIn(adPriorities, network);
}
