/*
 * Keeps an event log as text, one tab-separated line per entry. ReportEventA checks its arguments,
 * builds the whole line in memory with escaped texts and hex data, and passes it to AppendLine,
 * which writes it under an exclusive file lock. ReadEventLog goes the other way: it splits each
 * line at its tabs, undoes the escapes and drops a line that does not parse. Source handles live
 * in a process-wide table that holds only the source's name.
 */
#include "platform/event_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/handle_table.h"
#include "platform/machine_name.h"
#include "platform/machine_root.h"
#include "platform/time_source.h"

namespace vq::platform {

namespace {

// One line per entry, fields separated by tabs:
//   time  source  type  category  event-id  data(hex)  string-count  strings...
constexpr std::size_t kFixedFields = 7;

HandleTable<std::string>& Sources() {
  static auto* table = new HandleTable<std::string>(0x7E000000, 4);
  return *table;
}

// Gives null for anything but exactly one known type, which is how ReportEventA refuses a
// combination such as 3 (error 1 plus warning 2).
const char* TypeName(WORD type) {
  switch (type) {
    case EVENTLOG_SUCCESS: return "Success";
    case EVENTLOG_ERROR_TYPE: return "Error";
    case EVENTLOG_WARNING_TYPE: return "Warning";
    case EVENTLOG_INFORMATION_TYPE: return "Information";
    case EVENTLOG_AUDIT_SUCCESS: return "AuditSuccess";
    case EVENTLOG_AUDIT_FAILURE: return "AuditFailure";
    default: return nullptr;
  }
}

// Compares against TypeName so that reading and writing share one list of words.
bool TypeFromName(const std::string& name, WORD* type) {
  for (WORD t : {EVENTLOG_SUCCESS, EVENTLOG_ERROR_TYPE, EVENTLOG_WARNING_TYPE, EVENTLOG_INFORMATION_TYPE,
                 EVENTLOG_AUDIT_SUCCESS, EVENTLOG_AUDIT_FAILURE}) {
    if (name == TypeName(t)) {
      *type = t;
      return true;
    }
  }
  return false;
}

// Tabs separate fields and line feeds separate entries, so neither may appear raw in a text. The
// backslash is doubled to keep the escapes unambiguous: a backslash followed by the letter t is
// written as two backslashes and t, and cannot be read back as a tab.
void AppendEscaped(std::string_view text, std::string* out) {
  for (char c : text) {
    switch (c) {
      case '\\': *out += "\\\\"; break;
      case '\t': *out += "\\t"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      default: *out += c;
    }
  }
}

bool Unescape(std::string_view text, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *out += text[i];
      continue;
    }
    // A backslash with nothing after it can be left by a line that was cut short.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': *out += '\\'; break;
      case 't': *out += '\t'; break;
      case 'n': *out += '\n'; break;
      case 'r': *out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

// Writes the high four bits first, so 0xAB gives "AB". With size 0 the data pointer is never read
// and may be null.
std::string Hex(const BYTE* data, DWORD size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (DWORD i = 0; i < size; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

// Accepts only what Hex writes: an even number of digits, with letters in upper case.
bool FromHex(std::string_view hex, std::string* out) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2) return false;
  out->clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    *out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::string UtcNow() {
  SYSTEMTIME t{};
  GetSystemTime(&t);
  char text[80];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03uZ", unsigned{t.wYear}, unsigned{t.wMonth},
                unsigned{t.wDay}, unsigned{t.wHour}, unsigned{t.wMinute}, unsigned{t.wSecond},
                unsigned{t.wMilliseconds});
  return text;
}

// Appends the line with one write() under an exclusive lock, so that lines
// of several processes never mix.
bool AppendLine(const std::string& line) {
  // O_APPEND puts each write at the end the file has at that moment, even if another process has
  // added to it since this open.
  int fd = ::open(EventLogPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::flock(fd, LOCK_EX) == 0;
  std::size_t done = 0;
  // A short write continues where it stopped, and the lock keeps other writers' lines out of the
  // gap.
  while (ok && done < line.size()) {
    ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  ::close(fd);  // also releases the lock
  return ok;
}

bool ParseLine(const std::string& line, EventLogEntry* entry) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    // Without a further tab, the count is larger than what remains, so substr takes the rest of
    // the line. Empty fields are kept, because their positions matter.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (fields.size() < kFixedFields) return false;
  char* end = nullptr;
  entry->time = fields[0];
  if (!Unescape(fields[1], &entry->source) || !TypeFromName(fields[2], &entry->type)) return false;
  unsigned long category = std::strtoul(fields[3].c_str(), &end, 10);
  // The empty check is needed because strtoul turns "" into 0 without complaint; *end catches
  // trailing characters that are not digits.
  if (fields[3].empty() || *end || category > 0xFFFF) return false;
  entry->category = static_cast<WORD>(category);
  unsigned long long id = std::strtoull(fields[4].c_str(), &end, 10);
  if (fields[4].empty() || *end || id > 0xFFFFFFFFull) return false;
  entry->event_id = static_cast<DWORD>(id);
  if (!FromHex(fields[5], &entry->data)) return false;
  unsigned long count = std::strtoul(fields[6].c_str(), &end, 10);
  // A line that announces 2 strings must have 9 fields. This rejects a line that lost some of its
  // strings and also bounds the allocation below.
  if (fields[6].empty() || *end || count != fields.size() - kFixedFields) return false;
  entry->strings.assign(count, std::string());
  for (std::size_t i = 0; i < count; ++i) {
    if (!Unescape(fields[kFixedFields + i], &entry->strings[i])) return false;
  }
  return true;
}

}  // namespace

std::string EventLogPath() { return MachinePath("registry/Application.log"); }

std::vector<EventLogEntry> ReadEventLog() {
  std::vector<EventLogEntry> entries;
  // Without a log file the stream starts out failed, the loop never runs and the result is empty.
  std::ifstream in(EventLogPath(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    EventLogEntry entry;
    if (ParseLine(line, &entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace vq::platform

using namespace vq::platform;

HANDLE RegisterEventSourceA(LPCSTR lpUNCServerName, LPCSTR lpSourceName) {
  if (!IsThisMachine(lpUNCServerName)) {
    SetLastError(ERROR_BAD_NETPATH);
    return nullptr;
  }
  if (!lpSourceName || !*lpSourceName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the name is stored; the log file is not touched until the first report.
  return Sources().Add<HANDLE>(std::string(lpSourceName));
}

BOOL ReportEventA(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, void*, WORD wNumStrings,
                  DWORD dwDataSize, LPCSTR* lpStrings, void* lpRawData) {
  std::optional<std::string> source = Sources().Find(hEventLog);
  if (!source) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const char* type = TypeName(wType);
  // A null array or data pointer is accepted as long as its count is 0.
  if (!type || (wNumStrings && !lpStrings) || (dwDataSize && !lpRawData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The line is completed before the file is opened, so the lock is held only while writing.
  std::string line = UtcNow() + '\t';
  AppendEscaped(*source, &line);
  line += '\t';
  line += type;
  line += '\t' + std::to_string(wCategory) + '\t' + std::to_string(dwEventID) + '\t';
  line += Hex(static_cast<const BYTE*>(lpRawData), dwDataSize);
  line += '\t' + std::to_string(wNumStrings);
  for (WORD i = 0; i < wNumStrings; ++i) {
    line += '\t';
    // A null text still leaves its empty field, so the number of fields keeps matching the count.
    if (lpStrings[i]) AppendEscaped(lpStrings[i], &line);
  }
  // Added after the escaping, so it is the one raw line break in the line.
  line += '\n';
  if (!AppendLine(line)) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL DeregisterEventSource(HANDLE hEventLog) {
  if (!Sources().Remove(hEventLog)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
