// Counts heap allocations while one is alive, so a test can show that a path allocates nothing.
#pragma once

namespace testsupport {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since construction.
    long count() const;

private:
    long m_start;
};

} // namespace testsupport
