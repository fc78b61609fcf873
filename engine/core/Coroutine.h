#pragma once

// The library half of C++20 coroutines. A standard library that has only the earlier
// <experimental/coroutine> (the browser build's) gets the same names in std, where the compiler looks.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
