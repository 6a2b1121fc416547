// The counting rule behind every "every Nth time" ad moment, safe for any remote count.
#pragma once

// True when `count` events have happened and `count` is a multiple of `n`. An `n` of 0 or less means
// never (a remote value can be anything), and a `count` of 0 or less has not reached any Nth time.
constexpr bool EveryNth(int count, int n) {
    return n > 0 && count > 0 && count % n == 0;
}
