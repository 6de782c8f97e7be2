// Kernel handles: the HANDLE values that files, events, processes and searches
// hand out, and CloseHandle, which ends any of them.
//
// A handle names a shared object kept in one process-wide table, so a handle
// closed by one thread while another still waits on it never leaves a dangling
// pointer; the object lives until its last user lets go. Handle values are
// small counters, never the object's address, never null and never
// INVALID_HANDLE_VALUE.
// REQUIRES: a handle is used only after it was returned and before it is closed;
// a closed or unknown value fails with ERROR_INVALID_HANDLE.
#pragma once

#include <memory>

#include "platform/win_types.h"

using PHANDLE = HANDLE*;
using LPDWORD = DWORD*;
using PLONG = LONG*;
using LPCVOID = const void*;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;

// Accepted for the signatures that take it; no security descriptor is applied.
// bInheritHandle is honoured only where a header says so.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Ends a file, event, process or search handle. FALSE with ERROR_INVALID_HANDLE
// for a value that names nothing.
BOOL CloseHandle(HANDLE handle);

namespace vq::platform {

// Base of everything a handle can name.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Enters the object in the table and returns its new handle.
HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);

// The object a handle names, or null (last error ERROR_INVALID_HANDLE).
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// Removes the handle from the table; the object is destroyed when no one else
// holds it. False when the handle names nothing.
bool ReleaseHandle(HANDLE handle);

}  // namespace vq::platform
