// A broken property ends the run as a crash would, so libFuzzer keeps the input and the replay reports it.
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"

namespace fuzz {

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace fuzz
