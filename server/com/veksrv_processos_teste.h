// For VEKSRV's tests across processes: the program's path, runs of it with a
// command line, servers started and ended by their own id, the VEKSRV processes
// the runtime started for this process, and a dump of the classes root.
//
// REQUIRES: each test has its own machine root (VQ_ROOT) and ends every process it
// or the runtime started for it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "testing/built_program.h"
#include "testing/started_servers.h"

namespace vq::server::teste {

inline std::string CaminhoVeksrv() { return vq::test::BuiltProgram("VEKSRV"); }

struct Execucao {
  DWORD erro = ERROR_SUCCESS;  // of the start
  DWORD codigo = 0;            // exit status
  std::string saida;           // standard output and error
};

// Runs VEKSRV with the given arguments to its end (at most a minute).
inline Execucao ExecutaVeksrv(const std::vector<std::string>& argumentos) {
  std::vector<std::string> argv = {CaminhoVeksrv()};
  argv.insert(argv.end(), argumentos.begin(), argumentos.end());
  Execucao e;
  e.erro = vq::platform::RunAndCapture(argv, 60000, &e.saida, &e.codigo);
  return e;
}

// A VEKSRV that this test started itself, ended by its handle (so by its own id)
// when the test lets go of it.
class ServidorIniciado {
 public:
  explicit ServidorIniciado(const std::vector<std::string>& argumentos) {
    std::vector<std::string> argv = {CaminhoVeksrv()};
    argv.insert(argv.end(), argumentos.begin(), argumentos.end());
    std::string linha = vq::platform::JoinCommandLine(argv);
    STARTUPINFOA inicio{};
    inicio.cb = sizeof inicio;
    if (CreateProcessA(nullptr, linha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &info_)) {
      CloseHandle(info_.hThread);
    } else {
      info_ = {};
    }
  }
  ~ServidorIniciado() {
    if (!info_.hProcess) return;
    if (Ativo()) TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 10000);
    CloseHandle(info_.hProcess);
  }
  ServidorIniciado(const ServidorIniciado&) = delete;
  ServidorIniciado& operator=(const ServidorIniciado&) = delete;

  bool Iniciado() const { return info_.hProcess != nullptr; }
  pid_t Pid() const { return static_cast<pid_t>(info_.dwProcessId); }
  bool Ativo() const {
    DWORD codigo = 0;
    return GetExitCodeProcess(info_.hProcess, &codigo) && codigo == STILL_ACTIVE;
  }
  // Waits at most `ms` for the end; true with *codigo set when it ended.
  bool EsperaFim(DWORD ms, DWORD* codigo) const {
    if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(info_.hProcess, codigo) != FALSE;
  }

 private:
  PROCESS_INFORMATION info_{};
};

// The processes named VEKSRV whose parent is this process and that have not ended.
inline std::set<pid_t> FilhosVeksrv() { return vq::test::ChildProcessesNamed("VEKSRV"); }

inline bool ProcessoVivo(pid_t pid) { return vq::test::ProcessAlive(pid); }

// Waits at most `ms` of real time for the process to end; true when it did.
inline bool EsperaFimDe(pid_t pid, int ms) { return vq::test::WaitForProcessEnd(pid, ms); }

// Ends a process the runtime started for this test, by its id.
inline void EncerraProcesso(pid_t pid) { vq::test::EndProcess(pid); }

// Every key under `chave` of the classes root as "key" lines and every value as
// "key|name=data" lines, sorted; string data as text, numbers in decimal.
inline void DespejaChave(const std::string& chave, std::vector<std::string>* linhas) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, chave.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return;
  linhas->push_back(chave);
  for (DWORD i = 0;; ++i) {
    char nome[512];
    DWORD tamanho_nome = sizeof nome;
    BYTE dados[4096] = {};
    DWORD tamanho_dados = sizeof dados - 1;
    DWORD tipo = 0;
    if (RegEnumValueA(k, i, nome, &tamanho_nome, nullptr, &tipo, dados, &tamanho_dados) != ERROR_SUCCESS) break;
    std::string valor = tipo == REG_DWORD ? std::to_string(*reinterpret_cast<DWORD*>(dados))
                                          : std::string(reinterpret_cast<char*>(dados));
    linhas->push_back(chave + "|" + nome + "=" + valor);
  }
  std::vector<std::string> subchaves;
  for (DWORD i = 0;; ++i) {
    char nome[512];
    DWORD tamanho = sizeof nome;
    if (RegEnumKeyExA(k, i, nome, &tamanho, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subchaves.push_back(nome);
  }
  RegCloseKey(k);
  for (const std::string& s : subchaves) DespejaChave(chave.empty() ? s : chave + "\\" + s, linhas);
}

inline std::vector<std::string> DespejaRaizClasses() {
  std::vector<std::string> linhas;
  DespejaChave("", &linhas);
  linhas.erase(linhas.begin());  // the root itself
  std::sort(linhas.begin(), linhas.end());
  return linhas;
}

}  // namespace vq::server::teste
