/*
 * Runs one of two commands and turns the outcome into an exit code. Activation keeps a private
 * copy of the output, points the standard streams at /dev/null, locates the server and writes one
 * answer to the copy. The registry command works on the real streams until Serve returns.
 */
#include "platform/com/remote_helper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/com/activation.h"
#include "platform/com/com.h"
#include "platform/com/remote_activation.h"
#include "platform/guid.h"
#include "platform/registry_remote.h"

namespace vq::com {
namespace {

int Usage() {
  std::fprintf(stderr, "usage: vqremote activate {CLSID}\n       vqremote registry\n");
  return 2;
}

int Activate(const char* clsid_text) {
  // The answer goes to the real output; the streams a started server would
  // inherit lead nowhere.
  const int answer = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (answer < 0 || null < 0) return 1;
  // dup2 does not carry over close-on-exec, so 0 to 2 stay open on /dev/null in a child, while
  // answer and null close there.
  for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
  CLSID clsid{};
  HRESULT hr = platform::ParseGuid(clsid_text, &clsid) ? S_OK : E_INVALIDARG;
  std::string socket;
  if (SUCCEEDED(hr)) {
    hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(hr)) {
      pid_t pid = 0;
      hr = LocateServer(clsid, &socket, &pid);
      CoUninitialize();
    }
  }
  const std::string text = HelperAnswer(hr, socket);
  const bool written = ::write(answer, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(answer);
  // A failed lookup is still a delivered answer and gives 0; an answer not written whole gives 1.
  return written ? 0 : 1;
}

}  // namespace

int RunRemoteHelper(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "activate") == 0) return Activate(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "registry") == 0) {
    platform::remote_registry::Serve(STDIN_FILENO, STDOUT_FILENO);
    return 0;
  }
  return Usage();
}

}  // namespace vq::com
