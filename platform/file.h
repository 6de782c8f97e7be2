// Files and folders with the platform's contract: handles from CreateFileA,
// share modes that other openers must respect, byte-range locks, moves that
// never replace a file, and wildcard searches without case. Paths go through
// path_map.h ('\' as separator, drive letters, components found without case).
//
// Share modes hold across processes and within one process: each open takes
// open-file-description locks on bytes far past any real data (one byte each
// for "open for read", "open for write", "denies read", "denies write",
// "denies delete"), so an open that conflicts with one already held fails with
// ERROR_SHARING_VIOLATION. DeleteFileA and MoveFileA of a file that someone
// holds open without FILE_SHARE_DELETE fail the same way. Two conflicting
// opens racing from two processes may both be refused, never both admitted;
// callers that share files retry. A file that CreateFileA creates appears
// under its name with its share modes already held (made unnamed, marked, then
// linked into place), so no other open finds it unmarked and empty.
// A file whose mode has no write permission counts as read-only
// (FILE_ATTRIBUTE_READONLY): opening it for writing or deleting it gives
// ERROR_ACCESS_DENIED, also for the superuser.
// Byte-range locks (LockFileEx) exclude other lockers only; reads and writes
// are not checked against them.
// REQUIRES: one thread at a time per file handle (a handle keeps one file
// position); buffers hold the sizes passed.
#pragma once

#include <string_view>

#include "platform/handle.h"
#include "platform/time_source.h"

using LPLONG = LONG*;

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;

// Only Offset/OffsetHigh are used: a read or write at that position (the file
// position is left where it was), or the start of a locked range.
struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};
using LPOVERLAPPED = OVERLAPPED*;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD GENERIC_ALL = 0x10000000;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;  // writes are followed by fdatasync
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;  // accepted, no effect
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;  // accepted, no effect
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;

constexpr DWORD LOCKFILE_FAIL_IMMEDIATELY = 0x1;
constexpr DWORD LOCKFILE_EXCLUSIVE_LOCK = 0x2;

constexpr DWORD MAX_PATH = 260;

// Opens or creates a file (folders cannot be opened). `access` is GENERIC_READ
// and/or GENERIC_WRITE (or 0 to query); `share` what others may do meanwhile.
// CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed with last error
// ERROR_ALREADY_EXISTS (else 0); CREATE_NEW on an existing file fails with
// ERROR_FILE_EXISTS. New files are made with the name's last component as
// given. Returns INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileA(LPCSTR file_name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags_and_attributes, HANDLE template_file);
// Reads up to `size` bytes; at the end of the file TRUE with *read = 0.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
// Writes all `size` bytes (ERROR_DISK_FULL when they do not fit).
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
// Returns the new position's low part (INVALID_SET_FILE_POINTER with a last
// error on failure; a last error of 0 tells a real position of 0xFFFFFFFF).
// A negative result position fails with ERROR_NEGATIVE_SEEK.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER new_position,
                      DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
// Cuts or extends the file at the current position.
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
// Locks bytes [overlapped offset, + length) for this handle. Shared locks
// exclude exclusive ones; without LOCKFILE_FAIL_IMMEDIATELY the call waits.
// A conflict with LOCKFILE_FAIL_IMMEDIATELY gives ERROR_LOCK_VIOLATION.
BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD length_low, DWORD length_high,
                LPOVERLAPPED overlapped);
// Unlocks exactly a range this handle locked (else ERROR_NOT_LOCKED).
BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD length_low, DWORD length_high,
                  LPOVERLAPPED overlapped);

BOOL DeleteFileA(LPCSTR file_name);
// Moves or renames a file or folder. Never replaces: an existing target fails
// with ERROR_ALREADY_EXISTS and both stay as they were. Across file systems a
// file is copied and then deleted.
BOOL MoveFileA(LPCSTR existing_name, LPCSTR new_name);
// Copies the contents and the read-only attribute. With fail_if_exists an
// existing target fails with ERROR_FILE_EXISTS; otherwise it is replaced.
BOOL CopyFileA(LPCSTR existing_name, LPCSTR new_name, BOOL fail_if_exists);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR path);  // ERROR_DIR_NOT_EMPTY when not empty
DWORD GetFileAttributesA(LPCSTR file_name);
// Only FILE_ATTRIBUTE_READONLY has an effect (the write permissions).
BOOL SetFileAttributesA(LPCSTR file_name, DWORD attributes);

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// Searches the folder of `pattern` for names matching its last component,
// without regard to case: '*' matches any run of characters, '?' one character
// (or none where the name has reached a '.' or its end), "*.*" every name.
// Entries come in sorted order, "." and ".." included when they match.
// No match: INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (ERROR_PATH_NOT_FOUND
// when the folder does not exist). Names longer than MAX_PATH - 1 are skipped.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);

// The current folder (a host path, without a trailing '/'). Returns the length
// copied without the NUL, or, when the buffer is too small, the size needed
// including the NUL.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
// The temporary folder with a trailing '/': the folder named by TMP or TEMP
// when set, else MachineRoot() + "/tmp" (created). Length as GetCurrentDirectoryA.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
// Creates an empty file "<path>/<first 3 chars of prefix><hex>.TMP" with a
// fresh number (unique 0) or names it with `unique` without creating it.
// Returns the number used, 0 on failure. `buffer` holds MAX_PATH bytes.
UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer);

namespace vq::platform {

// The file descriptor behind a file handle, or -1. For the process starter,
// which hands files to a child as its standard streams.
int FileDescriptorOfHandle(HANDLE file);

// Creates a new file that appears under its name already holding the `size`
// bytes at `data` (made unnamed in its folder, filled, then linked into place),
// so that neither another open nor a crash ever finds it empty or half
// written. ERROR_FILE_EXISTS when the name exists. Where the file system has no
// unnamed files it is created and filled in place, kept from other writers.
BOOL CreateFileWithContents(LPCSTR file_name, const void* data, DWORD size);

// Whether a file name (one component) matches a search pattern as
// FindFirstFileA matches them.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace vq::platform
