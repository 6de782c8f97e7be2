// For tests that run reports of the sample company through VEKGUI: VEKSRV and
// the family's server registered, the company "DEMO" written, the report folder
// holding the model files the build ships, and the report designer in the core
// product's folder, where VEKGUI looks for them.
#pragma once

#include <filesystem>

#include "client/programas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace vq::client_test {

// The report folder, or an empty path when a program failed.
inline std::filesystem::path PreparaRelatoriosDemo(const vq::test::ScopedMachineRoot& raiz) {
  namespace fs = std::filesystem;
  if (Executa({Programa("vq_family_server"), "-RegServer"}) != 0 || Executa({Programa("VEKSRV"), "-RegServer"}) != 0 ||
      Executa({Programa("gen_empresa"), "sample", "DEMO"}) != 0)
    return {};
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path", "C:\\VQ\\ZB");
  const fs::path relatorios = raiz.DriveC() / "VQ" / "Relatorios";
  fs::create_directories(relatorios);
  fs::create_directories(raiz.DriveC() / "VQ" / "ZB");
  const fs::path build = fs::path(Programa("VEKGUI")).parent_path().parent_path();
  for (const auto& e : fs::directory_iterator(build / "models"))
    fs::copy_file(e.path(), relatorios / e.path().filename());
  fs::copy_file(build / "lib" / "libtobrix20.so", raiz.DriveC() / "VQ" / "ZB" / "libtobrix20.so");
  return relatorios;
}

}  // namespace vq::client_test
