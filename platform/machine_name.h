// Whether a machine name given to the registry or the event log names this
// machine: null, empty, this host's name (in full or up to its first dot), or "\\\\" and this host's name,
// compared without regard to ASCII case.
#pragma once

namespace vq::platform {

bool IsThisMachine(const char* name);

}  // namespace vq::platform
