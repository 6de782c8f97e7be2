// For tests of the report dialogs: a company of the test's own (the small test
// company unless given), COM on the thread, the family's servers in this process,
// fake client services, and a document for company "TESTE", user 1, session 7,
// budgets against the accounting books; the profile in the test's registry.
#pragma once

#include <cstring>
#include <vector>

#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/servicos_falsos.h"
#include "clientui/perfil_aplicacao.h"
#include "family/family_class_table.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace vq::client_test {

struct AmbienteDialogo {
  explicit AmbienteDialogo(const vq::family::CompanyFixture& f = vq::test::SmallCompanyFixture("TESTE"))
      : raiz(f, "TESTE") {
    std::strcpy(doc.m_szEmpresa, "TESTE");
    doc.m_iUsuario = 1;
    doc.m_lNumeroSecao = 7;
    doc.m_iTipoSistemaContabil = 1;
  }
  // The message numbers the dialogs reported, in order.
  std::vector<LONG> Mensagens() const {
    std::vector<LONG> m;
    for (const auto& e : servicos.erros) m.push_back(e.mensagem);
    return m;
  }

  vq::test::TestCompanyRoot raiz;
  vq::test::ScopedComThread com;
  vq::family::InProcessFamilyServers servidores;
  ServicosFalsos servicos;
  COrcamentoApp app{servicos};
  COrcamentoDoc doc{app, servicos};
  CPerfilAplicacao perfil{"VQ Davevuzi", "Vorevovav"};
};

}  // namespace vq::client_test
