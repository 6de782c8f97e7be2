// The registry: a hierarchical store of named keys holding typed values, with
// the platform's API (A variants: names and data are Windows-1252 bytes).
//
// Kept in SQLite databases under the machine root (VQ_ROOT): one machine hive
// (HKEY_LOCAL_MACHINE) and one hive of the current user (HKEY_CURRENT_USER,
// also reachable as HKEY_USERS\<login name>). HKEY_CLASSES_ROOT is the machine
// hive's "SOFTWARE\Classes". Key and value names compare without regard to
// case (ASCII and the Windows-1252 Latin letters) and keep the case they were
// created with. Sub-keys enumerate in name order without case; values in the
// order they were first set. Every call is one transaction, safe from many
// threads and processes at once.
//
// Where it departs from the platform:
// - A key name is opaque text, never a file path: a component "..", a
//   component holding "/", an empty component ("A\\\\B", a leading "\\"), a
//   NUL inside a name (string_view overloads) or a component longer than 255
//   bytes gives ERROR_BADKEY and changes nothing. One trailing "\\" is allowed.
// - A value name longer than 16383 bytes or holding a NUL gives
//   ERROR_INVALID_PARAMETER.
// - Classes, security descriptors and volatile keys are not kept
//   (REG_OPTION_VOLATILE gives ERROR_NOT_SUPPORTED); HKEY_PERFORMANCE_DATA,
//   HKEY_CURRENT_CONFIG and HKEY_DYN_DATA hold nothing (ERROR_INVALID_HANDLE).
// - RegConnectRegistryA of another machine reaches it over ssh (registry_remote.h).
//
// REQUIRES: VQ_ROOT names the machine root before the first call; a handle
// opened under one root keeps using that root. fork() only while no other
// thread is inside a registry call.
#pragma once

#include <string_view>

#include "platform/time_source.h"  // FILETIME
#include "platform/win_types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

namespace vq::platform::registry_detail {
inline HKEY PredefinedKey(std::uint32_t v) {
  // Sign-extended like the platform's 64-bit values (0xFFFFFFFF80000000...).
  return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(v)));
}
}  // namespace vq::platform::registry_detail

inline HKEY const HKEY_CLASSES_ROOT = vq::platform::registry_detail::PredefinedKey(0x80000000u);
inline HKEY const HKEY_CURRENT_USER = vq::platform::registry_detail::PredefinedKey(0x80000001u);
inline HKEY const HKEY_LOCAL_MACHINE = vq::platform::registry_detail::PredefinedKey(0x80000002u);
inline HKEY const HKEY_USERS = vq::platform::registry_detail::PredefinedKey(0x80000003u);
inline HKEY const HKEY_PERFORMANCE_DATA = vq::platform::registry_detail::PredefinedKey(0x80000004u);
inline HKEY const HKEY_CURRENT_CONFIG = vq::platform::registry_detail::PredefinedKey(0x80000005u);
inline HKEY const HKEY_DYN_DATA = vq::platform::registry_detail::PredefinedKey(0x80000006u);

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Access rights of a key handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// RegCreateKeyExA options and dispositions.
constexpr DWORD REG_OPTION_RESERVED = 0;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Name limits, in bytes without the terminating NUL.
constexpr DWORD REG_MAX_KEY_NAME = 255;
constexpr DWORD REG_MAX_VALUE_NAME = 16383;

// Opens an existing key (lpSubKey null or empty: a new handle to hKey).
// ERROR_FILE_NOT_FOUND when a component is missing.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegOpenKeyExA(HKEY hKey, std::string_view subKey, DWORD ulOptions, REGSAM samDesired,
                      PHKEY phkResult);

// Opens a key, creating it and its missing parents. lpClass and
// lpSecurityAttributes are ignored; lpdwDisposition (may be null) receives
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const void* lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
LSTATUS RegCreateKeyExA(HKEY hKey, std::string_view subKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const void* lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);

// Reads a value (lpValueName null or empty: the key's default value).
// lpType, lpData may be null; with lpData null, *lpcbData receives the size.
// A buffer smaller than the data gives ERROR_MORE_DATA with the needed size
// in *lpcbData and leaves the buffer untouched. Data comes back exactly as
// stored (strings with the NUL they were written with).
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
LSTATUS RegQueryValueExA(HKEY hKey, std::string_view valueName, LPDWORD lpReserved, LPDWORD lpType,
                         LPBYTE lpData, LPDWORD lpcbData);

// Creates or replaces a value; a replaced value keeps its place in the
// enumeration order. Data is stored exactly as given.
LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
LSTATUS RegSetValueExA(HKEY hKey, std::string_view valueName, DWORD Reserved, DWORD dwType,
                       const BYTE* lpData, DWORD cbData);

// The sub-key at dwIndex (0-based). *lpcchName: buffer size in characters
// with the NUL on entry, name length without it on return. ERROR_MORE_DATA
// when the buffer is too small, ERROR_NO_MORE_ITEMS past the last one.
LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);

// The value at dwIndex, with the name rules of RegEnumKeyExA and the data
// rules of RegQueryValueExA.
LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                      LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

// Counts and longest names/data of a key (lengths without the NUL). Any
// pointer may be null. Class and security descriptor sizes are 0.
LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                         LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                         LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                         LPDWORD lpcbSecurityDescriptor, FILETIME* lpftLastWriteTime);

// Deletes a key without sub-keys (ERROR_ACCESS_DENIED when it has some) and
// its values. Handles still open on it then give ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
LSTATUS RegDeleteKeyA(HKEY hKey, std::string_view subKey);

// Deletes a key with everything under it; lpSubKey null: deletes hKey's
// sub-keys and values but keeps hKey.
LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey);
LSTATUS RegDeleteTreeA(HKEY hKey, std::string_view subKey);

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);
LSTATUS RegDeleteValueA(HKEY hKey, std::string_view valueName);

// Closes a handle; a predefined key is left open (ERROR_SUCCESS).
LSTATUS RegCloseKey(HKEY hKey);

// A handle to hKey (HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER or
// HKEY_CLASSES_ROOT) of a machine's registry: lpMachineName null, empty,
// this host's name or "\\\\" and this host's name (without case). Another
// machine is reached over ssh (registry_remote.h): ERROR_BAD_NETPATH when it
// cannot be, ERROR_ACCESS_DENIED when it refuses. Close the handle with RegCloseKey.
LSTATUS RegConnectRegistryA(LPCSTR lpMachineName, HKEY hKey, PHKEY phkResult);

namespace vq::platform {

// The sub-key of HKEY_USERS that is the current user's hive (the login name).
std::string_view CurrentUserHiveName();

}  // namespace vq::platform
