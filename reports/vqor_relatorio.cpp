/*
 * Forwards the report object's calls to m_Relatorios behind a gate, m_hrContexto, which the set-up
 * writes and the four report methods read. InicializaTipo prepares m_Contexto before the backend,
 * so a client calls Inicializa or InicializaEx before it asks for a report. A set-up whose context
 * fails closes the gate even after an earlier good one, and a later good one reopens it. Reading a
 * saved filter does not pass the gate.
 */
#include "reports/vqor_relatorio.h"

CVQOR_Relatorio::CVQOR_Relatorio() = default;

CVQOR_Relatorio::~CVQOR_Relatorio() { m_Contexto.LiberaBuffers(); }

HRESULT CVQOR_Relatorio::InicializaTipo(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao, BYTE cTipo) {
  HRESULT hr = m_Contexto.Inicializa(bsNomeEmpresa, iUsuario, lNumeroSecao, cTipo);
  if (hr != S_OK) {
    // The report methods test with FAILED, which sees only negative codes. A positive answer from
    // the context, say 5, is therefore kept as E_FAIL; stored as it is, it would leave the gate
    // open.
    m_hrContexto = FAILED(hr) ? hr : E_FAIL;
    return 1;
  }
  m_hrContexto = S_OK;
  // A failure of the backend alone goes to the caller and leaves m_hrContexto at S_OK.
  return m_Relatorios.Inicializa(bsNomeEmpresa, iUsuario, lNumeroSecao, cTipo);
}

HRESULT CVQOR_Relatorio::Inicializa(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return InicializaTipo(bsNomeEmpresa, iUsuario, lNumeroSecao, 0);
}

HRESULT CVQOR_Relatorio::InicializaEx(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return InicializaTipo(bsNomeEmpresa, iUsuario, lNumeroSecao, 1);
}

HRESULT CVQOR_Relatorio::RelatorioContabil(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                           _OR_FILTRO_CONTABILPS Filtro) {
  if (FAILED(m_hrContexto)) return m_hrContexto;
  // Of the four reports, only this one is handed the object's context, and that must happen before
  // the run.
  m_Relatorios.SetContexto(&m_Contexto);
  return m_Relatorios.RelatorioContabil(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, Filtro);
}

HRESULT CVQOR_Relatorio::RelatorioOperacional(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                              USHORT iMesAnoInicial, USHORT iMesAnoFinal) {
  if (FAILED(m_hrContexto)) return m_hrContexto;
  return m_Relatorios.RelatorioOperacional(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, iMesAnoInicial,
                                           iMesAnoFinal);
}

HRESULT CVQOR_Relatorio::LeFiltroContabil(BSTR bsEmpresa, _OR_FILTRO_CONTABILPS* ps) {
  return m_Relatorios.LeFiltroContabil(bsEmpresa, ps);
}

HRESULT CVQOR_Relatorio::RelatorioGerencial(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                            _OR_FILTRO_GERENCIALPS Filtro) {
  if (FAILED(m_hrContexto)) return m_hrContexto;
  return m_Relatorios.RelatorioGerencial(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, Filtro);
}

HRESULT CVQOR_Relatorio::LeFiltroGerencial(BSTR bsEmpresa, _OR_FILTRO_GERENCIALPS* ps) {
  return m_Relatorios.LeFiltroGerencial(bsEmpresa, ps);
}

HRESULT CVQOR_Relatorio::RelatorioGerencialSoOrcado(BSTR bsArquivoTexto, BSTR bsNomeEmpresa,
                                                    BSTR bsArquivoSelecionado, _OR_FILTRO_GERENCIALPS Filtro) {
  if (FAILED(m_hrContexto)) return m_hrContexto;
  return m_Relatorios.RelatorioGerencialSoOrcado(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, Filtro);
}
