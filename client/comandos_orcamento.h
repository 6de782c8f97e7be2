// The commands of the client's main menu besides the company commands and the
// reports: properties, the budgeted/realised values dialog in both budget kinds,
// the accounting module's registrations (users, company and branches, active
// branches, relationship and apportionments), the family's programs (charts of
// accounts, alternative chart, standard descriptions, budget entry by competence
// and by cash), the updates help and the about box; with each one's enabling rule
// on the document's rights and installed systems (kRegrasComandos).
//
// Programs are started by their command lines through ExecutaModulo (split by the
// platform's rules and started by argument vector, never through a shell). The
// company goes into quotes after -E; a name that could not pass inside them intact
// (a quote, a backslash, a control character) is refused with a message and
// nothing is started.
//
// REQUIRES: the document and the services outlive the object; user-interface
// thread.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "client/ids_comandos.h"
#include "family/accounting/moruksepral.h"
#include "platform/thread_queue.h"
#include "platform/win_types.h"

class COrcamentoDoc;
class CValoresOrcadosDlg;
class CPropriedadesDlg;


// The command as one row of the enabling table.
enum class RegraComando {
  kSempre,                   // always
  kPropriedades,             // open and right 3
  kEmpresaFiliais,           // open and right 6
  kValoresCompetencia,       // open, right 4, accounting system
  kValoresCaixa,             // open, right 4, cash system
  kUsuarios,                 // open and right 7
  kEmpresa,                  // open and (right 8 or right 10)
  kPlanoContas,              // open and right 5
  kRelacionamento,           // managerial system not 'S', open, right 5 and right 11
  kRateio,                   // managerial system not 'S', open, right 5 and right 12
  kMovimentosCompetencia,    // open, right 1, accounting or competence system
  kMovimentosCaixa,          // open, right 1, cash system
  kHistoricos,               // open and right 9
};

struct REGRA_COMANDO {
  int id;
  RegraComando regra;
};

extern const std::array<REGRA_COMANDO, 17> kRegrasComandos;

// Message of a company name that cannot be handed to a program (Windows-1252).
extern const char* const kMsgEmpresaNaoPassa;

// What the commands reach outside the document: the program starter, the
// accounting module's libraries, the help viewer, the about box, the dialogs
// and the windows. The program wires them; tests give fakes.
class IServicosComandos {
 public:
  virtual ~IServicosComandos() = default;
  virtual UINT ExecutaModulo(const std::string& comando) = 0;
  // MORZel and MORUkSepral (linked).
  virtual int ExecutaCadastroUsuario(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) = 0;
  virtual int ExecutaCadastroEmpresa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) = 0;
  virtual int FiliaisAtivas2(filiais_ativas_info_t* pInfo) = 0;
  // The current thread's main window (null before it exists).
  virtual HWND JanelaPrincipal() = 0;
  // The help viewer (ChamaHtmlHelp) and the control library's about box.
  virtual void ChamaHtmlHelp(HWND pDono, const std::string& arquivo, UINT iComando, std::uintptr_t dados) = 0;
  virtual void VQAboutBox(const std::string& titulo, const std::string& modulo, UINT iIcone) = 0;
  // The dialogs, shown modally; IDOK or another end.
  virtual int DoModal(CValoresOrcadosDlg& dlg) = 0;
  virtual int DoModal(CPropriedadesDlg& dlg) = 0;
  // The class library's wait cursor.
  virtual void IniciaEspera() = 0;
  virtual void TerminaEspera() = 0;
};

class CComandosOrcamento {
 public:
  CComandosOrcamento(COrcamentoDoc& doc, IServicosComandos& servicos) : m_doc(doc), m_servicos(servicos) {}

  // Runs the command; false when the id is none of these.
  bool Executa(int id);
  // Whether the command is enabled now for the document; false for another id.
  static bool Habilita(const COrcamentoDoc& doc, int id);
  bool Habilita(int id) const { return Habilita(m_doc, id); }
  static bool EhComando(int id);

  void OnArquivoPropriedades();
  void OnExibirEmpresaFiliais();
  void OnOrcadoRealizado(BYTE cModo);
  void OnCadastrosUsuarios();
  void OnCadastrosEmpresaFiliais();
  void OnPlanoEmpresarialContabil();
  void OnPlanoEmpresarialGerencial();
  void OnCadastrosPlanoAlternativo();
  void OnCadastrosHistoricos();
  void OnMovimentos(bool bCaixa);
  void OnAjudaAtualizacoes();
  void OnAppAbout();
  // Loads "MORPAX.dll", calls the export with company, user and session, unloads
  // it; nothing when the library or the export is missing.
  void ExecutaFuncaoExterna(const char* pszExportacao);

  // The value "Path" of the product's key, followed by "\"; "" when missing.
  static std::string BuscaPathSistema(const std::string& produto);
  // The program's command line: folder, program file, -E"company" -U -L and the
  // mode option; "" when the company cannot pass (see above).
  std::string LinhaComando(const std::string& pasta, const std::string& programa, const std::string& modo) const;

 private:
  // Starts the program; a company that cannot pass is refused with a message.
  void IniciaPrograma(const std::string& pasta, const std::string& programa, const std::string& modo);

  COrcamentoDoc& m_doc;
  IServicosComandos& m_servicos;
};

// Whether a company name passes intact inside the quotes after -E.
bool EmpresaPodeSerPassada(const std::string& empresa);
