/*
 * Turns one registration kind into the texts its dialog shows. The constructor logs the call and
 * opens the company's session once; the title, lines and branch list are then read from that
 * session, so they can be asked for in any order. A company that did not open still yields a title
 * and lines, but no branches. NovoDadosEmpresa builds a separate COM object with a session of its
 * own, so its lifetime does not depend on the dialog's object.
 */
#include "family/accounting/cadastro_contabil.h"

#include "family/stand_in_call.h"
#include "platform/bstr.h"
#include "platform/com/atl_object.h"
#include "platform/text_encoding.h"

namespace vq::family {
namespace {

struct DescricaoCadastro {
  Cadastro cadastro;
  const char* metodo;
  const char* titulo;  // Windows-1252
};

// Some literals are split because a hex escape takes in every hex digit after it: "\xE1" followed
// directly by "bil" would also swallow the b.
constexpr DescricaoCadastro kCadastros[] = {
    {Cadastro::kUsuarios, "ExecutaCadastroUsuario", "Cadastro de Usu\xE1rios"},
    {Cadastro::kEmpresa, "ExecutaCadastroEmpresa", "Cadastro de Empresa/Filiais"},
    {Cadastro::kRelacionamento, "PedeRelacionamento", "Relacionamento Cont\xE1" "bil/Gerencial"},
    {Cadastro::kRateioAutomatico, "PedePercentualRateio", "Percentual de Rateio (Autom\xE1tico)"},
    {Cadastro::kRateioSoDefinir, "PedePercentualSoDefinir", "Percentual de Rateio (S\xF3 Definir)"},
    {Cadastro::kFiliaisAtivas, "FiliaisAtivas2", "Empresa/Filiais Ativas"},
};

// A value outside the table falls back to the first row, so the returned reference is valid for
// any input.
const DescricaoCadastro& Descricao(Cadastro c) {
  for (const auto& d : kCadastros)
    if (d.cadastro == c) return d;
  return kCadastros[0];
}

class CDadosEmpresa : public CComObjectRootEx<CComMultiThreadModel>, public IVQZB_DadosEmpresa {
 public:
  BEGIN_COM_MAP(CDadosEmpresa)
  COM_INTERFACE_ENTRY(IVQZB_DadosEmpresa)
  END_COM_MAP()

  HRESULT Abre(const std::string& empresa, WORD iUsuario, LONG lSecao) {
    StandInCall call(kComponenteModuloContabil, 10, "DadosEmpresa", SessionArguments(empresa, iUsuario, lSecao));
    // An injected fault ends the call before the session is opened.
    if (call.Faulted()) return call.Result();
    return call.Return(m_sessao.Open(empresa, iUsuario, lSecao, call));
  }

  HRESULT BuscaRazaoSocial(USHORT iFilial, BSTR* pbsRazaoSocial, LONG) override {
    StandInCall call(kComponenteModuloContabil, 11, "BuscaRazaoSocial", "branch=" + std::to_string(iFilial));
    if (call.Faulted()) return call.Result();
    if (!pbsRazaoSocial) return call.Return(E_POINTER);
    // The branch is only checked for existence; the name returned is the company's, the same for
    // each of its branches. On this path the output is left untouched.
    if (!m_sessao.IsOpen() || !m_sessao.fixture().FindBranch(iFilial)) return call.Return(E_INVALIDARG);
    *pbsRazaoSocial = vq::platform::BstrFromCp1252(m_sessao.fixture().info.legal_name);
    // A null string is reported as lack of memory. On success the caller owns the string and frees
    // it with SysFreeString.
    return call.Return(*pbsRazaoSocial ? S_OK : E_OUTOFMEMORY);
  }

 private:
  CompanySession m_sessao;
};

}  // namespace

CCadastroContabil::CCadastroContabil(Cadastro cadastro, const char* pszEmpresa, WORD iUsuario, LONG lSecao)
    : m_cadastro(cadastro), m_strEmpresa(pszEmpresa ? pszEmpresa : ""), m_iUsuario(iUsuario), m_lSecao(lSecao) {
  // The enum value doubles as the logged slot number, so renumbering Cadastro changes the log:
  // kFiliaisAtivas is slot 6.
  m_hrAbertura = OpenSessionSlot(m_sessao, kComponenteModuloContabil, static_cast<int>(cadastro),
                                 Descricao(cadastro).metodo, m_strEmpresa, iUsuario, lSecao);
}

std::string CCadastroContabil::Titulo() const {
  std::string titulo = Descricao(m_cadastro).titulo;
  if (!m_strEmpresa.empty()) titulo += " - " + m_strEmpresa;
  return titulo;
}

std::vector<std::string> CCadastroContabil::Linhas() const {
  std::vector<std::string> linhas = {
      Descricao(m_cadastro).titulo,
      "Empresa: " + m_strEmpresa,
      "Usu\xE1rio: " + std::to_string(m_iUsuario),
      "Sess\xE3o: " + std::to_string(m_lSecao),
  };
  // Either branch adds exactly one line, so there are five in both cases.
  if (m_sessao.IsOpen())
    linhas.push_back("Raz\xE3o social: " + m_sessao.fixture().info.legal_name);
  else
    linhas.push_back("A empresa n\xE3o p\xF4" "de ser aberta.");
  return linhas;
}

std::vector<std::string> CCadastroContabil::Filiais() const {
  std::vector<std::string> filiais;
  if (!m_sessao.IsOpen()) return filiais;
  for (const Branch& f : m_sessao.fixture().branches) filiais.push_back(std::to_string(f.number) + " - " + f.name);
  return filiais;
}

// Positions match those of Filiais(), since both walk the same vector. 0 means no such position:
// with two branches, position 2 gives 0.
WORD CCadastroContabil::NumeroFilial(std::size_t i) const {
  if (!m_sessao.IsOpen() || i >= m_sessao.fixture().branches.size()) return 0;
  return m_sessao.fixture().branches[i].number;
}

IVQZB_DadosEmpresa* NovoDadosEmpresa(const std::string& empresa, WORD iUsuario, LONG lSecao) {
  CComObject<CDadosEmpresa>* p = nullptr;
  if (FAILED(CComObject<CDadosEmpresa>::CreateInstance(&p)) || !p) return nullptr;
  // CreateInstance hands back an object with a count of zero. This reference keeps it alive during
  // Abre; on failure Release destroys it, on success it passes to the caller.
  p->AddRef();
  if (FAILED(p->Abre(empresa, iUsuario, lSecao))) {
    p->Release();
    return nullptr;
  }
  return p;
}

}  // namespace vq::family
