// CInversaoDlgTab2: the "Detalhes" page of the managerial report dialog. It shows
// one row per level of the inversion mask, where the user marks how each level
// break is printed ("N" normal, "X" not printed, "L" blank line, "P" new page), and
// the value styles and list options of the managerial reports. The tab dialog's OK
// copies its state into the filter. Its OnHelpInfo is the context-help handler of
// every report dialog.
//
// The page object lives as long as its tab dialog; each opening of the dialog
// starts the page again (OnInitDialog) with an empty level list.
// REQUIRES: the tab dialog, the document and the profile outlive the page.
#pragma once

#include <array>
#include <string>

#include "client/orcamento_doc.h"
#include "clientui/ajuda_contexto.h"
#include "clientui/chaves_exportacao.h"
#include "clientui/dialogo_logico.h"
#include "clientui/perfil_aplicacao.h"
#include "clientui/vq_list_ctrl.h"
#include "server/veksrv_records.h"

// What the page reads of its tab dialog.
class ITabGerencial {
 public:
  virtual ~ITabGerencial() = default;
  virtual _OR_FILTRO_GERENCIALPS& Filtro() = 0;
  // The accumulated horizontal report.
  virtual bool Horizontal() const = 0;
  // The budgeted-only report.
  virtual bool SoOrcado() const = 0;
  // The budget kind of the "Contas" page.
  virtual int TipoOrcamento() const = 0;
  // The tab dialog's OK.
  virtual void OnOK() = 0;
};

namespace detalhes {
inline constexpr int kUltimoNivel = 1181;
inline constexpr int kListaNiveis = 1182;
inline constexpr int kNivelNormal = 1183;
inline constexpr int kNivelNaoImprimir = 1185;
inline constexpr int kNivelLinhaEmBranco = 1184;
inline constexpr int kNivelNovaPagina = 1186;
inline constexpr int kSinalMenos = 1117;
inline constexpr int kSinalParenteses = 1121;
inline constexpr int kSinalDC = 1120;
inline constexpr int kNaoListarNaoOrcadas = 1044;
inline constexpr int kNegritarTitulos = 1100;
inline constexpr int kPrevistoComoRealizado = 1104;
inline constexpr int kSomenteComValor = 1105;
inline constexpr int kTotalPeriodo = 1110;
inline constexpr int kListarDiferenca = 1111;
inline constexpr int kPrevistosEAbertos = 1113;
inline constexpr int kNaoConsiderarSaldo = 1115;
inline constexpr int kSoOrcadasNoTotal = 1123;
inline constexpr int kDebitos = 1106;
inline constexpr int kCreditos = 1009;
inline constexpr int kMovimento = 1010;
inline constexpr int kSaldo = 1012;
inline constexpr int kSepararQuebras = 1187;
}  // namespace detalhes

namespace detalhes {
inline constexpr std::array<int, 4> kGrupoMarcas = {kNivelNormal, kNivelNaoImprimir, kNivelLinhaEmBranco, kNivelNovaPagina};
inline constexpr std::array<int, 3> kGrupoSinal = {kSinalMenos, kSinalParenteses, kSinalDC};
inline constexpr std::array<int, 4> kGrupoValor = {kDebitos, kCreditos, kMovimento, kSaldo};
}  // namespace detalhes

// The profile section of the managerial reports.
inline constexpr const char* kSecaoRelGerencial = "RelGerencial";

class CInversaoDlgTab2 : public CDialogoLogico {
 public:
  CInversaoDlgTab2();

  void SetTab(ITabGerencial* pTab) { m_pTab = pTab; }
  void SetDocumento(COrcamentoDoc* pDoc) { m_pDoc = pDoc; }
  void SetPerfil(CPerfilAplicacao* pPerfil) { m_pPerfil = pPerfil; }
  void SetAcumulado(int bAcumulado) { m_bAcumulado = bAcumulado; }
  int Acumulado() const { return m_bAcumulado; }

  BOOL OnInitDialog();
  void MontaNiveis(const std::string& mascara);
  void OnItemchangedListaNiveis(int item);
  void OnNivelNormal() { MarcaNivel("N"); }
  void OnNivelNaoImprimir() { MarcaNivel("X"); }
  void OnNivelLinhaEmBranco() { MarcaNivel("L"); }
  void OnNivelNovaPagina() { MarcaNivel("P"); }
  void OnImprimirUltimoNivel() {}
  // The context help of every report dialog (module "OR").
  static BOOL OnHelpInfo(const HELPINFO* pHelpInfo);
  void OnOK();

  bool LeConfiguracao(const ILeitorExportacao& leitor);
  bool GravaConfiguracao(IGravadorExportacao& gravador);

  CVQListCtrl& Lista() { return m_lista; }
  const CVQListCtrl& Lista() const { return m_lista; }
  int ItemAtual() const { return m_iItemAtual; }
  // The sign style and value style radios (−1 none).
  int RadioSinal() const { return GetRadio(detalhes::kGrupoSinal); }
  int RadioValor() const { return GetRadio(detalhes::kGrupoValor); }

 private:
  void MarcaNivel(const char* marca);
  bool AcumuladoVertical() const { return m_bAcumulado && !m_pTab->Horizontal(); }
  bool AcumuladoHorizontal() const { return m_bAcumulado && m_pTab->Horizontal(); }
  int Perfil(const char* entrada) const;

  ITabGerencial* m_pTab = nullptr;
  COrcamentoDoc* m_pDoc = nullptr;
  CPerfilAplicacao* m_pPerfil = nullptr;
  int m_bAcumulado = 0;
  char m_szMarcas[32];
  int m_iItemAtual = -1;
  CVQListCtrl m_lista;
};
