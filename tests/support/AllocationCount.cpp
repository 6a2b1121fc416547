// The binary's global allocation functions, each counting once per allocation before it forwards.
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Clang reports its sanitizers through __has_feature; the second block catches compilers that
// define __SANITIZE_*__ macros instead.
#define QF_SANITIZER_OWNS_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QF_SANITIZER_OWNS_MALLOC 1
#endif
#if defined(__GLIBC__) && !defined(QF_SANITIZER_OWNS_MALLOC)
// __GLIBC__ comes from the library's own headers, so this test has to stay below the includes.
#define QF_COUNT_MALLOC 1
#endif

namespace {

// Constant initialisation means the counter is ready before any dynamic initialiser runs, so
// allocations made by other globals at start-up are counted and not wiped later.
constinit std::atomic<std::uint64_t> g_allocations{0};

// Runs inside malloc itself, so it must not allocate. Relaxed order is enough because only the
// total matters and no other data is published through it.
void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

#ifdef QF_COUNT_MALLOC
// glibc's allocator under its own names: our malloc forwards there, and operator new goes there directly so
// that one allocation is counted once.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
// Each call counts as one, even if the block is resized in place or the request fails.
void* realloc(void* p, std::size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}
}
#endif

namespace {

// Calling plain malloc in the first branch would reach the counting version above and count each
// operator new twice.
void* RawAllocate(std::size_t size) {
#ifdef QF_COUNT_MALLOC
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}

// The standard's loop: on failure ask the new-handler, and throw when there is none.
void* Allocate(std::size_t size) {
    // Stands outside the loop, so retries after the new-handler still count as one allocation.
    Count();
    // malloc(0) may return null, which the loop would take for a failure, while operator new must
    // return a non-null pointer.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = RawAllocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler is expected to free some memory, throw or not return; if it merely returns,
        // the loop tries again.
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    // With alignment 16, a size of 20 becomes (20 + 15) / 16 * 16 = 32, and a size of 0 becomes
    // 16.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    for (;;) {
        if (void* p = std::aligned_alloc(align, rounded)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// Wraps the throwing path, so the nothrow forms still run the new-handler loop and turn its final
// exception into null.
template <class F> void* NoThrow(F allocate) noexcept {
    try {
        return allocate();
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
// Goes straight to Allocate, as the plain form does, so an array also counts once.
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([size] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([size] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateAligned(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return NoThrow([size, a] { return AllocateAligned(size, a); });
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return NoThrow([size, a] { return AllocateAligned(size, a); });
}

// Every form frees with free(): glibc's malloc, aligned_alloc and the sanitizers' all take it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace testsupport {

std::uint64_t AllocationsSoFar() {
    return g_allocations.load(std::memory_order_relaxed);
}

bool CountsMalloc() {
#ifdef QF_COUNT_MALLOC
    return true;
#else
    return false;
#endif
}

AllocationCount::AllocationCount() : m_start(AllocationsSoFar()) {}

// The shared counter is never reset, so nested or overlapping instances do not disturb each other:
// a start of 120 and a total of 123 give 3. Frees do not lower the result, and other threads'
// allocations are included.
long AllocationCount::count() const {
    return static_cast<long>(AllocationsSoFar() - m_start);
}

} // namespace testsupport
