// The machine root: the folder that stands for "the machine" (registry hives,
// event log, the COM runtime's sockets, the folder drive letters map into).
//
// It is the folder named by the environment variable VQ_ROOT; without it,
// "vq" under $XDG_DATA_HOME, else under ~/.local/share; read once, through the
// current machine (machine.h). Tests use a machine root of their own (the
// test-support library's scoped machine root) before touching the platform.
#pragma once

#include <string>

namespace vq::platform {

// The machine root without a trailing '/'. Created (mode 0700) on first use.
std::string MachineRoot();

// MachineRoot() + "/" + relative, with the parent folders created.
std::string MachinePath(const std::string& relative);

}  // namespace vq::platform
