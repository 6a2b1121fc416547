// Counts heap allocations, so a test or a benchmark can show that a path allocates nothing.
//
// Linking the qf_allocation_count library replaces the whole set of global operator new and delete
// (plain, array, nothrow, aligned, sized) and, in builds without a sanitizer, also malloc, calloc and
// realloc (forwarded to glibc's own). Under AddressSanitizer or ThreadSanitizer the sanitizer owns malloc,
// so there only operator new in its every form is counted.
#pragma once

#include <cstdint>

namespace testsupport {

// Allocations made by this process so far, on every thread.
std::uint64_t AllocationsSoFar();

// True where malloc, calloc and realloc are counted as well as operator new.
bool CountsMalloc();

// Allocations made while one is alive.
class AllocationCount {
public:
    AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since construction.
    long count() const;

private:
    std::uint64_t m_start;
};

} // namespace testsupport
