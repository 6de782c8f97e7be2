/*
 * Keeps registrations in one vector, in the order they were made, and finds what changed for other
 * processes by asking OfferedLocked before and after each edit, all under one mutex. A class
 * counts as offered while at least one of its entries is remote, active and unspent, so several
 * registrations of a CLSID produce a single change. Objects leave the table with a reference: the
 * revoking methods pass on the table's own, the Find methods add one. Releasing and publishing are
 * left to the callers.
 */
#include "platform/com/class_table.h"

#include <algorithm>

#include "platform/com/com.h"

namespace vq::com {

bool ClassTable::IsRemote(const Entry& e) { return (e.context & (CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)) != 0; }

bool ClassTable::OfferedLocked(REFCLSID clsid) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.clsid == clsid && e.active && IsRemote(e) && !e.spent; });
}

DWORD ClassTable::Register(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags, bool* offered) {
  object->AddRef();
  std::lock_guard<std::mutex> lock(mutex_);
  bool was = OfferedLocked(clsid);
  Entry e{next_cookie_++, clsid, object, context, flags, (flags & REGCLS_SUSPENDED) == 0, false};
  entries_.push_back(e);
  *offered = !was && OfferedLocked(clsid);
  return e.cookie;
}

IUnknown* ClassTable::Revoke(DWORD cookie, CLSID* clsid, bool* withdrawn) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.cookie == cookie; });
  if (it == entries_.end()) return nullptr;
  *clsid = it->clsid;
  bool was = OfferedLocked(*clsid);
  IUnknown* object = it->object;
  entries_.erase(it);
  *withdrawn = was && !OfferedLocked(*clsid);
  return object;
}

std::vector<IUnknown*> ClassTable::RevokeAll(std::vector<CLSID>* withdrawn) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<IUnknown*> objects;
  for (const Entry& e : entries_) {
    // Entries stay in place until the loop ends, so this still sees the whole table; a class with
    // two offered entries is listed once.
    if (OfferedLocked(e.clsid) &&
        std::find(withdrawn->begin(), withdrawn->end(), e.clsid) == withdrawn->end()) {
      withdrawn->push_back(e.clsid);
    }
    objects.push_back(e.object);
  }
  entries_.clear();
  return objects;
}

std::vector<CLSID> ClassTable::ResumeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<CLSID> offered;
  for (Entry& e : entries_) {
    if (e.active) continue;
    bool was = OfferedLocked(e.clsid);
    e.active = true;
    // With two suspended remote entries of one class, only the first flips the answer; the second
    // finds was already true.
    if (!was && OfferedLocked(e.clsid)) offered.push_back(e.clsid);
  }
  return offered;
}

std::vector<CLSID> ClassTable::SuspendAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<CLSID> withdrawn;
  for (Entry& e : entries_) {
    if (!e.active) continue;
    bool was = OfferedLocked(e.clsid);
    e.active = false;
    if (was && !OfferedLocked(e.clsid)) withdrawn.push_back(e.clsid);
  }
  return withdrawn;
}

IUnknown* ClassTable::FindForProcess(REFCLSID clsid, DWORD context) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Entry& e : entries_) {
    if (e.clsid != clsid) continue;
    // The in-process match ignores active and spent; only the local match needs them.
    bool inproc = (e.context & context & CLSCTX_INPROC) != 0;
    bool local = IsRemote(e) && (context & (CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)) && e.active && !e.spent;
    if (inproc || local) {
      // Taken under the lock, so a concurrent Revoke and Release cannot destroy the object first.
      e.object->AddRef();
      return e.object;
    }
  }
  return nullptr;
}

IUnknown* ClassTable::FindForClient(REFCLSID clsid, bool* withdrawn) {
  std::lock_guard<std::mutex> lock(mutex_);
  *withdrawn = false;
  for (Entry& e : entries_) {
    if (e.clsid != clsid || !IsRemote(e) || !e.active || e.spent) continue;
    // REGCLS_SINGLEUSE is 0, so it shows only as both bits missing. The spent entry stays until
    // its cookie is revoked.
    if ((e.flags & (REGCLS_MULTIPLEUSE | REGCLS_MULTI_SEPARATE)) == 0) {
      e.spent = true;
      *withdrawn = !OfferedLocked(clsid);
    }
    e.object->AddRef();
    return e.object;
  }
  return nullptr;
}

}  // namespace vq::com
