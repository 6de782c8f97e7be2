/*
 * Implements the Win32 registry calls on top of RegistryStore, with one store for the machine and
 * one for the current user. The public functions come in C string and string_view forms that lead
 * to shared Impl functions. Those first pass remote keys on to remote_registry; for local ones
 * they check names, resolve the handle to a store, key id and access rights, step from HKEY_USERS
 * into the user's hive where the path names it, and then call the store. Opened handles live in
 * one process-wide table until RegCloseKey removes them, and the rights fixed at opening decide
 * what later calls through them may do.
 */
#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "platform/handle_table.h"
#include "platform/machine_name.h"
#include "platform/machine_root.h"
#include "platform/registry_name.h"
#include "platform/registry_remote.h"
#include "platform/registry_store.h"

namespace vq::platform {

namespace {

using KeyId = RegistryStore::KeyId;
using KeyPath = RegistryStore::KeyPath;
constexpr KeyId kRootKey = RegistryStore::kRootKey;

constexpr REGSAM kDeleteRight = 0x10000;  // DELETE
constexpr REGSAM kGenericRead = 0x80000000;
constexpr REGSAM kGenericWrite = 0x40000000;
constexpr REGSAM kGenericExecute = 0x20000000;
constexpr REGSAM kGenericAll = 0x10000000;
constexpr REGSAM kMaximumAllowed = 0x02000000;

// What a handle stands for. Without a store it is HKEY_USERS itself, whose
// only sub-key is the current user's hive.
struct OpenKey {
  std::shared_ptr<RegistryStore> store;
  KeyId id = 0;
  REGSAM access = 0;
};

// Created on first use and never destroyed, so handles can still be closed while static objects
// are being torn down.
HandleTable<OpenKey>& Handles() {
  static auto* table = new HandleTable<OpenKey>(0x1000, 4);
  return *table;
}

// The file path is worked out on every call and not kept, so the store follows the machine root
// that MachinePath gives at that time.
std::shared_ptr<RegistryStore> MachineStore() {
  static const std::vector<KeyPath> skeleton = {{"SOFTWARE", "Classes"}, {"SYSTEM"}};
  return RegistryStore::Shared(MachinePath("registry/machine.db"), skeleton);
}

// The hive name is part of the file name, so different users get different stores.
// CurrentUserHiveName() sees to it that the name holds no path separator.
std::shared_ptr<RegistryStore> UserStore() {
  static const std::vector<KeyPath> skeleton = {{"Software"}};
  return RegistryStore::Shared(MachinePath("registry/user-" + std::string(CurrentUserHiveName()) + ".db"),
                               skeleton);
}

const KeyPath& ClassesPath() {
  static const KeyPath path = {"SOFTWARE", "Classes"};
  return path;
}

// Turns generic rights into registry rights: kGenericRead adds KEY_READ, and a request for the
// maximum gets everything. The last mask drops the generic bits themselves and any other bit
// outside KEY_ALL_ACCESS, so later tests compare plain registry rights.
REGSAM Rights(REGSAM sam) {
  if (sam & kGenericRead) sam |= KEY_READ;
  if (sam & kGenericWrite) sam |= KEY_WRITE;
  if (sam & kGenericExecute) sam |= KEY_EXECUTE;
  if (sam & (kGenericAll | kMaximumAllowed)) sam |= KEY_ALL_ACCESS;
  return sam & KEY_ALL_ACCESS;
}

// Wider than what Resolve handles by name: the last three constants are known here, so closing
// them succeeds, but Resolve looks them up in the handle table like any other handle.
bool IsPredefined(HKEY h) {
  return h == HKEY_CLASSES_ROOT || h == HKEY_CURRENT_USER || h == HKEY_LOCAL_MACHINE || h == HKEY_USERS ||
         h == HKEY_PERFORMANCE_DATA || h == HKEY_CURRENT_CONFIG || h == HKEY_DYN_DATA;
}

// The key a handle stands for. With `create`, HKEY_CLASSES_ROOT's key is made
// when it is missing.
LONG Resolve(HKEY h, bool create, OpenKey* key) {
  // The predefined roots have no entry in the handle table. They are built afresh on each call and
  // carry full rights.
  if (h == HKEY_LOCAL_MACHINE || h == HKEY_CURRENT_USER) {
    *key = {h == HKEY_LOCAL_MACHINE ? MachineStore() : UserStore(), kRootKey, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  if (h == HKEY_USERS) {
    *key = {nullptr, 0, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  if (h == HKEY_CLASSES_ROOT) {
    *key = {MachineStore(), 0, KEY_ALL_ACCESS};
    // Whether the key was new does not matter here; the store's CreateKey just needs somewhere to
    // report it. The id of 0 set above is a placeholder until one of these calls fills it in.
    bool created = false;
    return create ? key->store->CreateKey(kRootKey, ClassesPath(), &key->id, &created)
                  : key->store->OpenKey(kRootKey, ClassesPath(), &key->id);
  }
  std::optional<OpenKey> found = Handles().Find(h);
  if (!found) return ERROR_INVALID_HANDLE;
  *key = *found;
  return ERROR_SUCCESS;
}

// Resolve, then ERROR_ACCESS_DENIED unless the handle has every `needed` right.
LONG ResolveFor(REGSAM needed, HKEY h, bool create, OpenKey* key) {
  // Every bit of `needed` must be present; having some of them is not enough.
  if (LONG err = Resolve(h, create, key); err != ERROR_SUCCESS) return err;
  return (key->access & needed) == needed ? static_cast<LONG>(ERROR_SUCCESS) : static_cast<LONG>(ERROR_ACCESS_DENIED);
}

// From HKEY_USERS into the current user's hive when the path starts with its
// name; any other name there is not found. A key already in a hive, or an
// empty path, stays as it is.
LONG EnterUserHive(OpenKey* key, KeyPath* path) {
  // With the hive name "uid1000", the path uid1000\Software becomes Software below the root of the
  // user store. Names are folded before the comparison, so case does not matter. After success
  // `store` can still be null, when HKEY_USERS itself was meant, and callers must deal with that.
  if (key->store || path->empty()) return ERROR_SUCCESS;
  if (FoldRegistryName(path->front()) != FoldRegistryName(CurrentUserHiveName())) return ERROR_FILE_NOT_FOUND;
  key->store = UserStore();
  key->id = kRootKey;
  path->erase(path->begin());
  return ERROR_SUCCESS;
}

LONG Split(std::string_view path, KeyPath* components) { return SplitRegistryKeyPath(path, components); }

// Copies a value's type and data out by the rules of RegQueryValueExA.
LONG CopyValue(const RegistryStore::Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  // The type is written even when the data turns out not to fit. A null `data` with a size asks
  // for the length. For a 12-byte value and an 8-byte buffer nothing is copied, *size becomes 12
  // and ERROR_MORE_DATA is returned.
  if (type) *type = value.type;
  if (!size) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(value.data.size());
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.data.data(), needed);
  }
  *size = needed;
  return ERROR_SUCCESS;
}

// Copies a name into a buffer of *chars characters (NUL included).
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD chars) {
  // On failure *chars keeps the caller's value. "Classes" needs *chars to be at least 8, and 7 is
  // handed back.
  if (name.size() + 1 > *chars) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *chars = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

void SetFiletime(std::int64_t written, FILETIME* ft) {
  if (ft) *ft = CountToFileTime(static_cast<ULONGLONG>(written));
}

LONG OpenKeyImpl(HKEY h, std::string_view sub_key, REGSAM sam, PHKEY result) {
  // Remote keys are sorted out first, since they are not in this file's handle table and Resolve
  // would not know them.
  if (remote_registry::IsRemoteKey(h)) return remote_registry::OpenKey(h, sub_key, sam, result);
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyPath path;
  OpenKey key;
  if (LONG err = Split(sub_key, &path); err != ERROR_SUCCESS) return err;
  if (LONG err = Resolve(h, false, &key); err != ERROR_SUCCESS) return err;
  if (LONG err = EnterUserHive(&key, &path); err != ERROR_SUCCESS) return err;
  // Without a store the path was empty and the key is HKEY_USERS itself, which simply gets a new
  // handle.
  if (key.store) {
    if (LONG err = key.store->OpenKey(key.id, path, &key.id); err != ERROR_SUCCESS) return err;
  }
  // The rights asked for are the rights granted; they do not depend on those of the parent handle.
  // They are checked when the new handle is used.
  key.access = Rights(sam);
  *result = Handles().Add<HKEY>(std::move(key));
  return ERROR_SUCCESS;
}

LONG CreateKeyImpl(HKEY h, std::string_view sub_key, DWORD options, REGSAM sam, PHKEY result,
                   LPDWORD disposition) {
  if (remote_registry::IsRemoteKey(h)) return remote_registry::CreateKey(h, sub_key, options, sam, result, disposition);
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // Refused outright, before anything is created, so that no caller takes a lasting key for one
  // that vanishes at shutdown.
  if (options & REG_OPTION_VOLATILE) return ERROR_NOT_SUPPORTED;
  KeyPath path;
  OpenKey key;
  if (LONG err = Split(sub_key, &path); err != ERROR_SUCCESS) return err;
  // `create` is true, so a first write below HKEY_CLASSES_ROOT makes its key instead of failing.
  if (LONG err = Resolve(h, true, &key); err != ERROR_SUCCESS) return err;
  // Only the user's own hive exists below HKEY_USERS and no other can be made there, so "not
  // found" is turned into "access denied".
  if (EnterUserHive(&key, &path) != ERROR_SUCCESS) return ERROR_ACCESS_DENIED;
  bool created = false;
  if (key.store) {
    LONG err = ERROR_SUCCESS;
    // A parent handle without the right to create can still open a key that exists. If the key is
    // missing, the answer is that creating it is denied, not that it was not found.
    if (key.access & KEY_CREATE_SUB_KEY) {
      err = key.store->CreateKey(key.id, path, &key.id, &created);
    } else {
      err = key.store->OpenKey(key.id, path, &key.id);
      if (err == static_cast<LONG>(ERROR_FILE_NOT_FOUND)) err = ERROR_ACCESS_DENIED;
    }
    if (err != ERROR_SUCCESS) return err;
  }
  key.access = Rights(sam);
  *result = Handles().Add<HKEY>(std::move(key));
  // `created` stays false on the paths that only open, including HKEY_USERS itself, so those
  // report an existing key.
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG QueryValueImpl(HKEY h, std::string_view name, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (remote_registry::IsRemoteKey(h)) return remote_registry::QueryValue(h, name, type, data, size);
  // CopyValue counts on this check: without a size it would return success and copy nothing.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (LONG err = CheckRegistryValueName(name); err != ERROR_SUCCESS) return err;
  OpenKey key;
  if (LONG err = ResolveFor(KEY_QUERY_VALUE, h, false, &key); err != ERROR_SUCCESS) return err;
  // HKEY_USERS itself holds no values.
  if (!key.store) return ERROR_FILE_NOT_FOUND;
  RegistryStore::Value value;
  if (LONG err = key.store->QueryValue(key.id, name, &value); err != ERROR_SUCCESS) return err;
  return CopyValue(value, type, data, size);
}

LONG SetValueImpl(HKEY h, std::string_view name, DWORD type, const BYTE* data, DWORD size) {
  if (remote_registry::IsRemoteKey(h)) return remote_registry::SetValue(h, name, type, data, size);
  // Null data is allowed with size 0, which stores an empty value.
  if (!data && size) return ERROR_INVALID_PARAMETER;
  if (LONG err = CheckRegistryValueName(name); err != ERROR_SUCCESS) return err;
  OpenKey key;
  // Writing may create the key behind HKEY_CLASSES_ROOT, while querying and deleting values do
  // not.
  if (LONG err = ResolveFor(KEY_SET_VALUE, h, true, &key); err != ERROR_SUCCESS) return err;
  if (!key.store) return ERROR_ACCESS_DENIED;
  return key.store->SetValue(key.id, name, type, std::string_view(reinterpret_cast<const char*>(data), size));
}

LONG DeleteKeyImpl(HKEY h, std::string_view sub_key) {
  if (remote_registry::IsRemoteKey(h)) return remote_registry::DeleteKey(h, sub_key);
  KeyPath path;
  OpenKey key;
  if (LONG err = Split(sub_key, &path); err != ERROR_SUCCESS) return err;
  if (LONG err = Resolve(h, false, &key); err != ERROR_SUCCESS) return err;
  // An empty path means the handle's own key. That needs the delete right and is refused for
  // predefined roots. With a sub-key path the handle's rights are not asked for.
  if (path.empty() && (IsPredefined(h) || !(key.access & kDeleteRight))) return ERROR_ACCESS_DENIED;
  if (LONG err = EnterUserHive(&key, &path); err != ERROR_SUCCESS) return err;
  if (!key.store) return ERROR_ACCESS_DENIED;
  return key.store->DeleteKey(key.id, path);
}

LONG DeleteTreeImpl(HKEY h, std::string_view sub_key) {
  if (remote_registry::IsRemoteKey(h)) return remote_registry::DeleteTree(h, sub_key, !sub_key.empty());
  KeyPath path;
  OpenKey key;
  if (LONG err = Split(sub_key, &path); err != ERROR_SUCCESS) return err;
  if (LONG err = Resolve(h, false, &key); err != ERROR_SUCCESS) return err;
  // Decided before EnterUserHive, which takes the hive name off the path and could leave it empty
  // although the caller did name a sub-key.
  const bool keep_top = path.empty();
  constexpr REGSAM kNeeded = kDeleteRight | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE;
  // Emptying the handle's own key takes rights to list, read, change and delete, and all four must
  // be there.
  if (keep_top && (key.access & kNeeded) != kNeeded) return ERROR_ACCESS_DENIED;
  if (LONG err = EnterUserHive(&key, &path); err != ERROR_SUCCESS) return err;
  if (!key.store) return ERROR_ACCESS_DENIED;
  return key.store->DeleteTree(key.id, path, keep_top);
}

LONG DeleteValueImpl(HKEY h, std::string_view name) {
  if (remote_registry::IsRemoteKey(h)) return remote_registry::DeleteValue(h, name);
  if (LONG err = CheckRegistryValueName(name); err != ERROR_SUCCESS) return err;
  OpenKey key;
  if (LONG err = ResolveFor(KEY_SET_VALUE, h, false, &key); err != ERROR_SUCCESS) return err;
  if (!key.store) return ERROR_FILE_NOT_FOUND;
  return key.store->DeleteValue(key.id, name);
}

// A string_view must not be built from a null pointer. An empty value name stands for the key's
// default value, and an empty sub-key for the key itself.
std::string_view OrEmpty(LPCSTR s) { return s ? std::string_view(s) : std::string_view(); }

bool IsSafeFileName(const std::string& name) {
  // An empty name, as left by a failed login lookup, is turned down too. The leading dot rules out
  // "." and "..".
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // have where char is signed.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  }
  return true;
}

}  // namespace

std::string_view CurrentUserHiveName() {
  // Worked out once per process, so a later change of the effective user is not followed. The
  // returned view points into this static string and stays valid.
  static const std::string name = [] {
    const uid_t uid = ::geteuid();
    passwd pw{};
    passwd* found = nullptr;
    char buffer[4096];
    std::string login;
    // An unknown user or a record too large for the buffer leaves `login` empty, and the name is
    // then made from the user id: "uid1000" for id 1000.
    if (::getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name) {
      login = found->pw_name;
    }
    // The name also names the hive's file, so only plain names are used.
    return IsSafeFileName(login) ? login : "uid" + std::to_string(uid);
  }();
  return name;
}

}  // namespace vq::platform

using namespace vq::platform;

// A null sub-key opens the same key again under a new handle, with the rights given in samDesired.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  return OpenKeyImpl(hKey, OrEmpty(lpSubKey), samDesired, phkResult);
}

LSTATUS RegOpenKeyExA(HKEY hKey, std::string_view subKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  return OpenKeyImpl(hKey, subKey, samDesired, phkResult);
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD dwOptions, REGSAM samDesired,
                        const void*, PHKEY phkResult, LPDWORD lpdwDisposition) {
  // Unlike RegOpenKeyExA, a null sub-key is an error here. The result is still cleared first, so
  // the caller is not left with an old handle.
  if (!lpSubKey) {
    if (phkResult) *phkResult = nullptr;
    return ERROR_INVALID_PARAMETER;
  }
  return CreateKeyImpl(hKey, lpSubKey, dwOptions, samDesired, phkResult, lpdwDisposition);
}

LSTATUS RegCreateKeyExA(HKEY hKey, std::string_view subKey, DWORD, LPSTR, DWORD dwOptions, REGSAM samDesired,
                        const void*, PHKEY phkResult, LPDWORD lpdwDisposition) {
  return CreateKeyImpl(hKey, subKey, dwOptions, samDesired, phkResult, lpdwDisposition);
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  return QueryValueImpl(hKey, OrEmpty(lpValueName), lpType, lpData, lpcbData);
}

LSTATUS RegQueryValueExA(HKEY hKey, std::string_view valueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  return QueryValueImpl(hKey, valueName, lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  return SetValueImpl(hKey, OrEmpty(lpValueName), dwType, lpData, cbData);
}

LSTATUS RegSetValueExA(HKEY hKey, std::string_view valueName, DWORD, DWORD dwType, const BYTE* lpData,
                       DWORD cbData) {
  return SetValueImpl(hKey, valueName, dwType, lpData, cbData);
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                      LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
  if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
  if (remote_registry::IsRemoteKey(hKey)) return remote_registry::EnumKey(hKey, dwIndex, lpName, lpcchName, lpClass, lpcchClass, lpftLastWriteTime);
  OpenKey key;
  if (LONG err = ResolveFor(KEY_ENUMERATE_SUB_KEYS, hKey, false, &key); err != ERROR_SUCCESS) return err;
  std::string name;
  std::int64_t written = 0;
  if (key.store) {
    // HKEY_USERS lists one sub-key, the current user's hive, at index 0; from index 1 on the list
    // is over.
    if (LONG err = key.store->EnumKey(key.id, dwIndex, &name, &written); err != ERROR_SUCCESS) return err;
  } else if (dwIndex == 0) {
    name = CurrentUserHiveName();
  } else {
    return ERROR_NO_MORE_ITEMS;
  }
  // Copied before the class fields are touched, so a name buffer that is too small leaves them as
  // they were.
  if (LONG err = CopyName(name, lpName, lpcchName); err != ERROR_SUCCESS) return err;
  // Keys have no class here, so it is reported as an empty string of length 0.
  if (lpClass && lpcchClass && *lpcchClass > 0) *lpClass = '\0';
  if (lpcchClass) *lpcchClass = 0;
  SetFiletime(written, lpftLastWriteTime);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  if (remote_registry::IsRemoteKey(hKey)) return remote_registry::EnumValue(hKey, dwIndex, lpValueName, lpcchValueName, lpType, lpData, lpcbData);
  OpenKey key;
  if (LONG err = ResolveFor(KEY_QUERY_VALUE, hKey, false, &key); err != ERROR_SUCCESS) return err;
  if (!key.store) return ERROR_NO_MORE_ITEMS;
  RegistryStore::Value value;
  if (LONG err = key.store->EnumValue(key.id, dwIndex, &value); err != ERROR_SUCCESS) return err;
  // The name goes out before the data. If the data does not fit, *lpcchValueName already holds the
  // name's length without the NUL, and a caller that tries again must set it back to the buffer's
  // size.
  if (LONG err = CopyName(value.name, lpValueName, lpcchValueName); err != ERROR_SUCCESS) return err;
  return CopyValue(value, lpType, lpData, lpcbData);
}

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         FILETIME* lpftLastWriteTime) {
  if (remote_registry::IsRemoteKey(hKey)) {
    // The remote call has no class or security outputs, so they are set to zero here, even if that
    // call then fails.
    if (lpClass && lpcchClass && *lpcchClass > 0) *lpClass = '\0';
    if (lpcchClass) *lpcchClass = 0;
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    return remote_registry::QueryInfo(hKey, lpcSubKeys, lpcbMaxSubKeyLen, lpcValues, lpcbMaxValueNameLen,
                                      lpcbMaxValueLen, lpftLastWriteTime);
  }
  OpenKey key;
  if (LONG err = ResolveFor(KEY_QUERY_VALUE, hKey, false, &key); err != ERROR_SUCCESS) return err;
  RegistryStore::KeyInfo info;
  if (key.store) {
    if (LONG err = key.store->QueryInfo(key.id, &info); err != ERROR_SUCCESS) return err;
  } else {
    // HKEY_USERS has no store to ask, so its one sub-key is described by hand. The length leaves
    // out the NUL; the counts of values keep their defaults.
    info.sub_keys = 1;
    info.max_sub_key_len = static_cast<DWORD>(CurrentUserHiveName().size());
  }
  if (lpClass && lpcchClass && *lpcchClass > 0) *lpClass = '\0';
  if (lpcchClass) *lpcchClass = 0;
  if (lpcSubKeys) *lpcSubKeys = info.sub_keys;
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = info.max_sub_key_len;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = info.values;
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = info.max_value_name_len;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = info.max_value_len;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  SetFiletime(info.written, lpftLastWriteTime);
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  // A null sub-key is refused, but an empty string is passed on and means the handle's own key.
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  return DeleteKeyImpl(hKey, lpSubKey);
}

LSTATUS RegDeleteKeyA(HKEY hKey, std::string_view subKey) { return DeleteKeyImpl(hKey, subKey); }

// Here null is allowed: it empties the key and asks the store to keep the key itself.
LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey) { return DeleteTreeImpl(hKey, OrEmpty(lpSubKey)); }

LSTATUS RegDeleteTreeA(HKEY hKey, std::string_view subKey) { return DeleteTreeImpl(hKey, subKey); }

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) { return DeleteValueImpl(hKey, OrEmpty(lpValueName)); }

LSTATUS RegDeleteValueA(HKEY hKey, std::string_view valueName) { return DeleteValueImpl(hKey, valueName); }

LSTATUS RegCloseKey(HKEY hKey) {
  // Predefined roots take up no table entry, so closing them does nothing and they can still be
  // used afterwards.
  if (IsPredefined(hKey)) return ERROR_SUCCESS;
  if (remote_registry::IsRemoteKey(hKey)) return remote_registry::CloseKey(hKey);
  // A handle that is not in the table, such as one closed already, gives ERROR_INVALID_HANDLE.
  return Handles().Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegConnectRegistryA(LPCSTR lpMachineName, HKEY hKey, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  // Only these four roots can be connected to; handles from earlier opens are refused as well.
  if (hKey != HKEY_LOCAL_MACHINE && hKey != HKEY_USERS && hKey != HKEY_CURRENT_USER && hKey != HKEY_CLASSES_ROOT) {
    return ERROR_INVALID_HANDLE;
  }
  if (!IsThisMachine(lpMachineName)) {
    std::string name = lpMachineName;
    // Takes off the leading backslashes, so "\\HOST" is passed on as "HOST".
    if (name.rfind("\\\\", 0) == 0) name.erase(0, 2);
    return remote_registry::Connect(name, hKey, phkResult);
  }
  // For this machine the result is an ordinary local handle with full rights, to be closed with
  // RegCloseKey. HKEY_CLASSES_ROOT is opened, not created, so this can fail while its key is
  // missing.
  return OpenKeyImpl(hKey, {}, KEY_ALL_ACCESS, phkResult);
}
