// Test settings of the stand-ins that a test sets for other processes too: the
// file "family/settings.json" under the machine root, read again whenever it
// changes.
//
//   { "log_calls": true,                       append every call to family/calls.log
//     "faults": [ { "component": "branch_permission", "slot": 8,
//                   "result": "0x80004005" },   answer that slot with that HRESULT
//                 { "component": "accounting_chart", "method": "Inicializa",
//                   "result": -2147467259 } ] }
//
// A file that cannot be read as such settings counts as empty (and says so once
// on standard error). Thread-safe.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::family {

struct FaultRule {
  std::string component;
  int slot = -1;         // -1: match by method
  std::string method;    // empty: match by slot
  HRESULT result = 0;
  int times = -1;        // calls left to fail; -1 every call (files: always -1)

  bool Matches(const std::string& c, int s, const std::string& m) const;
};

struct StandInSettings {
  bool log_calls = false;
  std::vector<FaultRule> faults;
};

// The settings of the current machine root ("log_calls" false and no faults
// without the file).
StandInSettings CurrentSettings();
// Writes the file (for tests that drive other processes).
void WriteSettings(const StandInSettings& settings);
// The folder of the stand-ins' files under the machine root, created.
std::string StandInFolder();

}  // namespace vq::family
