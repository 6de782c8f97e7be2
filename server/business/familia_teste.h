// For tests of code that calls the family's outside servers: COM initialised
// on the test's thread, a fresh machine root with a company registered and
// its fixture written (testing/test_company_root.h), the family's servers
// served in this process, and substitutes for some of them: a test's own
// class, or one whose creation fails with CO_E_SERVER_EXEC_FAILURE (as a
// server that cannot start).
// REQUIRES: one per test; tests of one process do not run in parallel.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "family/family_class_table.h"
#include "platform/com/atl_object.h"
#include "platform/com/com.h"
#include "platform/registry.h"
#include "testing/test_company.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace vqteste {

inline vq::family::ChartAccount ContaPlano(std::uint32_t numero, std::uint32_t pai, const char* classificacao,
                                           char tipo) {
  vq::family::ChartAccount c;
  c.number = numero;
  c.parent = pai;
  c.classification = classificacao;
  c.name = classificacao;
  c.kind = tipo;
  return c;
}

// The family's small company (accounting titles 10 > 11 > 12, 13 and
// 1 > 2 > 3 > 4, 5; managerial title 1 > 2, 3) with accounts above 65535: an
// accounting title "5" (30) over account 70000, and managerial account 70002
// under the managerial title 1.
inline vq::family::CompanyFixture EmpresaContasAltas() {
  vq::family::CompanyFixture f = vq::test::SmallCompanyFixture("TESTE");
  f.accounting.accounts.push_back(ContaPlano(30, 0, "5", 'T'));
  f.accounting.accounts.push_back(ContaPlano(70000, 30, "5.1", 'A'));
  f.accounting.Index();
  f.managerial.accounts.push_back(ContaPlano(70002, 1, "1.3", 'A'));
  f.managerial.Index();
  return f;
}

// A class served in place of the family's own.
struct Substituto {
  const CLSID* clsid;
  CComClassFactory::Creator criador;
};

// A class whose creation fails.
inline Substituto SemServidor(const CLSID& clsid) {
  return {&clsid, [](IUnknown*, REFIID, void** ppv) -> HRESULT {
            *ppv = nullptr;
            return CO_E_SERVER_EXEC_FAILURE;
          }};
}

class FamiliaTeste {
 public:
  explicit FamiliaTeste(const vq::family::CompanyFixture& fixture, std::initializer_list<Substituto> substitutos = {},
                        const std::string& empresa = "TESTE")
      : com_(), root_(fixture, empresa), substitutos_(substitutos), servidores_() {}
  ~FamiliaTeste() = default;
  FamiliaTeste(const FamiliaTeste&) = delete;
  FamiliaTeste& operator=(const FamiliaTeste&) = delete;

  // "" when everything was set up.
  std::string erro() const {
    if (!root_.error().empty()) return root_.error();
    return servidores_.result() == S_OK ? "" : "family servers not registered";
  }
  const vq::test::TestCompanyRoot& root() const { return root_; }
  // Takes the company's folder of a module out of the registry, as a company
  // without that module has none; false when it could not.
  bool TiraPasta(const char* modulo) const {
    HKEY chave = nullptr;
    const std::string nome = "SOFTWARE\\VQ Davevuzi\\Empresas\\" + root_.company();
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, nome.c_str(), 0, KEY_ALL_ACCESS, &chave) != ERROR_SUCCESS) return false;
    const bool tirou = RegDeleteValueA(chave, modulo) == ERROR_SUCCESS;
    RegCloseKey(chave);
    return tirou;
  }
  // The company's accounting folder as a Windows path.
  std::string PastaContabil() const { return "C:\\VQ\\" + root_.company() + "\\CN\\"; }

 private:
  // Registered ahead of the family's servers, so that their creations find these first.
  class Substitutos {
   public:
    explicit Substitutos(std::initializer_list<Substituto> substitutos) {
      for (const Substituto& s : substitutos) {
        auto* fabrica = new CComClassFactory(s.criador);
        fabrica->AddRef();
        DWORD cookie = 0;
        if (SUCCEEDED(CoRegisterClassObject(*s.clsid, fabrica, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
          cookies_.push_back(cookie);
        fabrica->Release();
      }
    }
    ~Substitutos() {
      for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
    }

   private:
    std::vector<DWORD> cookies_;
  };

  vq::test::ScopedComThread com_;
  vq::test::TestCompanyRoot root_;
  Substitutos substitutos_;
  vq::family::InProcessFamilyServers servidores_;
};

}  // namespace vqteste
