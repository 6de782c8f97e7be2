// For tests: the programs built beside the tests (VQ_BIN_DIR), run to their end,
// and the server processes that COM started under the current machine root.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/endpoint_folder.h"
#include "platform/process.h"
#include "platform/sync.h"

namespace vq::client_test {

inline std::string Programa(const char* nome) {
  const char* pasta = std::getenv("VQ_BIN_DIR");
  return std::string(pasta ? pasta : ".") + "/" + nome;
}

// Runs a program to its end; its exit code, or -1 when it had to be ended (a
// program waiting on a message box never ends by itself).
inline int Executa(const std::vector<std::string>& args) {
  std::string linha;
  for (const auto& a : args) linha += "\"" + a + "\" ";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -2;
  DWORD codigo = 0;
  if (WaitForSingleObject(pi.hProcess, 120000) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 1);
    WaitForSingleObject(pi.hProcess, INFINITE);
    codigo = static_cast<DWORD>(-1);
  } else {
    GetExitCodeProcess(pi.hProcess, &codigo);
  }
  CloseHandle(pi.hProcess);
  if (pi.hThread != pi.hProcess) CloseHandle(pi.hThread);
  return static_cast<int>(codigo);
}

// Ends every server process that COM started under this machine root (each
// listens on a socket "s<pid>" of the endpoint folder).
inline void EncerraServidores() {
  std::string pasta;
  if (vq::com::EndpointFolder(&pasta) != S_OK) return;
  std::error_code erro;
  for (const auto& entrada : std::filesystem::directory_iterator(pasta, erro)) {
    std::string nome = entrada.path().filename().string();
    if (nome.size() < 2 || nome[0] != 's') continue;
    pid_t pid = static_cast<pid_t>(std::atol(nome.c_str() + 1));
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
  }
}

}  // namespace vq::client_test
