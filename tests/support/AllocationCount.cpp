// This test binary's global operator new, counting while an AllocationCount is alive.
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces global new and delete with malloc and free, adding to one shared total while at least
// one AllocationCount is alive; an object reports that total minus its value at construction, so
// overlapping ones can share it.
std::atomic<long> g_allocations{0};
std::atomic<int> g_counters{0};
} // namespace

void* operator new(std::size_t size) {
    if (g_counters.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory here, so a zero size
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace testsupport {

AllocationCount::AllocationCount() : m_start(g_allocations.load()) {
    g_counters.fetch_add(1);
}

AllocationCount::~AllocationCount() {
    g_counters.fetch_sub(1);
}

long AllocationCount::count() const {
    return g_allocations.load() - m_start;
}

} // namespace testsupport
