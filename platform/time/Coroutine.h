// The one place that picks the coroutine header: <coroutine> where the library has it, else the TS header.
#pragma once

#if __has_include(<coroutine>) && !defined(__clang__)
#include <coroutine>
namespace coro = std;
#elif __has_include(<coroutine>) && defined(__clang__) && __clang_major__ >= 15
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
