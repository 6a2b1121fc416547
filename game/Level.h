// A level's layout: the chunk list by segment order and the level number it was generated for.
#pragma once

#include <vector>

#include "game/PathChunk.h"

struct Level {
    static constexpr int CHUNK_CAPACITY = 1000;

    Level() { paths.reserve(CHUNK_CAPACITY); }

    // -1 until the first generation.
    int index = -1;
    // Filled with zero chunks at start-up and overwritten by position; it never shrinks.
    std::vector<PathChunk> paths;

    template <class V> void VisitFields(V& v) {
        v("index", index);
        v("paths", paths);
    }
};
