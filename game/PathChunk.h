// One segment's description in a level layout: its length and what stands on it. A value record.
#pragma once

struct PathChunk {
    float length = 0.0f;
    int obstacleCount = 0;
    // Drawn by the endless generator; laying a segment does not read it.
    int obstacleIndex = 0;
    // Marks a chunk whose first obstacle moves; laying a segment does not read it.
    bool moving = false;
    // One obstacle slot gives way to a side blade.
    bool sideBlade = false;
    // Obstacle template indices of the slots, in slot order.
    int first = 0;
    int second = 0;
    int third = 0;
    int forth = 0;

    // The saved record maps fields by name, in this order.
    template <class V> void VisitFields(V& v) {
        v("length", length);
        v("obstacleCount", obstacleCount);
        v("obstacleIndex", obstacleIndex);
        v("moving", moving);
        v("sideBlade", sideBlade);
        v("first", first);
        v("second", second);
        v("third", third);
        v("forth", forth);
    }

    bool operator==(const PathChunk&) const = default;
};
