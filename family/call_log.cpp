#include "family/call_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>

#include "family/stand_in_settings.h"
#include "platform/machine_root.h"

namespace vq::family {
namespace {

// A function-local static is built on first use, thread-safely, so a call made while other statics
// are being initialised still finds its mutex.
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<CallRecord>& Store() {
  static std::deque<CallRecord> records;
  return records;
}

// Tabs and line breaks would split a line of the file.
std::string Flat(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

void AppendToFile(const CallRecord& r) {
  std::string path = StandInFolder() + "/calls.log";
  char result[16];
  std::snprintf(result, sizeof result, "0x%08X", static_cast<unsigned>(r.result));
  std::string line = std::to_string(r.process) + "\t" + Flat(r.component) + "\t" + std::to_string(r.slot) + "\t" +
                     Flat(r.method) + "\t" + result + "\t" + Flat(r.arguments) + "\n";
  // One write of a whole line with O_APPEND keeps the lines of processes apart.
  // The log shows what the programs asked (users, their records): owner-only.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  // Logging to the file is best effort: if it can't be opened, the line is dropped and the caller
  // goes on.
  if (fd < 0) return;
  ssize_t written = ::write(fd, line.data(), line.size());
  (void)written;
  ::close(fd);
}

}  // namespace

CallLog& CallLog::Instance() {
  static CallLog log;
  return log;
}

void CallLog::Add(CallRecord record) {
  record.process = static_cast<DWORD>(::getpid());
  // The file is written before the lock is taken, so calls of two threads can stand in another
  // order there than in memory.
  if (CurrentSettings().log_calls) AppendToFile(record);
  std::lock_guard<std::mutex> lock(Mutex());
  // A server process calls its stand-ins for as long as it runs: only the most
  // recent calls are kept.
  if (Store().size() >= kKeptRecords) Store().pop_front();
  Store().push_back(std::move(record));
}

std::vector<CallRecord> CallLog::Records() const {
  // The copy is made under the lock and stays valid when later calls push records out.
  std::lock_guard<std::mutex> lock(Mutex());
  return std::vector<CallRecord>(Store().begin(), Store().end());
}

std::size_t CallLog::Count(const std::string& component, int slot) const {
  std::lock_guard<std::mutex> lock(Mutex());
  std::size_t n = 0;
  for (const CallRecord& r : Store()) n += r.component == component && r.slot == slot;
  return n;
}

std::size_t CallLog::Count(const std::string& component, const std::string& method) const {
  std::lock_guard<std::mutex> lock(Mutex());
  std::size_t n = 0;
  for (const CallRecord& r : Store()) n += r.component == component && r.method == method;
  return n;
}

void CallLog::Clear() {
  std::lock_guard<std::mutex> lock(Mutex());
  Store().clear();
}

std::vector<CallRecord> ReadCallLogFile() {
  std::vector<CallRecord> out;
  std::ifstream in(vq::platform::MachineRoot() + "/family/calls.log");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The first five fields each end at a tab, and what follows the fifth tab is the arguments. A
    // line with fewer tabs is skipped.
    for (int i = 0; i < 5; ++i) {
      std::size_t tab = line.find('\t', start);
      if (tab == std::string::npos) break;
      parts.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    if (parts.size() != 5) continue;
    CallRecord r;
    r.process = static_cast<DWORD>(std::stoul(parts[0]));
    r.component = parts[1];
    r.slot = std::stoi(parts[2]);
    r.method = parts[3];
    // Read as unsigned, since 0x80004005 is beyond a signed 32-bit value; the cast gives back the
    // negative HRESULT.
    r.result = static_cast<HRESULT>(std::stoul(parts[4], nullptr, 16));
    r.arguments = line.substr(start);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace vq::family
