// CPropriedadesDlg: the properties dialog ("Propriedades", resource 141) of the
// budget master record: one tab "Gerais" (CPropriedadesData) with the reports'
// date format and the keep-screen flag. It reads the record through its own
// maintenance object when it opens and writes it back, every other field as it was
// read, on OK. The document reads the record again after OK (the command does).
//
// When the maintenance object cannot be created or the record cannot be read,
// nothing is written on OK (the stored record is not overwritten by a guess) and
// the dialog ends as cancelled. Failures are reported through the error reporter
// (component 700, source "PropriedadesDlg").
//
// REQUIRES: SetDocumento before OnInitDialog; the document and the services
// outlive the dialog; user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/propriedades_data.h"
#include "client/servicos_familia.h"
#include "foundation/errors/vq_caixa_mensagem.h"

class COrcamentoDoc;

inline constexpr int IDD_PROPRIEDADES = 141;
inline constexpr int IDC_TAB_PROPRIEDADES = 1052;

inline constexpr LONG kMsgPropriedadesCria = 385514;
inline constexpr LONG kMsgPropriedadesInicializa = 385522;
inline constexpr LONG kMsgPropriedadesLeMestre = 385531;
inline constexpr LONG kMsgPropriedadesGravaMestre = 385506;

class CPropriedadesDlg {
 public:
  explicit CPropriedadesDlg(IServicosCliente& servicos) : m_servicos(servicos) {}
  ~CPropriedadesDlg();
  CPropriedadesDlg(const CPropriedadesDlg&) = delete;
  CPropriedadesDlg& operator=(const CPropriedadesDlg&) = delete;

  void SetDocumento(COrcamentoDoc* pDoc) { m_pDoc = pDoc; }

  BOOL OnInitDialog();
  void OnOK();
  void OnCancel() { EndDialog(IDCANCEL); }

  // The tab control's tabs and the page of tab 0 (null before OnInitDialog).
  const std::vector<std::string>& Abas() const { return m_abas; }
  CPropriedadesData* Pagina() { return m_pPagina.get(); }
  const _OR_REG_MESTREPS& Mestre() const { return m_RegMestre; }
  bool MestreLido() const { return m_bMestreLido; }

  bool Terminado() const { return m_bTerminado; }
  int Resultado() const { return m_iResultado; }

 private:
  void EndDialog(int iResultado) {
    m_bTerminado = true;
    m_iResultado = iResultado;
  }
  void Reporta(HRESULT hr, LONG lMensagem, int iLinha);

  IServicosCliente& m_servicos;
  std::vector<std::string> m_abas;
  std::unique_ptr<CPropriedadesData> m_pPagina;
  std::unique_ptr<IManutencaoOrcamento> m_pManutencao;
  COrcamentoDoc* m_pDoc = nullptr;
  _OR_REG_MESTREPS m_RegMestre{};
  bool m_bMestreLido = false;
  bool m_bTerminado = false;
  int m_iResultado = 0;
};
