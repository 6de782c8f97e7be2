// For tests: a machine root of the test's own. Builds a fresh temporary folder, points
// VQ_ROOT (and the temporary folder, TMP) at it and drops any drive mapping, so that
// the registry, the event log and every drive letter live inside it; the destructor
// puts the environment back and removes the folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

class CRaizTeste {
 public:
  CRaizTeste() : m_vq_root(Guarda("VQ_ROOT")), m_tmp(Guarda("TMP")), m_temp(Guarda("TEMP")), m_drive_c(Guarda("VQ_DRIVE_C")) {
    static std::atomic<int> contador{0};
    m_pasta = std::filesystem::temp_directory_path() /
              ("vqteste-" + std::to_string(::getpid()) + "-" + std::to_string(contador++));
    std::filesystem::remove_all(m_pasta);
    std::filesystem::create_directories(m_pasta / "tmp");
    ::setenv("VQ_ROOT", m_pasta.c_str(), 1);
    ::setenv("TMP", (m_pasta / "tmp").c_str(), 1);
    ::unsetenv("TEMP");
    ::unsetenv("VQ_DRIVE_C");
  }
  ~CRaizTeste() {
    Restaura("VQ_ROOT", m_vq_root);
    Restaura("TMP", m_tmp);
    Restaura("TEMP", m_temp);
    Restaura("VQ_DRIVE_C", m_drive_c);
    std::error_code ignorado;
    std::filesystem::remove_all(m_pasta, ignorado);
  }
  CRaizTeste(const CRaizTeste&) = delete;
  CRaizTeste& operator=(const CRaizTeste&) = delete;

  const std::filesystem::path& Pasta() const { return m_pasta; }
  // The host folder that drive C: maps into.
  std::filesystem::path DriveC() const { return m_pasta / "drives" / "c"; }

 private:
  static std::optional<std::string> Guarda(const char* nome) {
    const char* valor = ::getenv(nome);
    return valor ? std::optional<std::string>(valor) : std::nullopt;
  }
  static void Restaura(const char* nome, const std::optional<std::string>& valor) {
    if (valor)
      ::setenv(nome, valor->c_str(), 1);
    else
      ::unsetenv(nome);
  }

  std::optional<std::string> m_vq_root, m_tmp, m_temp, m_drive_c;
  std::filesystem::path m_pasta;
};
