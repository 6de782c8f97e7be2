// The log of the calls that reach the stand-ins: component, interface slot (-1
// for a library function), method, a short text of the arguments and the
// result. Tests read it to see what a caller asked for and how often (lazy
// fetching, retries, failure paths).
//
// Kept in memory for the process, the most recent kKeptRecords calls (a server
// process that hosts stand-ins runs for as long as it is used); with
// "log_calls" in the stand-in settings
// each call is also appended as one line to family/calls.log under the machine
// root, so that a test can see the calls of another process. Passwords never
// reach it. Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::family {

struct CallRecord {
  std::string component;
  int slot = -1;
  std::string method;
  std::string arguments;
  HRESULT result = 0;
  DWORD process = 0;
};

class CallLog {
 public:
  static constexpr std::size_t kKeptRecords = 10000;

  static CallLog& Instance();

  void Add(CallRecord record);
  std::vector<CallRecord> Records() const;
  // Calls of one component, and of one of its slots (or methods).
  std::size_t Count(const std::string& component, int slot) const;
  std::size_t Count(const std::string& component, const std::string& method) const;
  void Clear();

 private:
  CallLog() = default;
};

// The records of family/calls.log (every process that logged to it).
std::vector<CallRecord> ReadCallLogFile();

}  // namespace vq::family
