// The Application event log: an append-only text file beside the registry
// ($VQ_ROOT/registry/Application.log), one line per entry with its time
// (UTC), source, type, category, event id, strings and raw data. Several
// processes may append at once; each entry lands whole.
//
// The platform's API (RegisterEventSourceA, ReportEventA,
// DeregisterEventSource) writes it; ReadEventLog reads it back for tests and
// tools.
//
// REQUIRES: VQ_ROOT names the machine root before the first call. Strings are
// Windows-1252 bytes; any byte but NUL is kept (tabs, line breaks and
// backslashes are escaped in the file).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

constexpr WORD EVENTLOG_SUCCESS = 0x0000;
constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

// A source handle for ReportEventA. lpUNCServerName: null, empty or this host
// (see RegConnectRegistryA); another machine gives null with
// ERROR_BAD_NETPATH. An empty or null source gives null with
// ERROR_INVALID_PARAMETER.
HANDLE RegisterEventSourceA(LPCSTR lpUNCServerName, LPCSTR lpSourceName);

// Appends one entry. wType must be one of the EVENTLOG_* types; lpUserSid is
// ignored; lpStrings holds wNumStrings texts (a null text reads as empty);
// lpRawData holds dwDataSize bytes. FALSE with GetLastError() on failure
// (ERROR_INVALID_HANDLE for a bad handle).
BOOL ReportEventA(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, void* lpUserSid,
                  WORD wNumStrings, DWORD dwDataSize, LPCSTR* lpStrings, void* lpRawData);

BOOL DeregisterEventSource(HANDLE hEventLog);

namespace vq::platform {

struct EventLogEntry {
  std::string time;  // "YYYY-MM-DDTHH:MM:SS.mmmZ"
  std::string source;
  WORD type = 0;
  WORD category = 0;
  DWORD event_id = 0;
  std::vector<std::string> strings;
  std::string data;  // raw data bytes
};

// The path of the log file under the current machine root.
std::string EventLogPath();

// Every entry of the log, oldest first; empty when there is no log yet. A
// line that cannot be read (cut short by a crash) is skipped.
std::vector<EventLogEntry> ReadEventLog();

}  // namespace vq::platform
