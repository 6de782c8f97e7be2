/*
 * Sets up the report object for a company, reads stored filters back and hands the accounting
 * report to CRelatorioContabil. Inicializa opens the budget files through the base class and
 * points m_ArqFiltro at the company's filter file. The two filter readers go through the LeFiltro
 * template, which points that same m_ArqFiltro at the file of the company its caller names.
 * RelatorioContabil needs a context set beforehand through SetContexto.
 */
#include "reports/base_relatorios.h"

#include "reports/relatorio_contabil.h"

#include <cstring>

#include "family/vq_mens.h"
#include "foundation/registry/vq_pastas.h"
#include "foundation/system/vq_caminhos.h"
#include "platform/text_encoding.h"
#include "server/business/contexto_objeto.h"

// m_Financeiro is built from m_ServidoresFinanceiros, which must stay declared before it in the
// class: members are initialised in declaration order.
CBaseRelatorios::CBaseRelatorios() : m_ServidoresFinanceiros(&VUVudezUdod2), m_Financeiro(m_ServidoresFinanceiros) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::CBaseRelatorios");
  m_bTemResultado = 0;
  m_bListarContasVinculadas = 0;
  m_cOpcaoGerencial1 = 0;
  m_cOpcaoGerencial3 = 0;
}

CBaseRelatorios::~CBaseRelatorios() {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::~CBaseRelatorios");
  Finaliza();
}

HRESULT CBaseRelatorios::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao, BYTE cTipoOrcamento) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::Inicializa");
  // The budget lines a report loaded belong to the company, user and kind of
  // the last set-up: another one reads them again.
  m_arrayManutencao.clear();
  // The flag, the indexed count and the account map all describe m_arrayManutencao, the map by
  // position, so they are reset along with it and before the first step that can fail.
  m_bLinhasCarregadas = false;
  m_iLinhasIndexadas = 0;
  m_mapLinhasConta.clear();
  if (HRESULT hr = CBaseOrManutencao::Inicializa(bsEmpresa, iUsuario, lNumeroSecao, cTipoOrcamento)) return hr;
  m_ArqFiltro.SetCriaArquivo(1);
  if (HRESULT hr = m_ArqFiltro.SetNomeArquivo(GetDiretorioDados() + "ORFILTRO.DAT")) return hr;
  LONG quantidade = 0;
  // The count itself is dropped; only the result of fetching it goes back to the caller.
  return m_ArqFiltro.BuscaQuantidade(&quantidade);
}

HRESULT CBaseRelatorios::Finaliza() {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::Finaliza");
  return S_OK;
}

namespace {

// The filter file of a company named by a client: its path, or false when the
// company has no budget folder (so that no file is made elsewhere).
bool CaminhoFiltro(BSTR bsEmpresa, std::string* caminho) {
  std::string pasta;
  if (!LeDiretorioEmpresa("OR", vq::platform::Cp1252FromBstr(bsEmpresa), pasta)) return false;
  *caminho = JuntaCaminho(pasta, "ORFILTRO.DAT");
  return true;
}

}  // namespace

template <class Filtro>
HRESULT CBaseRelatorios::LeFiltro(BSTR bsEmpresa, LONG registro, Filtro* pFiltro,
                                  HRESULT (CArqOrFiltroContabil::*converte)(Filtro*) const) {
  // Cleared as raw bytes before anything can fail, so Filtro must stay a plain structure.
  std::memset(pFiltro, 0, sizeof *pFiltro);
  std::string caminho;
  if (!CaminhoFiltro(bsEmpresa, &caminho)) return kErroDiretorioEmpresa;
  m_ArqFiltro.SetNomeArquivo(caminho);
  if (HRESULT hr = m_ArqFiltro.LeRegistro(registro)) return hr;
  return (m_ArqFiltro.*converte)(pFiltro);
}

HRESULT CBaseRelatorios::LeFiltroContabil(BSTR bsEmpresa, _OR_FILTRO_CONTABILPS* pFiltro) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::LeFiltroContabil");
  return LeFiltro(bsEmpresa, 1, pFiltro, &CArqOrFiltroContabil::GetFiltroContabil);
}

HRESULT CBaseRelatorios::LeFiltroGerencial(BSTR bsEmpresa, _OR_FILTRO_GERENCIALPS* pFiltro) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::LeFiltroGerencial");
  if (HRESULT hr = LeFiltro(bsEmpresa, kRegistroFiltroGerencial, pFiltro, &CArqOrFiltroContabil::GetFiltroGerencial))
    return hr;
  LeComplementoFiltroGerencial(pFiltro);
  return S_OK;
}

HRESULT CBaseRelatorios::RelatorioContabil(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                           _OR_FILTRO_CONTABILPS Filtro) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::RelatorioContabil");
  if (m_pContexto == nullptr) return E_UNEXPECTED;
  CRelatorioContabil relatorio(*this);
  return relatorio.Executa(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, Filtro);
}

// Each byte gives its high nibble first: 0x1E, 0x23, 0xAA become "1.23" and two blanks. The second
// pass turns every blank into a null, so the text ends after "1.23", though all 2 * iQuantidade +
// 1 bytes are written.
void CBaseRelatorios::DescompactaClassificacao(char* szDestino, const BYTE* pCompactada, SHORT iQuantidade) {
  int n = 0;
  for (SHORT i = 0; i < iQuantidade; ++i) {
    for (int nibble : {pCompactada[i] >> 4, pCompactada[i] & 0x0F}) {
      szDestino[n++] = nibble == 14 ? '.' : nibble == 10 ? ' ' : static_cast<char>('0' + nibble);
    }
  }
  szDestino[n] = '\0';
  for (int i = 0; i < n; ++i)
    if (szDestino[i] == ' ') szDestino[i] = '\0';
}

// Compares raw bytes from szClassificacao to the end of the record. A zero byte does not stop it
// as it would strcmp, and a field added after szClassificacao would take part in the order.
int CBaseRelatorios::ComparaContaAlfabetica(const void* pPrimeira, const void* pSegunda) {
  const auto* a = static_cast<const BYTE*>(pPrimeira);
  const auto* b = static_cast<const BYTE*>(pSegunda);
  constexpr std::size_t kInicioClassificacao = offsetof(CONTA_ALFABETICA, szClassificacao);
  constexpr std::size_t kFimNome = sizeof(CONTA_ALFABETICA);
  for (std::size_t i = kInicioClassificacao; i < kFimNome; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}
