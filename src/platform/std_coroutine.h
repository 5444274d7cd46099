// <coroutine>, or on a standard library that only ships the Coroutines TS (the browser
// build's libc++ 13), that header's names brought into std, where clang 14 looks for them.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
