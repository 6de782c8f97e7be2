// For tests of the budget core across processes: a machine root of its own
// with the small test company registered (its budget folder is "OR"), VEKSRV
// and the family's stand-in server program registered, COM for the test's
// thread, and every VEKSRV and stand-in server that the runtime started for
// the test ended by its id when the object goes away.
//
// REQUIRES: one per test; the test process stays single-threaded until its
// constructor has run (tests fork clients).
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "family/stand_in_settings.h"
#include "platform/bstr.h"
#include "platform/com/atl_module.h"
#include "platform/com/com.h"
#include "platform/process.h"
#include "platform/text_encoding.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/veksrv.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace vq::server::teste {

class EmpresaVeksrv {
 public:
  EmpresaVeksrv() {
    erro_ = empresa_.error();
    const auto e = ExecutaVeksrv({"-RegServer"});
    if (e.erro != ERROR_SUCCESS || e.codigo != 0) erro_ += "VEKSRV -RegServer: " + e.saida;
    std::string saida;
    DWORD codigo = 1;
    if (platform::RunAndCapture({com::ProgramFolder() + "vq_family_server", "-RegServer"}, 60000, &saida,
                                &codigo) != ERROR_SUCCESS ||
        codigo != 0)
      erro_ += "vq_family_server -RegServer: " + saida;
  }
  ~EmpresaVeksrv() {
    for (pid_t pid : FilhosVeksrv()) EncerraProcesso(pid);
    std::ifstream inicios(family::StandInFolder() + "/server-starts.log");
    for (long pid; inicios >> pid;) EncerraProcesso(static_cast<pid_t>(pid));
  }
  EmpresaVeksrv(const EmpresaVeksrv&) = delete;
  EmpresaVeksrv& operator=(const EmpresaVeksrv&) = delete;

  // "" when the company and both programs were registered.
  const std::string& Erro() const { return erro_; }
  const std::string& Nome() const { return empresa_.company(); }
  // Host path of a file of the company's budget folder.
  std::string Arquivo(const std::string& nome) const { return empresa_.Folder("OR") + "/" + nome; }

  // A new maintenance object of a VEKSRV, initialised for the company (kind 0
  // by Inicializa, 1 by InicializaEx) unless `inicializa` is false.
  static HRESULT Cria(IVQOR_Manutencao** p) {
    return CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Manutencao,
                            reinterpret_cast<void**>(p));
  }
  static HRESULT Inicializa(IVQOR_Manutencao* p, const std::string& empresa, BYTE tipo = 0, USHORT usuario = 1) {
    platform::UniqueBstr nome(platform::BstrFromCp1252(empresa));
    return tipo == 0 ? p->Inicializa(nome.get(), usuario, 1) : p->InicializaEx(nome.get(), usuario, 1);
  }

 private:
  vq::test::TestCompanyRoot empresa_;
  std::string erro_;
};

// COM for the calling thread while the object lives.
using ComDaThread = vq::test::ScopedComThread;

}  // namespace vq::server::teste
