// For tests: a machine root of its own with companies registered for module
// "OR", each with its data folder on drive C of the machine root.
// REQUIRES: one per test; tests of one process do not run in parallel.
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "family/company_registration.h"
#include "testing/scoped_machine_root.h"

namespace vq::server::teste {

class EmpresaTeste {
 public:
  static constexpr const char* kEmpresa = "EMPRESA TESTE";

  EmpresaTeste() { Registra(kEmpresa, "C:\\VQ\\Dados\\EMP1"); }

  // Registers a company whose "OR" folder is `pasta` (a Windows path on the
  // machine root's drives) and creates the folder.
  void Registra(const std::string& empresa, const std::string& pasta) {
    family::RegisterModuleFolder(empresa, "OR", pasta);
  }

  // The host path of a file of the test company's folder.
  std::string Arquivo(const std::string& nome) const { return Pasta() + "/" + nome; }
  std::string Pasta() const { return root_.path() + "/drives/c/VQ/Dados/EMP1"; }
  // The Windows path of the folder, with its backslash.
  static std::string PastaWindows() { return "C:\\VQ\\Dados\\EMP1\\"; }

  static std::vector<unsigned char> Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  static void Grava(const std::string& caminho, const std::vector<unsigned char>& bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static bool Existe(const std::string& caminho) {
    std::ifstream f(caminho);
    return f.good();
  }

  const vq::test::ScopedMachineRoot& Root() const { return root_; }

 private:
  vq::test::ScopedMachineRoot root_;
};

}  // namespace vq::server::teste
