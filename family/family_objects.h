// The COM classes of the family's outside servers, each a thin shell over the
// stand-in that answers its slots (chart_server.h and its siblings): texts
// arrive as BSTRs and leave the stand-in as Windows-1252, lists go out
// allocated with the task allocator.
//
// They serve in-process from the class table in tests (family_class_table.h)
// and from the stand-in server program for whole-system runs. The chart and
// branch classes also serve the connection library in-process, under the
// component name the connection gives them.
#pragma once

#include <string>

#include "family/accounting_parameters_server.h"
#include "family/alternative_plan_server.h"
#include "family/branch_permission_server.h"
#include "family/branch_server.h"
#include "family/cfrt_chart.h"
#include "family/chart_server.h"
#include "family/family_records.h"
#include "family/opening_balance_server.h"
#include "family/realised_balance_server.h"
#include "family/receivables_payables_server.h"
#include "family/session_server.h"
#include "family/treasury_server.h"
#include "family/user_restriction_server.h"
#include "family/user_server.h"
#include "platform/com/atl_object.h"

namespace vq::family {

// The registry script of each class, by the number its DECLARE_REGISTRY_RESOURCEID gives.
std::string FamilyServerScript(int id);

// What every class here shares: its reference count, its identity, its one
// interface and its registry script.
template <class T, const CLSID* Clsid, class Interface, UINT Script>
class FamilyObject : public CComObjectRootEx<CComMultiThreadModel>, public CComCoClass<T, Clsid>, public Interface {
 public:
  // Script must equal the 1-based position of T in FamilyClasses, because FamilyServerScript takes
  // the class id and name from that position. For example, CVQCN_Filial passes 3 and is the third
  // entry.
  DECLARE_REGISTRY_RESOURCEID(Script)
  BEGIN_COM_MAP(FamilyObject)
  COM_INTERFACE_ENTRY(Interface)
  END_COM_MAP()
};

// Joins two sources of accounts. server_ answers the ordinary chart queries, while cfrt_ holds
// further accounts that win in LeConta and are the only ones searched by BuscaContaNome. Which of
// them are available is decided by Inicializa, which opens cfrt_ only if the server returned S_OK
// and the catalogue knows the company.
class CVQZB_Plano : public FamilyObject<CVQZB_Plano, &CLSID_VQZB_Plano, IVQZB_Plano, 1> {
 public:
  // A later call switches cfrt_ to the new company, or closes it if that company is not found.
  HRESULT Inicializa(_SESSAO_PLANOPS sessao) override;
  HRESULT LeConta(ULONG iConta, _RegContaPS* pConta) override;
  // The server fills the block first and, on S_OK, cfrt_ then completes it.
  HRESULT LeParametros(_PARAMETROS_PLANOPS* pParametros) override;
  HRESULT BuscaContaClassificacao(BSTR bsClassificacao, ULONG* piConta) override;
  HRESULT BuscaLimite(LONG* plLimite) override;
  HRESULT BuscaQuantidade(BSTR bsGrupo, ULONG iConta, LONG* plQuantidade) override;
  HRESULT BuscaIndice(LONG lQuantidade, _REGCON_INDEXPS* pIndice) override;
  HRESULT BuscaConta(BSTR bsTexto, ULONG* piConta) override;
  HRESULT Prepara(LONG lPrimeiro, LONG lSegundo) override;
  // The registry client's accounts (cfrt_chart.h).
  HRESULT GravaConta(ULONG iConta, BSTR bsNome, BSTR bsNomeReduzido, BYTE cTipos) override;
  // A null piConta gives E_POINTER here in the shell, before cfrt_ is reached.
  HRESULT ReservaConta(ULONG* piConta) override;
  HRESULT BuscaContaNome(BSTR bsNome, ULONG* piConta, _RegContaPS* pConta) override;
  HRESULT PreparaCadastros() override;
  // Not a slot of the interface, so only code that holds the C++ object can call it. The reference
  // is valid no longer than the object; keep a COM reference while using it.
  ChartServer& server() { return server_; }

 private:
  ChartServer server_;
  // Gets server_.component() from the shell with each account call that needs it, so the two
  // members are not tied together at construction.
  CfrtChartAccounts cfrt_;
};

// Three methods hand out lists: BuscaPlanos, BuscaContas and BuscaVinculos. Each list is two task
// allocations, the header and its entries. The caller frees both with CoTaskMemFree, the entries
// first, since their address is kept in the header.
class CVQZB_PlanoAlternativo : public FamilyObject<CVQZB_PlanoAlternativo, &CLSID_VQZB_PlanoAlternativo, IVQZB_PlanoAlternativo, 2> {
 public:
  HRESULT Inicializa(_SESSAO_PLANO_ALTPS sessao) override;
  // On success an empty result is still a header to free, with iQuantidade 0 and a null pPlanos.
  // On failure *ppLista is null.
  HRESULT BuscaPlanos(_LISTA_PLANOS_ALTPS** ppLista) override;
  HRESULT SelecionaPlano(LONG lPlano) override;
  HRESULT BuscaNomePlano(LONG lPlano, _NOME_PLANOPS* pNome) override;
  HRESULT LeParametros(LONG lPlano, _PARAMETROS_PLANOPS* pParametros) override;
  HRESULT LeConta(LONG lConta, tagREG_PLANO_ALT_PS* pConta) override;
  HRESULT BuscaContas(BSTR bsGrupo, LONG lConta, _LISTA_ITENS_PLANO_ALTPS** ppLista) override;
  HRESULT BuscaVinculos(LONG lConta, _LISTA_ITENS_PLANO_ALTPS** ppLista) override;

 private:
  AlternativePlanServer server_;
};

class CVQCN_Filial : public FamilyObject<CVQCN_Filial, &CLSID_VQCN_Filial, IVQCN_Filial, 3> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT BuscaQuantidade(USHORT* piQuantidade) override;
  HRESULT LeFilial(USHORT iPosicao, _REG_FILIALPS* pFilial, LONG lOpcao) override;
  HRESULT LeParametros(_PARAMETROS_FILIALPS* pParametros) override;
  HRESULT BuscaRelacionamentos(LONG lQuantidade, _RELACIONAMENTOPS* pRelacionamentos) override;
  BranchServer& server() { return server_; }

 private:
  BranchServer server_;
};

// Initialised with a record in place of a company BSTR, so no text is converted in this shell.
class CVQZB_PermissaoFilial : public FamilyObject<CVQZB_PermissaoFilial, &CLSID_VQZB_PermissaoFilial, IVQZB_PermissaoFilial, 4> {
 public:
  HRESULT Inicializa(_IDENTIFICACAO_PERMISSAOPS identificacao) override;
  HRESULT BuscaPermissoes(USHORT iUsuario, _PERMISSAO_FILIAISPS* pPermissoes) override;

 private:
  BranchPermissionServer server_;
};

// The shell does not track whether Inicializa or Prepara has run; it forwards calls in the order
// they come, and any rule about that order belongs to server_.
class CVQCN_Parametros : public FamilyObject<CVQCN_Parametros, &CLSID_VQCN_Parametros, IVQCN_Parametros, 5> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT Prepara() override;
  HRESULT BuscaDiaInicial(USHORT* piDia) override;
  HRESULT BuscaDiaFinal(USHORT* piDia) override;
  HRESULT LeParametros(_PARAMETROS_CONTABEISPS* pParametros) override;
  HRESULT BuscaFormatoAno(LONG* plAno4Casas) override;

 private:
  AccountingParametersServer server_;
};

class CVQCN_SaldoRealizado : public FamilyObject<CVQCN_SaldoRealizado, &CLSID_VQCN_SaldoRealizado, IVQCN_SaldoRealizado, 6> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao, LONG lOpcao) override;
  HRESULT BuscaSaldo(_SALDO_REALIZADOPS* pSaldo) override;
  HRESULT BuscaSaldosMensais(_SALDO_MENSALPS* pSaldos) override;
  HRESULT Finaliza() override;

 private:
  RealisedBalanceServer server_;
};

class CVQCN_SaldoInicial : public FamilyObject<CVQCN_SaldoInicial, &CLSID_VQCN_SaldoInicial, IVQCN_SaldoInicial, 7> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa) override;
  HRESULT Prepara() override;
  HRESULT Finaliza() override;
  HRESULT LeSaldo(LONG lRegistro, _SALDO_INICIALPS* pSaldo) override;

 private:
  OpeningBalanceServer server_;
};

// The one class here that returns text to its caller, through BuscaContas; its other results go
// into memory the caller supplies.
class CVQFN_RecPag : public FamilyObject<CVQFN_RecPag, &CLSID_VQFN_RecPag, IRecPag, 8> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT SetFiltro(_FILTRO_TITULOPS filtro) override;
  HRESULT BuscaRegistrosBaixa(USHORT iMesAno, ULONG iTitulo, USHORT iQuantidade, _REG_BAIXAPS* pBaixas) override;
  HRESULT BuscaQuantidade(BSTR bsTipo, USHORT iDiaInicial, USHORT iDiaFinal, USHORT iValor, LONG lValor1,
                          LONG lValor2, LONG* plQuantidade) override;
  HRESULT BuscaPonteiros(LONG lQuantidade, _POSICAO_REGISTROPS* pPosicoes) override;
  // The positions are input only, hence const; they have the record type that BuscaPonteiros
  // writes, so its output can be passed on unchanged.
  HRESULT BuscaRegistros(LONG lQuantidade, const _POSICAO_REGISTROPS* pPosicoes, _REG_TITULOPS* pTitulos) override;
  // On success *pbsContas is a new BSTR that the caller frees with SysFreeString; on failure it is
  // null. A null pbsContas gives E_POINTER.
  HRESULT BuscaContas(USHORT iMesAno, ULONG iDocumento, SHORT iTipo, BSTR* pbsContas) override;

 private:
  ReceivablesPayablesServer server_;
};

class CVQFN_Tesouraria : public FamilyObject<CVQFN_Tesouraria, &CLSID_VQFN_Tesouraria, ITesouraria, 9> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  HRESULT BuscaQuantidade(_FILTRO_TESOURARIAPS filtro, LONG lValor1, LONG lValor2, LONG* plQuantidade) override;
  HRESULT BuscaPonteiros(LONG lQuantidade, _POSICAO_REGISTROPS* pPosicoes) override;
  HRESULT BuscaRegistros(LONG lQuantidade, const _POSICAO_REGISTROPS* pPosicoes,
                         _REG_TESOURARIAPS* pLancamentos) override;

 private:
  TreasuryServer server_;
};

// The interface fixes the order of the slots, so BuscaCodigos standing before Inicializa here has
// no effect on what a COM caller sees.
class CVQZB_RestricaoUsuario : public FamilyObject<CVQZB_RestricaoUsuario, &CLSID_VQZB_RestricaoUsuario, IVQZB_RestricaoUsuario, 10> {
 public:
  HRESULT BuscaCodigos(USHORT iUsuario, SHORT iQuantidade, USHORT* pCodigos) override;
  HRESULT Inicializa(BSTR bsEmpresa) override;

 private:
  UserRestrictionServer server_;
};

// Texts are converted in Inicializa and EnviaTexto; the records of the other two sending methods
// pass by value, so the caller's copy stays as it was.
class CVQZB_Sessao : public FamilyObject<CVQZB_Sessao, &CLSID_VQZB_Sessao, IVQZB_Sessao, 11> {
 public:
  HRESULT Inicializa(BSTR bsEmpresa) override;
  HRESULT LiberaSecao(LONG lNumeroSecao) override;
  HRESULT EnviaTexto(LONG lNumero, LONG lValor1, LONG lValor2, LONG lValor3, LONG lValor4, BSTR bsTexto) override;
  HRESULT EnviaRegistro(_REG_SESSAOPS registro) override;
  HRESULT EnviaRegistroEx(_REG_SESSAOPS registro, LONG lValor1, LONG lValor2) override;

 private:
  SessionServer server_;
};

// The user connection's interface object (no class id: made only by the
// connection library).
class CVQZB_Usuario : public CComObjectRootEx<CComMultiThreadModel>, public IVQZB_Usuario {
 public:
  // Needs its own interface map because it does not derive from FamilyObject, whose CComCoClass
  // base and registry script require a class id. For the same reason it has no entry in
  // FamilyClasses, and neither the object map nor InProcessFamilyServers offers it.
  BEGIN_COM_MAP(CVQZB_Usuario)
  COM_INTERFACE_ENTRY(IVQZB_Usuario)
  END_COM_MAP()
  HRESULT BuscaDireito(_CHAVE_DIREITOPS chave, LONG lOpcao, LONG* plDireito) override;
  UserServer& server() { return server_; }

 private:
  UserServer server_;
};

}  // namespace vq::family
