// The class objects registered in this process (CoRegisterClassObject): the
// in-process class table, and the classes this process offers to others.
//
// A registration made with CLSCTX_LOCAL_SERVER or CLSCTX_REMOTE_SERVER is
// offered once it is active (registered without REGCLS_SUSPENDED, or
// resumed); suspending withdraws it, and a single-use registration is
// withdrawn after its first creation from another process. The methods report
// which classes became offered or withdrawn, for the caller to publish.
// Thread-safe. Class objects are held with a reference of their own.
#pragma once

#include <mutex>
#include <vector>

#include "platform/com/unknown.h"

namespace vq::com {

class ClassTable {
 public:
  ClassTable() = default;
  ClassTable(const ClassTable&) = delete;
  ClassTable& operator=(const ClassTable&) = delete;

  // *offered is set when the class became offered to other processes.
  DWORD Register(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags, bool* offered);
  // Null when the cookie is unknown; else the object to release and *withdrawn
  // set when the class is no longer offered.
  IUnknown* Revoke(DWORD cookie, CLSID* clsid, bool* withdrawn);
  // Every registration, for the end of the process's COM use.
  std::vector<IUnknown*> RevokeAll(std::vector<CLSID>* withdrawn);
  std::vector<CLSID> ResumeAll();
  std::vector<CLSID> SuspendAll();

  // A class object usable by a creation in this process, with a reference; or null.
  IUnknown* FindForProcess(REFCLSID clsid, DWORD context);
  // For a creation from another process: the class object with a reference, or
  // null when this process does not offer the class (any more). *withdrawn is
  // set when a single-use registration was spent by this call.
  IUnknown* FindForClient(REFCLSID clsid, bool* withdrawn);

 private:
  struct Entry {
    DWORD cookie;
    CLSID clsid;
    IUnknown* object;
    DWORD context;
    DWORD flags;
    bool active;  // offered to other processes
    bool spent;   // a single-use registration already used
  };

  bool OfferedLocked(REFCLSID clsid) const;
  static bool IsRemote(const Entry& e);

  std::mutex mutex_;
  std::vector<Entry> entries_;
  DWORD next_cookie_ = 1;
};

}  // namespace vq::com
