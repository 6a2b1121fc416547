// Coroutine frame pool (size classes, made once) and routine ownership.
#include "platform/time/Routine.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "platform/log/Log.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {
namespace {

// Free-list pools of fixed-size blocks. Frames are created and destroyed on the main thread only.
class FramePool {
public:
    // Classes must go from small to large, since Allocate takes the first that fits. They hold
    // 128, 256 and 256 KiB, 640 KiB together.
    FramePool() {
        Build(0, 256, 512);
        Build(1, 1024, 256);
        Build(2, 4096, 64);
    }
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    // A 300-byte frame skips the 256 class and takes a 1024 block; if that class has run dry it
    // takes a 4096 block before going to the heap.
    void* Allocate(std::size_t size) {
        for (auto& c : m_classes) {
            if (size <= c.blockSize && c.freeList) {
                Block* b = c.freeList;
                c.freeList = b->next;
                Count(+1);
                return b;
            }
        }
        // Larger than any class, or the classes are exhausted: correct, but counted so benchmarks catch it.
        ++m_stats.heapFallbacks;
        if (m_stats.heapFallbacks == 1) LogWarning("routine frame of %zu bytes taken from the heap", size);
        void* p = std::malloc(size);
        if (!p) throw std::bad_alloc();
        return p;
    }

    // The address tells where the block came from, so a frame that spilled into a larger class
    // returns to that class, and a pointer outside all three ranges goes back to malloc's heap.
    void Free(void* p) {
        for (auto& c : m_classes) {
            if (p >= c.begin && p < c.end) {
                Block* b = static_cast<Block*>(p);
                b->next = c.freeList;
                c.freeList = b;
                Count(-1);
                return;
            }
        }
        std::free(p);
    }

    RoutineFrameStats stats() const { return m_stats; }

private:
    // The link is stored in the free block itself and is overwritten once a frame occupies it.
    struct Block {
        Block* next;
    };
    struct SizeClass {
        std::size_t blockSize = 0;
        unsigned char* begin = nullptr;
        unsigned char* end = nullptr;
        Block* freeList = nullptr;
    };

    void Build(int index, std::size_t blockSize, std::size_t count) {
        SizeClass& c = m_classes[index];
        c.blockSize = blockSize;
        c.begin = static_cast<unsigned char*>(std::malloc(blockSize * count));
        c.end = c.begin + blockSize * count;
        // Built from the last block down, so the list hands out the lowest addresses first.
        for (std::size_t i = count; i-- > 0;) {
            Block* b = reinterpret_cast<Block*>(c.begin + i * blockSize);
            b->next = c.freeList;
            c.freeList = b;
        }
    }

    void Count(int delta) {
        // Counts pool blocks; heap fallbacks show up in their own counter.
        m_stats.inUse = static_cast<std::size_t>(static_cast<long>(m_stats.inUse) + delta);
        if (m_stats.inUse > m_stats.peakInUse) m_stats.peakInUse = m_stats.inUse;
    }

    SizeClass m_classes[3];
    RoutineFrameStats m_stats;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

} // namespace

RoutineFrameStats GetRoutineFrameStats() {
    return Pool().stats();
}

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t) {
    Pool().Free(p);
}

void Routine::promise_type::unhandled_exception() {
    LogError("a routine threw an exception; the game cannot go on");
    std::terminate();
}

// The nested routine runs to its first wait inside Start, before the parent suspends. If it has
// already ended by then, or could not be started, the handle is not running and await_ready lets
// the parent go on without suspending.
Routine::HandleAwaiter Routine::promise_type::await_transform(Routine nested) {
    RoutineHandle h = scheduler ? scheduler->Start(owner, std::move(nested)) : RoutineHandle{};
    awaited = h;
    wait = WaitKind::Routine;
    return HandleAwaiter{h};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // A Routine owns its frame until Release, so the frame held so far must be destroyed
        // before the handle is replaced.
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Reached with a handle when the routine was never handed to a scheduler, for example when the
    // slot table was full.
    if (m_handle) m_handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    return m_scheduler && m_scheduler->IsRunning(*this);
}

} // namespace platform
