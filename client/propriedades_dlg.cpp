/*
 * Reads the budget master record into m_RegMestre when the dialog opens, lets the page edit two of
 * its fields, and writes the whole record back on OK. m_bMestreLido links the two ends: it is set
 * only by a successful read, and OnOK writes only when it is set.
 */
#include "client/propriedades_dlg.h"

#include <cstring>

#include "client/orcamento_doc.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kFonte = "PropriedadesDlg";

}  // namespace

CPropriedadesDlg::~CPropriedadesDlg() = default;

void CPropriedadesDlg::Reporta(HRESULT hr, LONG lMensagem, int iLinha) {
  m_servicos.Erros().VUVudezUdod2(hr, lMensagem, kComponenteManutencao, m_pDoc ? m_pDoc->m_szEmpresa : nullptr,
                                  kFonte, iLinha, DataCompilacao());
}

BOOL CPropriedadesDlg::OnInitDialog() {
  HRESULT hr = m_servicos.InstanciaManutencao(&m_pManutencao);
  if (FAILED(hr) || !m_pManutencao) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgPropriedadesCria, 72);
    m_pManutencao.reset();
  } else {
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_pDoc->m_szEmpresa));
    hr = m_pManutencao->Inicializa(empresa.get(), m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao);
    empresa.reset();
    if (FAILED(hr)) Reporta(hr, kMsgPropriedadesInicializa, 79);
    std::memset(&m_RegMestre, 0, sizeof m_RegMestre);
    // The read is tried even after a failed Inicializa, so one opening can report two errors.
    hr = m_pManutencao->LeMestre(&m_RegMestre);
    if (FAILED(hr)) {
      Reporta(hr, kMsgPropriedadesLeMestre, 84);
      // Drops whatever a failed read left behind, so the page is filled from zeros.
      std::memset(&m_RegMestre, 0, sizeof m_RegMestre);
    } else {
      m_bMestreLido = true;
    }
  }

  m_pPagina = std::make_unique<CPropriedadesData>();
  m_abas = {"Gerais"};
  m_pPagina->LeMestre(m_RegMestre);
  return TRUE;
}

void CPropriedadesDlg::OnOK() {
  if (!m_pPagina || !m_bMestreLido || !m_pManutencao) {
    EndDialog(IDCANCEL);
    return;
  }
  m_pPagina->DoDataExchange(true);
  m_pPagina->GravaMestre(m_RegMestre);
  HRESULT hr = m_pManutencao->GravaMestre(m_RegMestre);
  // A failed write is reported, yet the dialog still ends with IDOK.
  if (FAILED(hr)) Reporta(hr, kMsgPropriedadesGravaMestre, 104);
  EndDialog(IDOK);
}
