#pragma once
// The C++20 coroutine library. The browser toolchain's standard library still ships it only as
// <experimental/coroutine>; its names are brought into std so routine code reads the same.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
