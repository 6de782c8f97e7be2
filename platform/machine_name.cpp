/*
 * Compares a given name with the host name from gethostname, in full and cut at its first dot.
 */
#include "platform/machine_name.h"

#include <strings.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace vq::platform {

bool IsThisMachine(const char* name) {
  if (name == nullptr || *name == '\0') return true;
  std::string given(name);
  if (given.rfind("\\\\", 0) == 0) given.erase(0, 2);
  char host[HOST_NAME_MAX + 1] = {};
  // Passing one byte less than the zeroed buffer keeps a terminating NUL even if the name is cut
  // short.
  if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return false;
  std::string full(host);
  std::string shortName = full.substr(0, full.find('.'));
  return ::strcasecmp(given.c_str(), full.c_str()) == 0 || ::strcasecmp(given.c_str(), shortName.c_str()) == 0;
}

}  // namespace vq::platform
