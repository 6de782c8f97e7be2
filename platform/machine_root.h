// The machine root: the folder that stands for "the machine" (registry hives,
// event log, the COM runtime's sockets, the folder drive letters map into).
//
// It is the folder named by the environment variable VQ_ROOT; without it,
// "vq" under $XDG_DATA_HOME, else under ~/.local/share. Tests set VQ_ROOT to a
// temporary folder of their own before touching anything of the platform.
#pragma once

#include <string>

namespace vq::platform {

// The machine root without a trailing '/'. Created (mode 0700) on first use.
// Read from the environment on every call, so a test may switch roots.
std::string MachineRoot();

// MachineRoot() + "/" + relative, with the parent folders created.
std::string MachinePath(const std::string& relative);

}  // namespace vq::platform
