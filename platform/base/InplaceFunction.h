// A move-only callable stored inline (no heap): the frame path queues actions without allocating.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// Wraps a callable in a fixed buffer and erases its type behind a static table of three functions:
// call, move and destroy. The constructor builds the callable in the buffer and points m_ops at
// the table for its type. A null m_ops marks an empty wrapper, whose buffer holds no live object.
template <class Signature, std::size_t Capacity = 48> class InplaceFunction;

template <class R, class... Args, std::size_t Capacity> class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    // Excludes InplaceFunction itself, or this forwarding constructor would win overload
    // resolution for a non-const lvalue and try to nest one wrapper inside another.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
    InplaceFunction(F&& f) { // NOLINT: implicit like std::function
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "callable too large for InplaceFunction; capture less");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "callable must be nothrow-movable");
        new (m_storage) Fn(std::forward<F>(f));
        m_ops = &OpsFor<Fn>::ops;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return m_ops != nullptr; }

    // Needs a non-empty wrapper, since m_ops is dereferenced without a check; test with operator
    // bool first.
    R operator()(Args... args) const { return m_ops->call(m_storage, std::forward<Args>(args)...); }

    void Reset() {
        if (m_ops) {
            m_ops->destroy(m_storage);
            m_ops = nullptr;
        }
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
    };

    template <class Fn> struct OpsFor {
        static R Call(void* p, Args&&... args) { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); }
        // Builds the callable at dst, then destroys the one at src, so the source wrapper must
        // drop its m_ops without calling destroy again.
        static void Move(void* dst, void* src) {
            new (dst) Fn(std::move(*static_cast<Fn*>(src)));
            static_cast<Fn*>(src)->~Fn();
        }
        static void Destroy(void* p) { static_cast<Fn*>(p)->~Fn(); }
        static constexpr Ops ops{&Call, &Move, &Destroy};
    };

    // Expects this wrapper to be empty: a callable still in the buffer would be overwritten
    // without its destructor running.
    void MoveFrom(InplaceFunction& other) {
        if (other.m_ops) {
            other.m_ops->move(m_storage, other.m_storage);
            m_ops = other.m_ops;
            other.m_ops = nullptr;
        }
    }

    // Mutable so the const call operator can run callables that change their own captured state.
    alignas(std::max_align_t) mutable unsigned char m_storage[Capacity];
    const Ops* m_ops = nullptr;
};

} // namespace platform
