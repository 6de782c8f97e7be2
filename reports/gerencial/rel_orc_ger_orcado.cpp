// The budget values of a managerial report run: every budget line the user may
// see whose accounts are both selected adds its monthly values into the month
// slots of its cross key (lines of different branches into the same key).
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/dates/mes_ano.h"
#include "foundation/money/vq_currency_ex.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/gerencial/rel_orc_ger.h"
#include "reports/saldo.h"
#include "server/business/base_or_manutencao.h"
#include "server/business/valores_orcados.h"
#include "server/files/cy_empacotado.h"

namespace {

// The last day of a month; a month past the last day number ends on it.
USHORT UltimoDia(USHORT iMesAno) {
  const USHORT dia = MAcomoDMA(31, iMesAno);
  return dia != 0 || iMesAno == 0 ? dia : 0xFFFF;
}

CVQCurrencyEx DuasDecimais(CY valor) {
  CVQCurrencyEx x;
  x.SetDuasDecimais();
  x = valor;
  return x;
}

}  // namespace

const DESLOC_M_ORC* CRelOrcGer::EntradaContabil(ULONG conta) const {
  return conta < m_Contabeis.size() ? &m_Contabeis[conta] : nullptr;
}

const DESLOC_M_ORC* CRelOrcGer::EntradaGerencial(ULONG conta) const {
  return conta < m_Gerenciais.size() ? &m_Gerenciais[conta] : nullptr;
}

LONG CRelOrcGer::CarregaOrcado() {
  CBaseOrManutencao local;
  // Its result is not looked at: a budget it cannot open answers nothing.
  local.Inicializa(m_pContexto->GetNomeEmpresa(), m_pRelatorios->GetUsuario(), m_pRelatorios->GetNumeroSecao(),
                   m_pRelatorios->m_OpcoesGerenciais.m_cTipoOrcamento == 1 ? 1 : 0);
  // The values file stays open over the pass, not opened once a line.
  struct Passagem {
    CBaseOrManutencao& orcamento;
    const bool antes;
    explicit Passagem(CBaseOrManutencao& o) : orcamento(o), antes(o.SeguraLeituras(true)) {}
    ~Passagem() { orcamento.SeguraLeituras(antes); }
  } passagem(*m_pRelatorios);
  for (const _OR_MANUTENCAOPS& linha : m_pRelatorios->m_arrayManutencao)
    if (LONG r = AdicionaLinhaOrcamento(linha, local)) return r;
  return 0;
}

LONG CRelOrcGer::AdicionaLinhaOrcamento(const _OR_MANUTENCAOPS& linha, CBaseOrManutencao& local) {
  const _OR_MANUTENCAOPS_CHAVE chave = linha.chave;
  const _OR_MANUTENCAOPS_CHAVE linhaBase = linha.chaveOrcamento;
  const ULONG percentualDe = linha.ipPercentualctContabil;
  const int quantidade = linha.iQuantidadeMAV;

  if (m_pRelatorios->m_OpcoesGerenciais.m_cTipoOrcamento == 2) {
    // Competence with financial realised values: only accounts of a financial side.
    _RegContaPS conta{};
    const LONG r = m_PlanoContabil.Le(chave.ipContabil, &conta);
    if (r < 0) return r;
    if (conta.cLadoCredito != 'S' && conta.cLadoDebito != 'S') return 0;
  }
  if (chave.ipGerencial == 0) return 0;
  if (!m_pContexto->FilialVisivel(static_cast<SHORT>(chave.ipFilial))) return 0;
  const DESLOC_M_ORC* gerencial = EntradaGerencial(chave.ipGerencial);
  const DESLOC_M_ORC* contabil = EntradaContabil(chave.ipContabil);
  if (!gerencial || gerencial->cMarca != 'G' || !contabil || contabil->cMarca != 'C') return 0;
  if (LONG r = ChaveDasContas(chave.ipContabil, chave.ipGerencial)) return r;

  std::vector<_OR_DATA_VALORESPS>& valores = m_pRelatorios->m_arrayDataValores;
  valores.assign(static_cast<std::size_t>(quantidade), _OR_DATA_VALORESPS{});
  if (quantidade != 0) {
    if (HRESULT hr = m_pRelatorios->LeLista(static_cast<LONG>(linha.ipMesAnoValor), static_cast<SHORT>(quantidade),
                                            valores.data()))
      return hr;
  }
  SALDOS_CONTA saldos{};
  if (percentualDe != 0) {
    CSaldo saldo;
    saldo.SetContexto(m_pContexto);
    saldos.iConta = percentualDe;
    saldos.iDiaLeitura = saldos.iDiaInicial = MAcomoDMA(1, m_iMesInicial);
    saldos.iDiaFinal = UltimoDia(m_iMesFinal);
    saldos.iMesAnoInicial = m_iMesInicial;
    if (HRESULT hr = saldo.CalculaSaldos(&saldos)) return hr;
  }

  // The values merged into the month slots (both in month order).
  struct Parcela {
    int slot;
    CVQCurrencyEx valor;
  };
  std::vector<Parcela> parcelas;
  parcelas.reserve(static_cast<std::size_t>(std::min(quantidade, kSlotsGerencial)));
  for (int s = 0, v = 0; s < kSlotsGerencial && v < quantidade;) {
    const int mes = valores[static_cast<std::size_t>(v)].iMesAno;
    const int mesDoSlot = m_iMesOrcInicial + s;
    if (mes < mesDoSlot) {
      ++v;
      continue;
    }
    if (mes > mesDoSlot) {
      ++s;
      continue;
    }
    CVQCurrencyEx x = DuasDecimais(CyEm(&valores[static_cast<std::size_t>(v)].vValor));
    if (percentualDe != 0) {
      // The base is the balance of the slot's own month, when the balance block
      // (twelve months from the printed period's first) holds it.
      const int posicao = mesDoSlot - m_iMesInicial;
      CY base{};
      if (posicao >= 0 && posicao < CSaldo::kMeses) base = saldos.vDebito[posicao] - saldos.vCredito[posicao];
      x *= base;
      x /= 100.0;
    }
    parcelas.push_back({s, x});
    ++s;
    ++v;
  }
  if (linhaBase.ipContabil != 0 && !parcelas.empty()) {
    // A percentage of another budget line: the base line's computed value of
    // each month (a failed request answers 0).
    std::vector<_REG_ORC> pedidos(parcelas.size(), _REG_ORC{});
    for (std::size_t i = 0; i < parcelas.size(); ++i) {
      pedidos[i].iContaContabil = chave.ipContabil;
      pedidos[i].iContaGerencial = chave.ipGerencial;
      pedidos[i].iFilial = chave.ipFilial;
      pedidos[i].iMesAno = static_cast<USHORT>(m_iMesOrcInicial + parcelas[i].slot);
    }
    std::vector<_REG_ORC> respostas(parcelas.size(), _REG_ORC{});
    CValoresOrcados orcados(local);
    orcados.Busca(static_cast<LONG>(pedidos.size()), pedidos.data(), respostas.data());
    for (std::size_t i = 0; i < parcelas.size(); ++i) parcelas[i].valor = CyEm(&respostas[i].vValor);
  }

  REGORCINV_MENSAL& registro = m_Inversao.RegistroAtual();
  const bool devedora = NaturezaGrupo(m_Inversao.m_szClassificacaoContabil[0]) == 'D';
  for (const Parcela& p : parcelas) {
    CY& orcado = registro.Valores.Orcado[p.slot];
    orcado = devedora ? orcado + CY(p.valor) : orcado - CY(p.valor);
  }
  registro.SetClassificacao(m_Inversao.m_szClassificacaoContabil);
  return 0;
}
