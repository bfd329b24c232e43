// The coroutine library under one name. The browser build's standard library predates
// <coroutine> and has only <experimental/coroutine>; its compiler has no guaranteed tail
// calls without -mtail-call (which older Safari cannot run), so there a finished or
// started nested sequence hands control back through plain returns and the scheduler
// resumes its parent (SK_TASK_SYMMETRIC_TRANSFER 0) instead of jumping straight to it.
#pragma once

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif

#ifndef SK_TASK_SYMMETRIC_TRANSFER
#ifdef __EMSCRIPTEN__
#define SK_TASK_SYMMETRIC_TRANSFER 0
#else
#define SK_TASK_SYMMETRIC_TRANSFER 1
#endif
#endif
