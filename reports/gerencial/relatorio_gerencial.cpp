// The managerial report methods of the report backend: they store the filter as
// the company's last, load the financial values and the budget lines the user
// may see, set up a report context of their own, open the writer and hand the
// run to the generator.
#include <vector>

#include "family/vq_data_ctrl.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "server/business/base_or_mestre.h"
#include "server/files/reg_filtro.h"

namespace {

// The one value of the master record's cFormatoData that sets m_bAno4Casas to 1; every other
// value, 0 included, sets it to 0.
constexpr BYTE kFormatoAno4Casas = 4;

}  // namespace

// Writes into m_OpcoesGerenciais, a member that outlives the run, so a field skipped here still
// holds what an earlier run set.
void CBaseRelatorios::SetOpcoesGerenciais(const _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado) {
  OPCOES_GERENCIAIS& o = m_OpcoesGerenciais;
  o.m_iConsiderarPrevisto = filtro.bConsiderarPrevisto;
  o.m_iConsiderarAbertos = filtro.bConsiderarAbertos;
  o.m_cTipoOrcamento = filtro.cTipoOrcamento;
  if (bSoOrcado) return;  // the budgeted-only report keeps the others as they are
  o.m_cListarDiferenca = filtro.cListarDiferenca;
  o.m_cNaoConsiderarSaldoAnterior = filtro.cNaoConsiderarSaldoAnterior;
  o.m_cNaoConsiderarNaoOrcadas = filtro.cNaoConsiderarNaoOrcadas;
}

// Only kinds 1 (cash) and 2 (competence with financial values) need the financial module; any
// other kind returns S_OK without touching m_Financeiro. Any non-zero code from Inicializa ends
// the load.
HRESULT CBaseRelatorios::CarregaFinanceiroGerencial(const _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado) {
  const BYTE tipo = filtro.cTipoOrcamento;
  if (tipo != 1 && tipo != 2) return S_OK;
  if (HRESULT hr = m_Financeiro.Inicializa(GetNomeEmpresa(), GetUsuario(), GetNumeroSecao())) return hr;
  // Competence takes the report months in both reports. Cash takes them only for the budgeted-only
  // report; the full one loads the budget months, iMesOrcInicial to iMesOrcFinal.
  if (tipo == 2) return m_Financeiro.CarregaCompetencia(filtro.iMesInicial, filtro.iMesFinal, 1);
  return bSoOrcado ? m_Financeiro.CarregaCaixa(filtro.iMesInicial, filtro.iMesFinal, 1)
                   : m_Financeiro.CarregaCaixa(filtro.iMesOrcInicial, filtro.iMesOrcFinal, 1);
}

// Works in three steps: the count, that many record numbers, then the records behind those
// numbers. m_arrayLinhas and m_arrayManutencao end up the same length, and both are replaced only
// once the first two steps have succeeded.
HRESULT CBaseRelatorios::CarregaLinhasGerenciais() {
  LONG quantidade = 0;
  if (HRESULT hr = BuscaQuantidade(&quantidade)) return hr;
  // A negative count must become 0 before the cast: -1 as a size_t would ask the vector for an
  // enormous size.
  const std::size_t n = quantidade > 0 ? static_cast<std::size_t>(quantidade) : 0;
  std::vector<LONG> registros(n);
  if (HRESULT hr = BuscaPonteiros(quantidade, registros.data())) return hr;
  m_arrayLinhas.assign(registros.begin(), registros.end());
  m_arrayManutencao.assign(n, _OR_MANUTENCAOPS{});
  return BuscaRegistrosManutencao(quantidade, registros.data(), m_arrayManutencao.data());
}

// Returns nothing to the caller: when the file is too short or the read fails, pFiltro keeps the
// values it came with.
void CBaseRelatorios::LeComplementoFiltroGerencial(_OR_FILTRO_GERENCIALPS* pFiltro) {
  // Counted first: reading past the end would mark the file as failed.
  LONG quantidade = 0;
  if (m_ArqFiltro.BuscaQuantidade(&quantidade) != S_OK || quantidade < kRegistroComplementoGerencial) return;
  if (m_ArqFiltro.LeRegistro(kRegistroComplementoGerencial) == S_OK) m_ArqFiltro.GetComplementoGerencial(pFiltro);
}

// The filter is spread over two records at fixed numbers, the main part and then its complement,
// so each run overwrites the previous one. A failure between the two writes leaves the new main
// part beside the old complement.
HRESULT CBaseRelatorios::GravaFiltroGerencial(const _OR_FILTRO_GERENCIALPS& filtro) {
  // The company's own file, whichever company a last-filter read named.
  m_ArqFiltro.SetNomeArquivo(GetDiretorioDados() + "ORFILTRO.DAT");
  m_ArqFiltro.SetFiltroGerencial(filtro);
  LONG quantidade = 0;
  if (HRESULT hr = m_ArqFiltro.BuscaQuantidade(&quantidade)) return hr;
  if (quantidade == 0) {
    // Records 1 (an empty accounting filter) and 2 come into being.
    m_ArqFiltro.SetFiltroContabil(_OR_FILTRO_CONTABILPS{});
    for (int i = 0; i < 2; ++i) {
      LONG registro = 0;
      if (HRESULT hr = m_ArqFiltro.GravaRegistro(&registro)) return hr;
    }
    // The accounting filter was set on the same file object in between, so the managerial one is
    // set again before its own record is written.
    m_ArqFiltro.SetFiltroGerencial(filtro);
  }
  LONG registro = kRegistroFiltroGerencial;
  if (HRESULT hr = m_ArqFiltro.GravaRegistro(&registro)) return hr;
  m_ArqFiltro.SetComplementoGerencial(filtro);
  registro = kRegistroComplementoGerencial;
  return m_ArqFiltro.GravaRegistro(&registro);
}

// Filtro arrives by value, so what ExecutaGerencial changes in it, such as bAno4Casas, stays in
// this call's copy.
HRESULT CBaseRelatorios::RelatorioGerencial(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                            _OR_FILTRO_GERENCIALPS Filtro) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::RelatorioGerencial");
  return ExecutaGerencial(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, Filtro, false);
}

HRESULT CBaseRelatorios::RelatorioGerencialSoOrcado(BSTR bsArquivoTexto, BSTR bsNomeEmpresa,
                                                    BSTR bsArquivoSelecionado, _OR_FILTRO_GERENCIALPS Filtro) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::RelatorioGerencialSoOrcado");
  return ExecutaGerencial(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, Filtro, true);
}

// Shared body of both report methods. Each step returns its first non-zero code at once; only
// after the writer is open does the result have to wait for the closing steps.
HRESULT CBaseRelatorios::ExecutaGerencial(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                          _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado) {
  using vq::platform::Cp1252FromBstr;
  const std::string nomeEmpresa = Cp1252FromBstr(bsNomeEmpresa);
  if (!bSoOrcado) m_OpcoesGerenciais.m_strEmpresa = nomeEmpresa;
  SetOpcoesGerenciais(filtro, bSoOrcado);
  if (HRESULT hr = CarregaFinanceiroGerencial(filtro, bSoOrcado)) return hr;
  // Set only after the load succeeded: if it fails, the budgeted-only report leaves the earlier
  // company name in the options, while the full report has already replaced it.
  if (bSoOrcado) m_OpcoesGerenciais.m_strEmpresa = nomeEmpresa;

  // The year format of the budget master record (two digits when it cannot be read).
  CBaseORMestre mestre;
  // Zeroed because the results of Inicializa and LeMestre do not stop the run; an unread record
  // then leaves cFormatoData at 0.
  _OR_REG_MESTREPS registroMestre = {};
  if (mestre.Inicializa(GetNomeEmpresa(), GetUsuario(), GetNumeroSecao()) == S_OK) mestre.LeMestre(&registroMestre);
  m_bAno4Casas = registroMestre.cFormatoData == kFormatoAno4Casas ? 1 : 0;
  // Has to precede GravaFiltroGerencial and SetFiltro, so that the stored filter and the generator
  // both receive the year format.
  filtro.bAno4Casas = m_bAno4Casas;

  if (HRESULT hr = GravaFiltroGerencial(filtro)) return hr;
  CRelOrcGer& gerador = m_RelOrcGer;
  if (LONG r = gerador.SetFiltro(filtro)) return r;
  if (HRESULT hr = CarregaLinhasGerenciais()) return hr;

  CContextoRelatorio contexto;
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(GetNomeEmpresa()));
  if (HRESULT hr = contexto.Inicializa(empresa.get(), GetUsuario(), GetNumeroSecao(), filtro.cTipoOrcamento))
    return hr;
  // The budgeted-only report wins over the horizontal flag: with bSoOrcado true and
  // cRelatorioHorizontal 1 the layout is "SOR", not "HOR".
  const char* leiaute = bSoOrcado ? "SOR" : filtro.cRelatorioHorizontal != 0 ? "HOR" : "GER";
  CMontaRelatorio& w = *m_pEscritor;
  if (LONG r = w.AbreRelatorio(GetNomeEmpresa(), GetUsuario(), GetNumeroSecao(), nomeEmpresa, "OR", leiaute,
                               Cp1252FromBstr(bsArquivoTexto), Cp1252FromBstr(bsArquivoSelecionado), 0))
    return r;
  // contexto lives on this function's stack while the generator is a member, so this pointer is
  // valid only during the run and is reset after it.
  gerador.m_pContexto = &contexto;
  gerador.m_pRelatorios = this;
  gerador.m_pFiltro = &filtro;
  gerador.m_bSoOrcado = bSoOrcado ? 1 : 0;
  CVQDataCtrl inicio;
  CVQDataCtrl fim;
  // The heading shows the report months, which may differ from the budget months.
  inicio.SetData(filtro.iMesInicial);
  fim.SetData(filtro.iMesFinal);
  w.SetCabecalhoPeriodo(inicio.GetData(), fim.GetData(), 2);

  // The result is kept rather than returned at once, so that the context pointer is reset and the
  // writer closed on failure too.
  const LONG resultado = gerador.GeraRelatorioGerencial();
  gerador.m_pContexto = nullptr;
  // Whatever the run ended with, nothing of it stays open with the writer.
  w.FechaRelatorio();
  if (resultado != 0) return resultado;
  // Reached only when the generator returned 0, and after the writer has been closed.
  return Finaliza();
}
