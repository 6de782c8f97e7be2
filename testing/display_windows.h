// For window tests: the top-level windows of the display ($DISPLAY), as another
// process's windows are seen from a test: their names (WM_NAME) and the process
// that owns each (_NET_WM_PID, 0 when the window does not say). The display's
// library is loaded at the first call; without it or without a display the list
// is empty.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vq::test {

struct DisplayWindow {
  std::string name;  // as the window names itself (UTF-8 for the toolkit's windows)
  pid_t pid = 0;
  bool mapped = false;  // shown on the screen
};

std::vector<DisplayWindow> TopLevelWindows();

// Waits at most `ms` of real time for a shown top-level window whose name holds
// `part`; the window, or a window with an empty name when none came.
DisplayWindow WaitForWindow(const std::string& part, int ms);

}  // namespace vq::test
