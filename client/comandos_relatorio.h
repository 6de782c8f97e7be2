// The ten report commands of the menu "&Relatórios". Each runs the same loop: the
// model choice in the report designer, the report family's dialog, one run on the
// budget server (COrSRel) per OK, and the report viewer on success. With the master
// record's keep-screen flag 'S' (and not in export mode) the dialog comes back after
// each run and cancelling it returns to the model choice; otherwise a command runs
// at most one report.
//
// In export mode (the main frame turns the configuration's report name into its
// command with ComandoDaExportacao) the loop runs once; a model choice, dialog or
// run that produces no report is recorded as a failure of the export.
//
// REQUIRES: the document, the services and the dialog factory outlive the object;
// user-interface thread.
#pragma once

#include <array>
#include <string_view>

#include "client/dialogos_relatorio.h"
#include "client/parametros_relatorio.h"
#include "client/servicos_relatorio.h"

class COrcamentoDoc;

inline constexpr int ID_RELATORIO_CONTABIL_VERTICAL = 32823;
inline constexpr int ID_RELATORIO_CONTABIL_HORIZONTAL = 32845;
inline constexpr int ID_RELATORIO_GERENCIAL_ACUMULADO_VERTICAL = 32826;
inline constexpr int ID_RELATORIO_GERENCIAL_ACUMULADO_HORIZONTAL = 32846;
inline constexpr int ID_RELATORIO_GERENCIAL_MENSAL_HORIZONTAL = 32827;
inline constexpr int ID_RELATORIO_GERENCIAL_ORCADO = 32828;
inline constexpr int ID_RELATORIO_OPERACIONAL_COMPETENCIA_VERTICAL = 32824;
inline constexpr int ID_RELATORIO_OPERACIONAL_COMPETENCIA_HORIZONTAL = 32834;
inline constexpr int ID_RELATORIO_OPERACIONAL_CAIXA_VERTICAL = 32825;
inline constexpr int ID_RELATORIO_OPERACIONAL_CAIXA_HORIZONTAL = 32835;

// When a run sets the server object up for budgets by cash.
enum class OrcamentoCaixa { kPeloDialogo, kNunca, kSempre };

// What the options of a run change.
enum class AjusteFiltro { kNenhum, kHorizontal, kFormato3, kFormato1 };

struct COMANDO_RELATORIO {
  int id;
  const char* pszFamilia;   // model family
  const char* pszTitulo;    // model title (UTF-8)
  char cTipo;
  const char* pszCaption;   // dialog caption (UTF-8; "" for the accounting dialog)
  OrcamentoCaixa caixa;
  const char* pszPrefixo;
  AjusteFiltro ajuste;
  const char* pszExportacao;
  ModoGerencial modo;       // managerial commands only
  const char* pszPrompt;    // status-bar prompt (UTF-8)
};

// The ten commands in the order of the menu.
extern const std::array<COMANDO_RELATORIO, 10> kComandosRelatorio;
// The export names in the order they are compared.
extern const std::array<std::pair<const char*, int>, 10> kNomesExportacao;

// The command of an export name (exact, case-sensitive), or 0.
int ComandoDaExportacao(std::string_view nome);
// The command's row, or null.
const COMANDO_RELATORIO* ComandoRelatorio(int id);

class CComandosRelatorio {
 public:
  CComandosRelatorio(COrcamentoDoc& doc, IServicosRelatorio& servicos, IFabricaDialogosRelatorio& dialogos)
      : m_doc(doc), m_servicos(servicos), m_dialogos(dialogos) {}

  // Runs the command; false when the id is not a report command.
  bool Executa(int id);

 private:
  bool MantemTela() const;
  // One run of the dialog's options; the server's result.
  LONG ExecutaUmaVez(const COMANDO_RELATORIO& c, IDialogoRelatorio& dialogo, WORD iAcao, const CVQString& strModelo);
  std::unique_ptr<IDialogoRelatorio> CriaDialogo(const COMANDO_RELATORIO& c, const CVQString& strModelo);

  COrcamentoDoc& m_doc;
  IServicosRelatorio& m_servicos;
  IFabricaDialogosRelatorio& m_dialogos;
};
