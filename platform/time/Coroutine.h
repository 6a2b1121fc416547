// The one place that picks the coroutine header: <coroutine> where the library has it, else the TS header
// (clang 14 with libc++, as in the web build).
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && defined(__clang__) && __clang_major__ < 15 && __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace coro = std::experimental;
#else
#include <coroutine>
namespace coro = std;
#endif
