// Counts heap allocations made through operator new, so benchmarks can prove a path allocates nothing.
#pragma once

#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
} // namespace bench
