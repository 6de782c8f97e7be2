// Basic types and result codes of the platform the programs were written for.
//
// Widths follow the original platform on 64-bit Linux: LONG, BOOL and HRESULT are
// 32-bit; text units crossing an interface are char16_t, never wchar_t.
// Functions of the platform keep their own names in the headers of platform/
// (CreateFileA, RegQueryValueExA, CoCreateInstance, ...) with the same contract,
// narrowed to what the system uses; each header states where it departs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT = std::int32_t;
using UINT = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using BOOL = std::int32_t;
using BOOLEAN = std::uint8_t;
using CHAR = char;
using WCHAR = char16_t;
using OLECHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using LPVOID = void*;
using INT_PTR = std::intptr_t;
using LRESULT = std::intptr_t;
using HANDLE = void*;

// BOOL is a 32-bit integer and any non-zero value counts as true, so test a result against FALSE
// rather than for equality with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
// All bits set, so a null check does not catch it. The pointer cast rules out constexpr; inline
// gives the whole program one object.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// Keeps the 32 bits and reinterprets the sign: 0x80004005 becomes -2147467259. The failure tests
// below rely on that negative sign.
constexpr HRESULT MakeHresult(std::uint32_t v) { return static_cast<HRESULT>(v); }
// Tests the sign alone, so S_FALSE counts as success too. Compare with S_OK where the two must be
// told apart.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
// Zero and values that are already negative pass through unchanged, so converting twice does no
// harm. Other codes keep their low 16 bits and gain the failure bit and facility 7:
// ERROR_ACCESS_DENIED (5) becomes 0x80070005, the same value as E_ACCESSDENIED.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD e) {
  return e == 0 || static_cast<HRESULT>(e) < 0
             ? static_cast<HRESULT>(e)
             : MakeHresult((e & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}
// Undoes the conversion above for facility 7 results: 0x80070005 gives 5. For other facilities the
// number is not a Win32 error; E_FAIL gives 0x4005.
constexpr DWORD HRESULT_CODE(HRESULT hr) { return static_cast<DWORD>(hr) & 0xFFFFu; }

// Result codes the system and its platform stand-ins use.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
constexpr HRESULT E_ABORT = MakeHresult(0x80004004);
constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFF);
// This code and the next three are Win32 errors 5, 6, 14 and 87 in HRESULT form, so they compare
// equal to what HRESULT_FROM_WIN32 returns for those errors.
constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005);
constexpr HRESULT E_HANDLE = MakeHresult(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHresult(0x80020005);
constexpr HRESULT DISP_E_OVERFLOW = MakeHresult(0x8002000A);
constexpr HRESULT DISP_E_DIVBYZERO = MakeHresult(0x80020012);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHresult(0x80040111);
constexpr HRESULT REGDB_E_READREGDB = MakeHresult(0x80040150);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);
constexpr HRESULT REGDB_E_IIDNOTREG = MakeHresult(0x80040155);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHresult(0x800401F0);
constexpr HRESULT CO_E_CLASSSTRING = MakeHresult(0x800401F3);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MakeHresult(0x80080005);
constexpr HRESULT CO_E_SERVER_STOPPING = MakeHresult(0x80080008);
constexpr HRESULT RPC_E_SERVERFAULT = MakeHresult(0x80010105);
constexpr HRESULT RPC_E_CHANGED_MODE = MakeHresult(0x80010106);
constexpr HRESULT RPC_E_DISCONNECTED = MakeHresult(0x80010108);
constexpr HRESULT RPC_E_TOO_LATE = MakeHresult(0x80010119);
constexpr HRESULT RPC_E_INVALID_DATA = MakeHresult(0x8001010F);
// The HRESULT form of RPC_S_SERVER_UNAVAILABLE: 0x6BA is 1722. The _HR suffix keeps it apart from
// the plain DWORD code, which would pass SUCCEEDED.
constexpr HRESULT RPC_S_SERVER_UNAVAILABLE_HR = MakeHresult(0x800706BA);
constexpr HRESULT RPC_S_CALL_FAILED_HR = MakeHresult(0x800706BE);
constexpr HRESULT RPC_X_BAD_STUB_DATA_HR = MakeHresult(0x800706F7);

// Win32 error codes (GetLastError, registry results).
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
// Like the other plain codes here it is positive, so it reads as success if used as an HRESULT
// without HRESULT_FROM_WIN32, which turns it into 0x80070002.
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
// Converts to 0x80070008, which differs from E_OUTOFMEMORY; that one matches ERROR_OUTOFMEMORY
// (14).
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_OUTOFMEMORY = 14;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_LOCK_VIOLATION = 33;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_BAD_NETPATH = 53;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_MORE_DATA = 234;
// A different number from ERROR_TIMEOUT (1460), so a check for one does not catch the other.
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_BADDB = 1009;
constexpr DWORD ERROR_BADKEY = 1010;
constexpr DWORD ERROR_CANTOPEN = 1011;
constexpr DWORD ERROR_CANTREAD = 1012;
constexpr DWORD ERROR_CANTWRITE = 1013;
constexpr DWORD ERROR_KEY_DELETED = 1018;
constexpr DWORD ERROR_TIMEOUT = 1460;
constexpr DWORD RPC_S_SERVER_UNAVAILABLE = 1722;

// The calling thread's last error, as the platform keeps it.
DWORD GetLastError();
// Affects the calling thread alone. Reading the value does not clear it, so an old error stays
// until the next call here on the same thread.
void SetLastError(DWORD error);

// GUID: the platform's 16-byte identifier. Text form and parsing are in guid.h.
struct GUID {
  // The first three fields are integers in the machine's byte order, while Data4 is a plain byte
  // sequence. Raw bytes therefore need care when exchanged with a machine of another byte order.
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
// 4 + 2 + 2 + 8 bytes leave no padding. The comparisons below look at raw memory, where padding
// bytes could make equal identifiers differ.
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
// Orders by bytes in memory, which suits keys of sorted containers but is not numeric order. On a
// little-endian machine Data1 = 0x100 is stored as 00 01 00 00 and sorts before Data1 = 1, stored
// as 01 00 00 00.
inline bool operator<(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
