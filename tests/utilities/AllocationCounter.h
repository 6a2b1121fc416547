// Counts heap allocations made while one is alive, so tests can show a path allocates nothing.
#pragma once

namespace utilities_test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since construction.
    long count() const;

private:
    long m_start;
};

} // namespace utilities_test
