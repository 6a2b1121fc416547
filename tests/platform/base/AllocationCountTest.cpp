// The tests' allocation counter: every way of taking heap memory counts once, and each form pairs with its
// release (a nothrow or aligned new freed by the matching delete), so the sanitizers see no mismatch.
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// The optimiser may drop an allocation whose memory is never looked at; this keeps each one.
void* volatile g_sink = nullptr;

// Aligned more strictly than plain operator new usually promises, so `new Wide` picks the
// overloads that take an align_val_t and `delete` their aligned partners.
struct alignas(64) Wide {
    char bytes[64];
};

// A named way of taking memory; the function must allocate exactly once and free with the matching
// form.
struct Case {
    const char* name;
    std::function<void()> allocateAndFree;
};

TEST(AllocationCountTest, EveryFormOfNewCountsOnceAndFreesWithItsDelete) {
    const Case cases[] = {
        {"new",
         [] {
             int* p = new int(1);
             g_sink = p;
             delete p;
         }},
        {"new[]",
         [] {
             int* p = new int[8];
             g_sink = p;
             delete[] p;
         }},
        {"nothrow new",
         [] {
             // A nothrow new has no delete expression of its own, so the plain delete must be able
             // to free what it returned.
             int* p = new (std::nothrow) int(1);
             g_sink = p;
             delete p;
         }},
        {"nothrow new[]",
         [] {
             int* p = new (std::nothrow) int[8];
             g_sink = p;
             delete[] p;
         }},
        {"aligned new",
         [] {
             Wide* p = new Wide;
             g_sink = p;
             delete p;
         }},
        {"aligned new[]",
         [] {
             Wide* p = new Wide[3];
             g_sink = p;
             delete[] p;
         }},
        {"aligned nothrow new",
         [] {
             Wide* p = new (std::nothrow) Wide;
             g_sink = p;
             delete p;
         }},
        {"sized operator new and delete",
         [] {
             void* p = ::operator new(24);
             g_sink = p;
             ::operator delete(p, 24);
         }},
        {"aligned operator new and sized delete",
         [] {
             // The size is deliberately no multiple of the alignment, and the release repeats both
             // values.
             void* p = ::operator new (100, std::align_val_t{128});
             g_sink = p;
             // The counting operator must pass the alignment on: an address not divisible by 128
             // would mean it was dropped.
             EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 128, 0u);
             ::operator delete (p, 100, std::align_val_t{128});
         }},
        {"nothrow operator new and nothrow delete",
         [] {
             // Called by name because a delete expression does not choose the nothrow form; the
             // language uses it itself only when a constructor throws after a nothrow new.
             void* p = ::operator new(16, std::nothrow);
             g_sink = p;
             ::operator delete(p, std::nothrow);
         }},
    };
    for (const Case& c : cases) {
        // Started afresh for each case and after the table is built, so whatever the std::function
        // objects allocate is left out.
        testsupport::AllocationCount count;
        c.allocateAndFree();
        // Read after the memory was freed: a release does not lower the count.
        EXPECT_EQ(count.count(), 1) << c.name;
    }
}

TEST(AllocationCountTest, MallocCallsCountWhereTheSanitizersDoNotOwnMalloc) {
    // Where a sanitizer owns malloc these calls are not counted, so the expected 1 could not be
    // met.
    if (!testsupport::CountsMalloc()) GTEST_SKIP() << "the sanitizer owns malloc in this build";
    const Case cases[] = {
        {"malloc",
         [] {
             void* p = std::malloc(10);
             g_sink = p;
             std::free(p);
         }},
        {"calloc",
         [] {
             void* p = std::calloc(4, 10);
             g_sink = p;
             std::free(p);
         }},
        {"realloc of nothing",
         [] {
             // With a null pointer realloc acts as malloc, so it is one new allocation.
             void* p = std::realloc(nullptr, 10);
             g_sink = p;
             std::free(p);
         }},
    };
    for (const Case& c : cases) {
        testsupport::AllocationCount count;
        c.allocateAndFree();
        EXPECT_EQ(count.count(), 1) << c.name;
    }
}

// std::stable_sort takes its buffer with nothrow new and gives it back with the sized delete.
TEST(AllocationCountTest, StableSortsBufferIsCounted) {
    std::vector<std::string> words(200);
    // 7919 and 200 share no factor, so this yields each number from 0 to 199 once in scattered
    // order: 0, 119, 38 and so on.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = std::to_string((i * 7919) % 200);
    // Starts once the words exist, so that the vector and its strings are not counted.
    testsupport::AllocationCount count;
    std::stable_sort(words.begin(), words.end());
    // At least one, as the number of buffers is up to the standard library.
    EXPECT_GE(count.count(), 1);
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
}

TEST(AllocationCountTest, NothingAllocatedCountsNothing) {
    // The array is on the stack and std::sort works in place, so real work is done without
    // touching the heap.
    int values[8] = {5, 3, 1, 4, 2, 8, 7, 6};
    testsupport::AllocationCount count;
    std::sort(std::begin(values), std::end(values));
    EXPECT_EQ(count.count(), 0);
}

} // namespace
