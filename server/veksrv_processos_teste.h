// For VEKSRV's tests across processes: the program's path, runs of it with a
// command line, servers started and ended by their own id, the VEKSRV processes
// the runtime started for this process, and a dump of the classes root.
//
// REQUIRES: each test has its own machine root (VQ_ROOT) and ends every process it
// or the runtime started for it.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sync.h"

namespace vq::server::teste {

inline std::string CaminhoVeksrv() {
  const char* pasta = std::getenv("VQ_BIN_DIR");
  std::filesystem::path p = pasta && *pasta ? std::filesystem::path(pasta) / "VEKSRV"
                                            : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "VEKSRV";
  std::error_code ec;
  std::filesystem::path c = std::filesystem::canonical(p, ec);
  return ec ? p.string() : c.string();
}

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
inline std::set<pid_t> FilhosVeksrv() {
  std::set<pid_t> filhos;
  DIR* proc = ::opendir("/proc");
  if (!proc) return filhos;
  while (dirent* d = ::readdir(proc)) {
    char* fim = nullptr;
    long pid = std::strtol(d->d_name, &fim, 10);
    if (pid <= 0 || *fim) continue;
    std::ifstream stat("/proc/" + std::string(d->d_name) + "/stat");
    std::string linha;
    if (!std::getline(stat, linha)) continue;
    // pid (comm) state ppid ...
    std::size_t abre = linha.find('('), fecha = linha.rfind(')');
    if (abre == std::string::npos || fecha == std::string::npos) continue;
    std::istringstream resto(linha.substr(fecha + 1));
    char estado = 0;
    long pai = 0;
    resto >> estado >> pai;
    if (linha.substr(abre + 1, fecha - abre - 1) == "VEKSRV" && pai == ::getpid() && estado != 'Z')
      filhos.insert(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return filhos;
}

inline bool ProcessoVivo(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string linha;
  if (!std::getline(stat, linha)) return false;
  std::size_t fecha = linha.rfind(')');
  return fecha != std::string::npos && fecha + 2 < linha.size() && linha[fecha + 2] != 'Z';
}

// Waits at most `ms` of real time for the process to end; true when it did.
inline bool EsperaFimDe(pid_t pid, int ms) {
  auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (ProcessoVivo(pid)) {
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Ends a process the runtime started for this test, by its id.
inline void EncerraProcesso(pid_t pid) {
  if (!ProcessoVivo(pid)) return;
  ::kill(pid, SIGKILL);
  EsperaFimDe(pid, 10000);
}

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
