/*
 * Keeps the handed-out sessions in a text file and holds no copy between calls. Each operation
 * goes through Locked, which reads and parses the file under a lock, runs the caller's function on
 * the table and, for a change, writes the whole table back before unlocking. Reading and writing
 * under the same lock keeps two processes from handing out the same new number.
 */
#include "family/session_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace vq::family {
namespace {

// `next` is the number the next unrequested session gets. It starts at 1, which leaves 0 free to
// mean failure in Open.
struct Table {
  LONG next = 1;
  std::vector<ActiveSession> sessions;
};

// Works word by word and skips words it does not know: "next 4 session 3 7" gives next 4 and
// session 3 of user 7. Empty text gives the default table.
Table Parse(const std::string& text) {
  Table t;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "next") {
      in >> t.next;
    } else if (word == "session") {
      ActiveSession s;
      in >> s.number >> s.user;
      t.sessions.push_back(s);
    }
  }
  return t;
}

std::string Format(const Table& t) {
  std::string out = "next " + std::to_string(t.next) + "\n";
  for (const ActiveSession& s : t.sessions)
    out += "session " + std::to_string(s.number) + " " + std::to_string(s.user) + "\n";
  return out;
}

// Runs `change` on the table under an exclusive lock of the file; false when
// the file cannot be opened or written.
template <class Fn>
bool Locked(const std::string& folder, bool write, Fn change) {
  std::string path = folder + "/sessions.txt";
  // Only a change may create the file; a read of a missing one leaves none behind.
  int fd = ::open(path.c_str(), (write ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0600);
  if (fd < 0) {
    Table empty;
    // The function still runs, on an empty table, so the caller's captured results are set as if
    // no session existed.
    change(empty);
    return false;
  }
  ::flock(fd, write ? LOCK_EX : LOCK_SH);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  Table table = Parse(text);
  change(table);
  bool ok = true;
  if (write) {
    std::string out = Format(table);
    // Truncating first leaves no tail of a longer old table. The offset is given because the reads
    // have moved the file position to the end.
    ok = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, out.data(), out.size(), 0) == static_cast<ssize_t>(out.size());
  }
  ::flock(fd, LOCK_UN);
  ::close(fd);
  return ok;
}

}  // namespace

LONG SessionTable::Open(WORD user, LONG requested) {
  LONG number = 0;
  bool ok = Locked(folder_, true, [&](Table& t) {
    if (requested > 0) {
      number = requested;
      bool active = std::any_of(t.sessions.begin(), t.sessions.end(),
                                [&](const ActiveSession& s) { return s.number == requested; });
      if (!active) t.sessions.push_back({requested, user});
      // Keeps later numbers above a requested one: with next 4, a request for 9 moves it to 10,
      // while a request for 2 leaves it at 4.
      t.next = std::max(t.next, requested + 1);
      return;
    }
    number = t.next++;
    t.sessions.push_back({number, user});
  });
  return ok ? number : 0;
}

bool SessionTable::Release(LONG number) {
  bool released = false;
  Locked(folder_, true, [&](Table& t) {
    auto it = std::remove_if(t.sessions.begin(), t.sessions.end(),
                             [&](const ActiveSession& s) { return s.number == number; });
    // Must be read before the erase, which moves the end.
    released = it != t.sessions.end();
    t.sessions.erase(it, t.sessions.end());
  });
  return released;
}

std::vector<ActiveSession> SessionTable::Active() const {
  std::vector<ActiveSession> out;
  Locked(folder_, false, [&](Table& t) { out = t.sessions; });
  return out;
}

}  // namespace vq::family
