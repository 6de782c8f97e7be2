// Older name of the tests' temporary machine root.
#pragma once

#include "platform/scoped_test_root.h"

namespace vq::platform {
using TempMachineRoot = ScopedTestRoot;
}  // namespace vq::platform
