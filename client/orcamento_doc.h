// COrcamentoDoc: the client's session with one company. It opens the company at
// start-up (command line or picker) and on "&Abrir Empresa...", reads the session
// number, the rights, the legal name, the user record and the budget master record,
// closes the company on "&Fechar Empresa" and releases the session on the family's
// session server. Every other command reads its fields.
//
// A server object that cannot be created is reported through the error reporter,
// and the calls that would go through it are skipped. A company that cannot be
// opened (the company library refuses it, VEKSRV cannot be created or cannot open
// the company's budget) is not left looking open: the user is told why in a
// message box, the session is given back and no company is open.
//
// REQUIRES: the application object and the services outlive the document; the view
// (when set) outlives it too. User-interface thread only.
#pragma once

#include <array>
#include <string>

#include "client/direitos_usuario.h"
#include "client/servicos_familia.h"
#include "client/visao_orcamento.h"
#include "platform/bstr.h"

class COrcamentoApp;
class CComandosOrcamento;
class CComandosRelatorio;

// Message numbers of the reports the document makes.
inline constexpr LONG kMsgCriaServidorSessao = 239938;
inline constexpr LONG kMsgSessaoSlot3 = 239940;
inline constexpr LONG kMsgSessaoSlot6 = 239950;
inline constexpr LONG kMsgCriaServidorUsuario = 239952;
inline constexpr LONG kMsgCriaManutencao = 239954;
inline constexpr LONG kComponenteManutencao = 700;

class COrcamentoDoc {
 public:
  COrcamentoDoc(COrcamentoApp& app, IServicosCliente& servicos);
  ~COrcamentoDoc();
  COrcamentoDoc(const COrcamentoDoc&) = delete;
  COrcamentoDoc& operator=(const COrcamentoDoc&) = delete;

  void SetVisao(IVisaoOrcamento* pVisao) { m_pVisao = pVisao; }
  IVisaoOrcamento* GetVisao() const { return m_pVisao; }
  COrcamentoApp& App() { return m_app; }
  IServicosCliente& Servicos() { return m_servicos; }

  // Opens the company; TRUE when a company name is set afterwards.
  BOOL OnNewDocument();
  void OnArquivoAbrirEmpresa();
  // Where an opening failed, for the message that says why.
  enum class EtapaAbertura { Empresa, Servidor, Orcamento };

  // Opens the company named in the fields; false (after the message) when it
  // cannot be opened.
  bool AbreEmpresa();
  void LiberaSecao();
  void MarcaEmpresaFechada() { m_bEmpresaAberta = 0; }
  void OnArquivoFecharEmpresa();
  // Reads the master record again into m_RegMestre through a new maintenance
  // object (as at the opening); iLinha names the place in a failure report.
  void LeRegistroMestre(int iLinha);
  void OnCloseDocument() {}

  bool HabilitaAbrirEmpresa() const;
  bool HabilitaFecharEmpresa() const;
  bool HabilitaPropriedades() const;

  // The report commands of the menu "&Relatórios" (comandos_relatorio.h) run
  // through the object the program gives the document.
  void SetComandosRelatorio(CComandosRelatorio* pComandos) { m_pComandosRelatorio = pComandos; }
  void OnRelatorioContabilVertical();
  void OnRelatorioContabilHorizontal();
  void OnRelatorioGerencialAcumuladoVertical();
  void OnRelatorioGerencialAcumuladoHorizontal();
  void OnRelatorioGerencialMensalHorizontal();
  void OnRelatorioGerencialOrcado();
  void OnRelatorioOperacionalCompetenciaVertical();
  void OnRelatorioOperacionalCompetenciaHorizontal();
  void OnRelatorioOperacionalCaixaVertical();
  void OnRelatorioOperacionalCaixaHorizontal();
  // Runs the report command of that id; false when it is none.
  bool OnRelatorio(int id);
  // The update handlers of the report commands.
  bool OnUpdateRelatorios() const;
  bool OnUpdateRelatorioOperacionalCompetencia() const;
  bool OnUpdateRelatorioOperacionalCaixa() const;
  // Whether the report command of that id is enabled.
  bool HabilitaRelatorio(int id) const;

  // The other commands of the menu (comandos_orcamento.h), through the object the
  // program gives the document.
  void SetComandosOrcamento(CComandosOrcamento* pComandos) { m_pComandosOrcamento = pComandos; }
  // Every command of the menu and the tool bar that the document answers (the
  // company commands, the reports and the others): runs it; false for another id.
  bool OnComando(int id);
  // Its enabling rule; false for another id.
  bool HabilitaComando(int id) const;

  // The user's name through a new user connection (as the form shows it).
  std::string LeNomeUsuario();

  const char* GetEmpresa() const { return m_szEmpresa; }
  LONG GetDireito(DireitoUsuario d) const { return m_lDireitos[d]; }
  std::string RazaoSocial() const;
  // The error reporter of every call the document's commands and dialogs make.
  IReportaErro& Erros() { return m_servicos.Erros(); }

  INT m_iTipoSistemaCaixa = 0;
  INT m_iTipoSistemaContabil = 0;
  INT m_iTipoSistemaCompetencia = 0;
  char m_cTipoSistemaGerencial = 0;
  vq::platform::UniqueBstr m_bstrRazaoSocial;
  WORD m_iUsuario = 0;
  char m_szEmpresa[24] = {};
  LONG m_lNumeroSecao = 0;
  BOOL m_bEmpresaAberta = 0;
  BOOL m_bHabilitaFormulario = 0;
  BOOL m_bTestarEnter = 0;
  BOOL m_bSupervisor = 0;
  std::array<LONG, kQuantidadeDireitos> m_lDireitos = {};
  REGISTRO_USUARIO m_RegUsuario = {};
  _OR_REG_MESTREPS m_RegMestre = {};

 private:
  void Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha);
  void LeDireitos();
  // Reads the user's record through a new connection; the user's name, "" when
  // the user server could not be created (reported, record left as it was).
  std::string LeUsuario(REGISTRO_USUARIO& registro, int iLinha);
  void SetEmpresa(const char* pszEmpresa);
  // Tells the user why, gives the session back and leaves no company open.
  bool FalhaAbertura(EtapaAbertura etapa, HRESULT hr);

  COrcamentoApp& m_app;
  IServicosCliente& m_servicos;
  IVisaoOrcamento* m_pVisao = nullptr;
  CComandosRelatorio* m_pComandosRelatorio = nullptr;
  CComandosOrcamento* m_pComandosOrcamento = nullptr;
};
