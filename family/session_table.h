// The sessions the family has handed out for a company: a small text file
// ("sessions.txt") in the company's fixture folder, shared by the company
// library (which hands sessions out when a program opens the company) and the
// session server (which releases them). Changes take an exclusive lock on the
// file, so processes may share it.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::family {

struct ActiveSession {
  LONG number = 0;
  WORD user = 0;
};

class SessionTable {
 public:
  // `folder`: the company's fixture folder (host path).
  explicit SessionTable(std::string folder) : folder_(std::move(folder)) {}

  // A session for the user: `requested` when it is above 0 (kept as it is when
  // already active), else a number not handed out before. 0 when the file
  // cannot be written.
  LONG Open(WORD user, LONG requested);
  // false when the session was not active.
  bool Release(LONG number);
  std::vector<ActiveSession> Active() const;

 private:
  std::string folder_;
};

}  // namespace vq::family
