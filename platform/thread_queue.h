// Per-thread message queues: PostThreadMessageA to a thread id, GetMessageA and
// PeekMessageA on the calling thread. A queue is created on the first use by
// its thread or by a poster, and goes away when its thread ends. There are no
// windows here: messages carry a null HWND.
// REQUIRES: a thread id passed to PostThreadMessageA is a thread of this
// process (else FALSE with ERROR_INVALID_THREAD_ID).
#pragma once

#include <cstdint>

#include "platform/errno_map.h"
#include "platform/win_types.h"

struct HWND__;
using HWND = HWND__*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // GetTickCount when posted
  POINT pt;
};
using LPMSG = MSG*;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Waits for a message of the calling thread's queue whose number lies in
// [filter_min, filter_max] (0, 0: any; WM_QUIT always qualifies) and removes
// it. Returns 0 for WM_QUIT, -1 for a non-null window, else a positive value.
BOOL GetMessageA(LPMSG message, HWND window, UINT filter_min, UINT filter_max);
// Like GetMessageA without waiting: TRUE when a message was there, removed
// only with PM_REMOVE.
BOOL PeekMessageA(LPMSG message, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM w_param, LPARAM l_param);
// Posts WM_QUIT with the exit code to the calling thread's queue.
void PostQuitMessage(int exit_code);
