/*
 * Implements the COM classes as shells that convert incoming BSTRs to Windows-1252, forward the
 * call to the object's own server member and return its HRESULT. The chart class does more: its
 * Inicializa also opens or closes a second set of accounts, which later calls consult before or
 * instead of the server. List results are first collected in a vector and then copied to task
 * memory by one shared helper. The registry scripts are composed from the class table, so they
 * hold no class ids of their own.
 */
#include "family/family_objects.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "family/company_catalog.h"
#include "family/family_class_table.h"
#include "platform/guid.h"
#include "platform/text_encoding.h"

namespace vq::family {
namespace {

using vq::platform::BstrFromCp1252;
using vq::platform::Cp1252FromBstr;

// A list the caller frees: the header, then the entries, both task allocations.
// The header is packed, so its pointer (at entries_offset) is written bytewise.
template <class List, class Entry, std::size_t entries_offset>
HRESULT HandOut(const std::vector<Entry>& items, HRESULT hr, List** out) {
  // Tested before the first write through it. After that *out stays null until the whole list is
  // built, so an error never comes with half a list.
  if (!out) return E_POINTER;
  *out = nullptr;
  // A failed server call hands out no list, whatever the vector holds, so the caller has nothing
  // to free.
  if (FAILED(hr)) return hr;
  auto* list = static_cast<List*>(CoTaskMemAlloc(sizeof(List)));
  if (!list) return E_OUTOFMEMORY;
  // Leaves the entries pointer null for an empty vector: the caller then gets a header with
  // iQuantidade 0, not a null list.
  std::memset(list, 0, sizeof *list);
  if (!items.empty()) {
    auto* copy = static_cast<Entry*>(CoTaskMemAlloc(items.size() * sizeof(Entry)));
    if (!copy) {
      // The caller has not been given the header yet, so nobody else could free it.
      CoTaskMemFree(list);
      return E_OUTOFMEMORY;
    }
    // The entries are copied as raw bytes, so Entry has to stay a plain record without members
    // that own memory.
    std::memcpy(copy, items.data(), items.size() * sizeof(Entry));
    // Stores the pointer itself, not the entries. entries_offset must be the offset of the list's
    // pointer member; another value would still compile and overwrite other fields.
    std::memcpy(reinterpret_cast<char*>(list) + entries_offset, &copy, sizeof copy);
  }
  list->iQuantidade = static_cast<USHORT>(items.size());
  *out = list;
  // Returns hr and not S_OK, so that another success code of the server, such as S_FALSE, reaches
  // the caller along with the list.
  return hr;
}

}  // namespace

std::string FamilyServerScript(int id) {
  const std::vector<FamilyClass>& classes = FamilyClasses();
  // Ids count from 1 and the vector from 0, so id 1 takes classes[0]. With the table's twelve
  // entries, 0 and 13 both give an empty script.
  if (id < 1 || id > static_cast<int>(classes.size())) return {};
  const FamilyClass& c = classes[static_cast<std::size_t>(id) - 1];
  std::string clsid = vq::platform::GuidToString(*c.clsid);
  // In ATL registrar scripts NoRemove keeps the shared CLSID key when a class is unregistered,
  // ForceRemove recreates the class's own key, and %MODULE% is replaced by the server's path.
  return "HKCR\n{\n  NoRemove CLSID\n  {\n    ForceRemove " + clsid + " = s '" + c.name +
         " Class'\n    {\n      LocalServer32 = s '%MODULE%'\n    }\n  }\n}\n";
}

// Chart of accounts.
HRESULT CVQZB_Plano::Inicializa(_SESSAO_PLANOPS sessao) {
  // This is the result the caller gets; a company that the catalogue lacks changes only the state
  // of cfrt_.
  const HRESULT hr = server_.Inicializa(sessao);
  std::shared_ptr<const CompanyFixture> fixture;
  std::string erro;
  // szEmpresa is a fixed array that may be full to its last byte without a terminator, so the
  // length is bounded by its size.
  const std::string empresa(sessao.szEmpresa, strnlen(sessao.szEmpresa, sizeof sessao.szEmpresa));
  // Only an exact S_OK counts, so a success code such as S_FALSE also leads to Close. The
  // catalogue is not searched when the server did not give S_OK.
  if (hr == S_OK && CompanyCatalog::Instance().Find(empresa, &fixture, &erro) == S_OK) {
    cfrt_.Open(*fixture);
  } else {
    // Matters when the object is initialised a second time: the accounts of the previous company
    // would otherwise stay open.
    cfrt_.Close();
  }
  return hr;
}
HRESULT CVQZB_Plano::LeConta(ULONG iConta, _RegContaPS* pConta) {
  // cfrt_ is asked first, so an account it has hides one of the same number in server_.
  return cfrt_.Has(iConta) ? cfrt_.LeConta(server_.component(), iConta, pConta) : server_.LeConta(iConta, pConta);
}
HRESULT CVQZB_Plano::LeParametros(_PARAMETROS_PLANOPS* p) {
  const HRESULT hr = server_.LeParametros(p);
  // Works on the block the server has just filled, so it has to come second and only after S_OK.
  if (hr == S_OK) cfrt_.FillParameters(p);
  return hr;
}
HRESULT CVQZB_Plano::GravaConta(ULONG iConta, BSTR bsNome, BSTR bsNomeReduzido, BYTE cTipos) {
  // The account goes to cfrt_ and not to server_, which only lends its component; LeConta finds it
  // again through cfrt_.Has.
  return cfrt_.GravaConta(server_.component(), iConta, Cp1252FromBstr(bsNome), Cp1252FromBstr(bsNomeReduzido), cTipos);
}
HRESULT CVQZB_Plano::ReservaConta(ULONG* piConta) {
  return piConta ? cfrt_.ReservaConta(server_.component(), piConta) : E_POINTER;
}
// Searches cfrt_ alone, whereas BuscaContaClassificacao and BuscaConta ask server_ alone.
HRESULT CVQZB_Plano::BuscaContaNome(BSTR bsNome, ULONG* piConta, _RegContaPS* pConta) {
  return cfrt_.BuscaContaNome(server_.component(), Cp1252FromBstr(bsNome), piConta, pConta);
}
HRESULT CVQZB_Plano::PreparaCadastros() { return cfrt_.PreparaCadastros(server_.component()); }
HRESULT CVQZB_Plano::BuscaContaClassificacao(BSTR bs, ULONG* piConta) {
  return server_.BuscaContaClassificacao(Cp1252FromBstr(bs), piConta);
}
HRESULT CVQZB_Plano::BuscaLimite(LONG* plLimite) { return server_.BuscaLimite(plLimite); }
HRESULT CVQZB_Plano::BuscaQuantidade(BSTR bsGrupo, ULONG iConta, LONG* pl) {
  return server_.BuscaQuantidade(Cp1252FromBstr(bsGrupo), iConta, pl);
}
HRESULT CVQZB_Plano::BuscaIndice(LONG n, _REGCON_INDEXPS* p) { return server_.BuscaIndice(n, p); }
HRESULT CVQZB_Plano::BuscaConta(BSTR bsTexto, ULONG* piConta) {
  return server_.BuscaConta(Cp1252FromBstr(bsTexto), piConta);
}
HRESULT CVQZB_Plano::Prepara(LONG a, LONG b) { return server_.Prepara(a, b); }

// Alternative plans.
HRESULT CVQZB_PlanoAlternativo::Inicializa(_SESSAO_PLANO_ALTPS sessao) { return server_.Inicializa(sessao); }
HRESULT CVQZB_PlanoAlternativo::BuscaPlanos(_LISTA_PLANOS_ALTPS** pp) {
  std::vector<_PLANO_ALTPS> plans;
  HRESULT hr = server_.BuscaPlanos(&plans);
  // The status travels with the vector: if the query failed, HandOut sets *pp to null and returns
  // that same code.
  return HandOut<_LISTA_PLANOS_ALTPS, _PLANO_ALTPS, offsetof(_LISTA_PLANOS_ALTPS, pPlanos)>(plans, hr, pp);
}
HRESULT CVQZB_PlanoAlternativo::SelecionaPlano(LONG lPlano) { return server_.SelecionaPlano(lPlano); }
HRESULT CVQZB_PlanoAlternativo::BuscaNomePlano(LONG lPlano, _NOME_PLANOPS* p) { return server_.BuscaNomePlano(lPlano, p); }
HRESULT CVQZB_PlanoAlternativo::LeParametros(LONG lPlano, _PARAMETROS_PLANOPS* p) {
  return server_.LeParametros(lPlano, p);
}
HRESULT CVQZB_PlanoAlternativo::LeConta(LONG lConta, tagREG_PLANO_ALT_PS* p) { return server_.LeConta(lConta, p); }
HRESULT CVQZB_PlanoAlternativo::BuscaContas(BSTR bsGrupo, LONG lConta, _LISTA_ITENS_PLANO_ALTPS** pp) {
  std::vector<_ITEM_PLANO_ALTPS> items;
  HRESULT hr = server_.BuscaContas(Cp1252FromBstr(bsGrupo), lConta, &items);
  // The offset is a template argument fixed at compile time, so it follows the record's layout if
  // fields are added before pItens.
  return HandOut<_LISTA_ITENS_PLANO_ALTPS, _ITEM_PLANO_ALTPS, offsetof(_LISTA_ITENS_PLANO_ALTPS, pItens)>(items, hr, pp);
}
HRESULT CVQZB_PlanoAlternativo::BuscaVinculos(LONG lConta, _LISTA_ITENS_PLANO_ALTPS** pp) {
  std::vector<_ITEM_PLANO_ALTPS> items;
  HRESULT hr = server_.BuscaVinculos(lConta, &items);
  return HandOut<_LISTA_ITENS_PLANO_ALTPS, _ITEM_PLANO_ALTPS, offsetof(_LISTA_ITENS_PLANO_ALTPS, pItens)>(items, hr, pp);
}

// Branches.
HRESULT CVQCN_Filial::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return server_.Inicializa(Cp1252FromBstr(bsEmpresa), iUsuario, lNumeroSecao);
}
HRESULT CVQCN_Filial::BuscaQuantidade(USHORT* p) { return server_.BuscaQuantidade(p); }
HRESULT CVQCN_Filial::LeFilial(USHORT i, _REG_FILIALPS* p, LONG l) { return server_.LeFilial(i, p, l); }
HRESULT CVQCN_Filial::LeParametros(_PARAMETROS_FILIALPS* p) { return server_.LeParametros(p); }
HRESULT CVQCN_Filial::BuscaRelacionamentos(LONG n, _RELACIONAMENTOPS* p) { return server_.BuscaRelacionamentos(n, p); }

// Branch permissions.
HRESULT CVQZB_PermissaoFilial::Inicializa(_IDENTIFICACAO_PERMISSAOPS identificacao) {
  return server_.Inicializa(identificacao);
}
HRESULT CVQZB_PermissaoFilial::BuscaPermissoes(USHORT iUsuario, _PERMISSAO_FILIAISPS* p) {
  return server_.BuscaPermissoes(iUsuario, p);
}

// Accounting parameters.
HRESULT CVQCN_Parametros::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return server_.Inicializa(Cp1252FromBstr(bsEmpresa), iUsuario, lNumeroSecao);
}
HRESULT CVQCN_Parametros::Prepara() { return server_.Prepara(); }
HRESULT CVQCN_Parametros::BuscaDiaInicial(USHORT* p) { return server_.BuscaDiaInicial(p); }
HRESULT CVQCN_Parametros::BuscaDiaFinal(USHORT* p) { return server_.BuscaDiaFinal(p); }
HRESULT CVQCN_Parametros::LeParametros(_PARAMETROS_CONTABEISPS* p) { return server_.LeParametros(p); }
HRESULT CVQCN_Parametros::BuscaFormatoAno(LONG* p) { return server_.BuscaFormatoAno(p); }

// Realised balances.
HRESULT CVQCN_SaldoRealizado::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao, LONG lOpcao) {
  return server_.Inicializa(Cp1252FromBstr(bsEmpresa), iUsuario, lNumeroSecao, lOpcao);
}
HRESULT CVQCN_SaldoRealizado::BuscaSaldo(_SALDO_REALIZADOPS* p) { return server_.BuscaSaldo(p); }
HRESULT CVQCN_SaldoRealizado::BuscaSaldosMensais(_SALDO_MENSALPS* p) { return server_.BuscaSaldosMensais(p); }
HRESULT CVQCN_SaldoRealizado::Finaliza() { return server_.Finaliza(); }

// Opening balances.
HRESULT CVQCN_SaldoInicial::Inicializa(BSTR bsEmpresa) { return server_.Inicializa(Cp1252FromBstr(bsEmpresa)); }
HRESULT CVQCN_SaldoInicial::Prepara() { return server_.Prepara(); }
HRESULT CVQCN_SaldoInicial::Finaliza() { return server_.Finaliza(); }
HRESULT CVQCN_SaldoInicial::LeSaldo(LONG n, _SALDO_INICIALPS* p) { return server_.LeSaldo(n, p); }

// Receivables and payables.
HRESULT CVQFN_RecPag::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return server_.Inicializa(Cp1252FromBstr(bsEmpresa), iUsuario, lNumeroSecao);
}
HRESULT CVQFN_RecPag::SetFiltro(_FILTRO_TITULOPS filtro) { return server_.SetFiltro(filtro); }
HRESULT CVQFN_RecPag::BuscaRegistrosBaixa(USHORT m, ULONG t, USHORT n, _REG_BAIXAPS* p) {
  return server_.BuscaRegistrosBaixa(m, t, n, p);
}
HRESULT CVQFN_RecPag::BuscaQuantidade(BSTR bsTipo, USHORT first, USHORT last, USHORT v, LONG a, LONG b, LONG* n) {
  return server_.BuscaQuantidade(Cp1252FromBstr(bsTipo), first, last, v, a, b, n);
}
HRESULT CVQFN_RecPag::BuscaPonteiros(LONG n, _POSICAO_REGISTROPS* p) { return server_.BuscaPonteiros(n, p); }
HRESULT CVQFN_RecPag::BuscaRegistros(LONG n, const _POSICAO_REGISTROPS* p, _REG_TITULOPS* t) {
  return server_.BuscaRegistros(n, p, t);
}
HRESULT CVQFN_RecPag::BuscaContas(USHORT m, ULONG d, SHORT t, BSTR* pbs) {
  // Refused before the server is asked, because the result could not be delivered.
  if (!pbs) return E_POINTER;
  std::string text;
  // The server writes into a local string, so a BSTR is allocated only once the call has
  // succeeded.
  HRESULT hr = server_.BuscaContas(m, d, t, &text);
  *pbs = SUCCEEDED(hr) ? BstrFromCp1252(text) : nullptr;
  return hr;
}

// Treasury.
HRESULT CVQFN_Tesouraria::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return server_.Inicializa(Cp1252FromBstr(bsEmpresa), iUsuario, lNumeroSecao);
}
// The filter comes with the count itself, while CVQFN_RecPag takes its filter through a separate
// SetFiltro call.
HRESULT CVQFN_Tesouraria::BuscaQuantidade(_FILTRO_TESOURARIAPS f, LONG a, LONG b, LONG* n) {
  return server_.BuscaQuantidade(f, a, b, n);
}
HRESULT CVQFN_Tesouraria::BuscaPonteiros(LONG n, _POSICAO_REGISTROPS* p) { return server_.BuscaPonteiros(n, p); }
HRESULT CVQFN_Tesouraria::BuscaRegistros(LONG n, const _POSICAO_REGISTROPS* p, _REG_TESOURARIAPS* e) {
  return server_.BuscaRegistros(n, p, e);
}

// User restrictions.
HRESULT CVQZB_RestricaoUsuario::BuscaCodigos(USHORT u, SHORT n, USHORT* p) { return server_.BuscaCodigos(u, n, p); }
HRESULT CVQZB_RestricaoUsuario::Inicializa(BSTR bsEmpresa) { return server_.Inicializa(Cp1252FromBstr(bsEmpresa)); }

// Sessions.
HRESULT CVQZB_Sessao::Inicializa(BSTR bsEmpresa) { return server_.Inicializa(Cp1252FromBstr(bsEmpresa)); }
HRESULT CVQZB_Sessao::LiberaSecao(LONG l) { return server_.LiberaSecao(l); }
HRESULT CVQZB_Sessao::EnviaTexto(LONG n, LONG a, LONG b, LONG c, LONG d, BSTR bsTexto) {
  return server_.EnviaTexto(n, a, b, c, d, Cp1252FromBstr(bsTexto));
}
HRESULT CVQZB_Sessao::EnviaRegistro(_REG_SESSAOPS r) { return server_.EnviaRegistro(r); }
HRESULT CVQZB_Sessao::EnviaRegistroEx(_REG_SESSAOPS r, LONG a, LONG b) { return server_.EnviaRegistroEx(r, a, b); }

// User rights.
HRESULT CVQZB_Usuario::BuscaDireito(_CHAVE_DIREITOPS chave, LONG lOpcao, LONG* plDireito) {
  // The null test is made here, so the server gets a valid place for the answer.
  return plDireito ? server_.BuscaDireito(chave, lOpcao, plDireito) : E_POINTER;
}

}  // namespace vq::family
