#include "platform/handle.h"

#include "platform/handle_table.h"

namespace vq::platform {

namespace {

HandleTable<std::shared_ptr<KernelObject>>& Table() {
  // Never destroyed: handles may outlive other statics. Values apart from
  // the registry's keys and the event log's sources.
  static auto* table = new HandleTable<std::shared_ptr<KernelObject>>(0x20000000, 4);
  return *table;
}

}  // namespace

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object) {
  return Table().Add<HANDLE>(std::move(object));
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  auto object = Table().Find(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return *object;
}

bool ReleaseHandle(HANDLE handle) { return Table().Remove(handle); }

}  // namespace vq::platform

BOOL CloseHandle(HANDLE handle) {
  if (!vq::platform::ReleaseHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
