/*
 * Turns titles, settlements and treasury entries into ledger entries, one for each combination of
 * account, management account, branch, month and mark, summing what shares it. Inicializa comes
 * first, as it opens the chart that decides credit or debit. Each load clears the previous result,
 * takes documents from m_documentos and sends their splits through AcumulaRateio to
 * AcumulaLancamento, which keeps m_lancamentos and its index m_indice in step. The Busca methods
 * then hand the entries out, in sequence or by number. A load that returns an error leaves what it
 * had gathered so far.
 */
#include "server/financial/financeiro.h"

#include <cstring>
#include <limits>

#include "foundation/dates/mes_ano.h"
#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_operacoes.h"
#include "server/financial/registro_financeiro.h"

namespace {

// The chart's initialisation block.
constexpr std::size_t kTamanhoNomeEmpresa = 23;
// The name takes bytes 0 to 22 and byte 23 stays zero, so even the longest accepted name is
// terminated before the user number.
constexpr std::size_t kBlocoUsuario = 24;
constexpr std::size_t kBlocoSessao = 26;
constexpr std::size_t kBlocoModo = 30;

WORD PrimeiroDia(WORD mesAno) { return MAcomoDMA(1, mesAno); }

// The last day of the month itself. A month whose end lies past the last day
// number ends the period at that last day.
WORD UltimoDia(WORD mesAno) {
  const WORD dia = MAcomoDMA(31, mesAno);
  // A day of 0 for a nonzero month is taken as past the range and becomes 65535, so the period
  // does not end before it starts. Month 0 keeps its 0.
  return dia == 0 && mesAno != 0 ? std::numeric_limits<WORD>::max() : dia;
}

// a x b / c rounded to two decimals; 0 when c is 0.
CY Proporcao(CY a, CY b, CY c) { return ArredondaCY(a * b / c, 2); }

// Reduces the flag to 1 or 0 so that it can be part of the entry key; a value other than 'S'
// counts as unmarked.
BYTE Marcado(const BYTE* registro, std::size_t campo) { return LeCampo<char>(registro, campo) == 'S' ? 1 : 0; }

CY Zero() {
  CY zero;
  zero.int64 = 0;
  return zero;
}

}  // namespace

// Only a pointer to the servers is kept here, so they must outlive this object.
CFinanceiro::CFinanceiro(IServidoresFinanceiros& servidores) : m_servidores(&servidores), m_documentos(servidores) {}

CFinanceiro::~CFinanceiro() = default;

// The name is checked before anything changes, so a refused name leaves the earlier company in
// place. Later failures come after the old chart has been dropped.
HRESULT CFinanceiro::Inicializa(const std::string& empresa, WORD usuario, LONG sessao) {
  // A cut name would name another company.
  if (empresa.size() > kTamanhoNomeEmpresa) return E_INVALIDARG;
  m_documentos.Inicializa(empresa, usuario, sessao);

  m_pPlano.reset();
  // LeConta answers from this cache before it looks at the chart, so records left from the
  // previous company would otherwise be used for the new one.
  m_mapContas.clear();
  const HRESULT hr = m_servidores->CriaPlanoContas(&m_pPlano);
  // A success that delivers no server is also an error. The pointer is cleared in either case, and
  // LeConta then reports E_POINTER for accounts it has not cached.
  if (hr != S_OK || !m_pPlano) {
    m_pPlano.reset();
    return hr != S_OK ? hr : E_POINTER;
  }
  // The block starts zeroed because memcpy brings no terminator with the name.
  BYTE bloco[kTamanhoInicializacaoPlano] = {};
  std::memcpy(bloco, empresa.data(), empresa.size());
  EscreveCampo(bloco, kBlocoUsuario, usuario);
  EscreveCampo(bloco, kBlocoSessao, sessao);
  bloco[kBlocoModo] = 'C';
  return m_pPlano->Inicializa(bloco);
}

// The entries and their index must be cleared together, since the index holds positions in the
// vector. The chart cache stays, because its records belong to the company and not to one load.
void CFinanceiro::IniciaCarga(BYTE gerencial) {
  m_cGerencial = gerencial;
  m_cursor = 0;
  m_lancamentos.clear();
  m_indice.clear();
  m_mapTotaisTitulos.clear();
}

HRESULT CFinanceiro::LeConta(DWORD conta, RegistroConta& registro) {
  const auto it = m_mapContas.find(conta);
  if (it != m_mapContas.end()) {
    registro = it->second;
    return S_OK;
  }
  // On failure the caller gets a zeroed record, which has 'S' on neither side. AcumulaLancamento
  // relies on this when it ignores the result.
  registro = RegistroConta{};
  if (!m_pPlano) return E_POINTER;
  // Reading into a separate record keeps a failed read from passing partly written bytes to the
  // caller.
  RegistroConta lido{};
  const HRESULT hr = m_pPlano->LeConta(conta, lido.data());
  if (hr != S_OK) return hr;  // read again next time
  m_mapContas.emplace(conta, lido);
  registro = lido;
  return S_OK;
}

// Adds an amount to the entry with the same key, or opens one. The key has the month but not the
// day, so 100.00 on the 3rd and 50.00 on the 20th of one month give a single entry of 150.00 dated
// the 3rd, the day of whichever came first.
HRESULT CFinanceiro::AcumulaLancamento(CRecPagTes::REG_CONTA conta, REG_CONTA_GERENCIAL gerencial, WORD dia,
                                       BYTE marca) {
  const WORD mesAno = DMAcomoMA(dia);
  const DWORD iConta = conta.iConta;
  const DWORD iContaGerencial = m_cGerencial ? gerencial.iContaGerencial : 0;
  const WORD iFilial = conta.iFilial;
  // With management splits their amounts replace that of the accounting split: 100.00 divided into
  // 60.00 and 40.00 over two management accounts becomes two entries, of 60.00 and 40.00.
  const CY valor = m_cGerencial ? CY(gerencial.vValor) : CY(conta.vValor);
  const ChaveCompostaTitulo chave{iConta, iContaGerencial, iFilial, mesAno, marca};

  const auto it = m_indice.find(chave);
  if (it != m_indice.end()) {
    REGLANFIN& lancamento = m_lancamentos[it->second];
    lancamento.contabil.vValor = CY(lancamento.contabil.vValor) + valor;
    if (m_cGerencial) lancamento.gerencial.vValor = CY(lancamento.gerencial.vValor) + valor;
    return S_OK;
  }

  RegistroConta registro;
  LeConta(iConta, registro);  // an account the chart cannot read goes to neither side
  REGLANFIN lancamento{};
  // Credit is tested first and wins when the record marks both sides.
  if (registro[kContaLadoCredito] == 'S') {
    lancamento.contabil.iContaCredito = iConta;
  } else if (registro[kContaLadoDebito] == 'S') {
    lancamento.contabil.iContaDebito = iConta;
  }
  WORD diaDoMes = 0;
  DMAcomoDiaMesAno(dia, &diaDoMes, nullptr, nullptr);
  // Numbers start at 1 and equal the position plus one. BuscaLancamento and BuscaRateioGerencial
  // undo this by subtracting one, so entries must not be removed or reordered after they are
  // added.
  const DWORD numero = static_cast<DWORD>(m_lancamentos.size() + 1);
  lancamento.contabil.cDia = static_cast<BYTE>(diaDoMes);
  lancamento.contabil.iFilial = static_cast<SHORT>(iFilial);
  lancamento.contabil.iPrimeiroRateio = numero;
  lancamento.contabil.vValor = valor;
  lancamento.contabil.iMarcaFinanceiro = marca;
  lancamento.iMesAno = mesAno;
  if (m_cGerencial) {
    lancamento.gerencial.vValor = valor;
    lancamento.gerencial.iLancamento = numero;
    lancamento.gerencial.iContaGerencial = iContaGerencial;
    lancamento.gerencial.iContaContabil = iConta;
  }
  m_lancamentos.push_back(lancamento);
  // The index stores a position and not a pointer, because push_back may move the entries.
  m_indice.emplace(chave, m_lancamentos.size() - 1);
  return S_OK;
}

// Sends one accounting split on, either whole or once per management split. The callable turns an
// index into a management record and is used only when m_cGerencial is set; in that case a split
// with no management splits adds nothing.
template <class Gerenciais>
HRESULT CFinanceiro::AcumulaRateio(CRecPagTes::REG_CONTA conta, WORD gerenciais, const Gerenciais& gerencial,
                                   WORD dia, BYTE marca) {
  if (!m_cGerencial) return AcumulaLancamento(conta, REG_CONTA_GERENCIAL{}, dia, marca);
  for (WORD u = 0; u < gerenciais; ++u) {
    const HRESULT hr = AcumulaLancamento(conta, gerencial(u), dia, marca);
    if (hr != S_OK) return hr;
  }
  return S_OK;
}

// campoData is the offset of the date that decides the month of the entries, which differs between
// receivables and payables. Errors end the loops through hr instead of returning, so that
// RemoveTitulos still runs.
HRESULT CFinanceiro::CarregaTitulos(const CRecPagTes::PEDIDO_TITULOS& pedido, std::size_t campoData) {
  m_documentos.SetTitulos(pedido);
  HRESULT hr = S_OK;
  BYTE titulo[kTamanhoTitulo];
  for (LONG t = 0; hr == S_OK && t < m_documentos.GetQuantidadeTitulos(); ++t) {
    m_documentos.GetTitulo(titulo, t);
    const WORD dia = LeCampo<WORD>(titulo, campoData);
    const BYTE marca = Marcado(titulo, kTituloFinanceiro);
    const WORD rateios = m_documentos.GetQuantidadeContabeisTitulo(t);
    for (WORD g = 0; hr == S_OK && g < rateios; ++g) {
      CRecPagTes::REG_CONTA conta;
      m_documentos.GetContabilTitulo(&conta, t, g);
      hr = AcumulaRateio(
          conta, m_cGerencial ? m_documentos.GetQuantidadeGerenciaisTitulo(t, g) : 0,
          [&](WORD u) {
            REG_CONTA_GERENCIAL gerencial;
            m_documentos.GetGerencialTitulo(&gerencial, t, g, u);
            return gerencial;
          },
          dia, marca);
    }
  }
  m_documentos.RemoveTitulos();
  return hr;
}

HRESULT CFinanceiro::CarregaLancamentos(WORD diaInicial, WORD diaFinal, bool inverteLados) {
  CRecPagTes::PEDIDO_LANCAMENTOS pedido;
  // The days are widened to LONG for the treasury filter, whereas the title filter is given them
  // as WORD.
  EscreveCampo(pedido.filtro, kFiltroTesourariaDiaInicial, static_cast<LONG>(diaInicial));
  EscreveCampo(pedido.filtro, kFiltroTesourariaDiaFinal, static_cast<LONG>(diaFinal));
  m_documentos.SetLancamentos(pedido);

  HRESULT hr = S_OK;
  BYTE lancamento[kTamanhoLancamentoTesouraria];
  for (LONG e = 0; hr == S_OK && e < m_documentos.GetQuantidadeLancamentos(); ++e) {
    m_documentos.GetLancamento(lancamento, e);
    const BYTE situacao = lancamento[kLancamentoSituacao];
    // The entry is skipped without touching hr, so the loop goes on to the next one.
    if (situacao == 2 || situacao == 3) continue;
    const WORD dia = LeCampo<WORD>(lancamento, kLancamentoDia);
    const BYTE marca = Marcado(lancamento, kLancamentoFinanceiro);
    const bool primeiroLado = LeCampo<DWORD>(lancamento, kLancamentoPrimeiroLado) != 0;
    const bool segundoLado = LeCampo<DWORD>(lancamento, kLancamentoSegundoLado) != 0;
    const WORD rateios = m_documentos.GetQuantidadeContabeisLancamento(e);
    for (WORD g = 0; hr == S_OK && g < rateios; ++g) {
      CRecPagTes::REG_CONTA conta;
      m_documentos.GetContabilLancamento(&conta, e, g);
      bool inverte = false;
      if (inverteLados) {
        RegistroConta registro;
        hr = LeConta(conta.iConta, registro);
        // The sign depends on the chart record, so here an unreadable account ends the load, while
        // AcumulaLancamento lets it pass. The break leaves hr set, which also stops the outer
        // loop.
        if (hr != S_OK) break;
        // With only the first side filled, 80.00 on a debit account enters as -80.00 and on a
        // credit account stays 80.00; the second side works the other way round. When both are
        // filled, either mark inverts.
        inverte = (primeiroLado && registro[kContaLadoDebito] == 'S') ||
                  (segundoLado && registro[kContaLadoCredito] == 'S');
      }
      if (inverte) conta.vValor = -CY(conta.vValor);
      hr = AcumulaRateio(
          conta, m_cGerencial ? m_documentos.GetQuantidadeGerenciaisLancamento(e, g) : 0,
          [&](WORD u) {
            REG_CONTA_GERENCIAL gerencial;
            m_documentos.GetGerencialLancamento(&gerencial, e, g, u);
            // The management amount needs the same sign change, because with management splits it
            // is the one AcumulaLancamento adds.
            if (inverte) gerencial.vValor = -CY(gerencial.vValor);
            return gerencial;
          },
          dia, marca);
    }
  }
  m_documentos.RemoveLancamentos();
  return hr;
}

// Gathers receivables, payables and treasury entries in that order, which also fixes the
// numbering. The first error skips the sources that remain.
HRESULT CFinanceiro::CarregaCompetencia(WORD mesInicial, WORD mesFinal, BYTE gerencial) {
  IniciaCarga(gerencial);
  const WORD diaInicial = PrimeiroDia(mesInicial);
  const WORD diaFinal = UltimoDia(mesFinal);

  // Receivables give their period in the fields of the request and use no selection letter;
  // payables below give theirs inside the filter, with the letter 'S'.
  CRecPagTes::PEDIDO_TITULOS receber;
  receber.tipo = "R";
  receber.iDiaInicial = diaInicial;
  receber.iDiaFinal = diaFinal;
  HRESULT hr = CarregaTitulos(receber, kTituloDia);
  if (hr != S_OK) return hr;

  CRecPagTes::PEDIDO_TITULOS pagar;
  pagar.tipo = "P";
  EscreveCampo(pagar.filtro, kFiltroDiaInicial, diaInicial);
  EscreveCampo(pagar.filtro, kFiltroDiaFinal, diaFinal);
  pagar.filtro[kFiltroSelecao] = 'S';
  // Payables fall in the month of their kTituloCompetencia date, receivables in that of
  // kTituloDia.
  hr = CarregaTitulos(pagar, kTituloCompetencia);
  if (hr != S_OK) return hr;

  return CarregaLancamentos(diaInicial, diaFinal, false);
}

HRESULT CFinanceiro::CarregaCaixa(WORD mesInicial, WORD mesFinal, BYTE gerencial) {
  IniciaCarga(gerencial);
  const WORD diaInicial = PrimeiroDia(mesInicial);
  const WORD diaFinal = UltimoDia(mesFinal);

  CRecPagTes::PEDIDO_TITULOS pedido;
  pedido.filtro[kFiltroSelecao] = 'B';
  EscreveCampo(pedido.filtro, kFiltroDiaInicial, diaInicial);
  EscreveCampo(pedido.filtro, kFiltroDiaFinal, diaFinal);
  // Runs before the settlements, so the zero entries of the open titles take the first numbers.
  // The request is passed by value, which keeps the letter 'B' for the load that follows.
  TotalizaTitulos(pedido);
  HRESULT hr = CarregaBaixas(pedido, diaInicial, diaFinal);
  if (hr != S_OK) return hr;

  // Only the cash load asks for amounts to be inverted according to the side of the account.
  return CarregaLancamentos(diaInicial, diaFinal, true);
}

HRESULT CFinanceiro::CarregaBaixas(const CRecPagTes::PEDIDO_TITULOS& pedido, WORD diaInicial, WORD diaFinal) {
  m_documentos.SetTitulos(pedido);
  HRESULT hr = S_OK;
  BYTE titulo[kTamanhoTitulo];
  BYTE baixa[kTamanhoBaixa];
  for (LONG t = 0; hr == S_OK && t < m_documentos.GetQuantidadeTitulos(); ++t) {
    m_documentos.GetTitulo(titulo, t);
    const CY total = LeCampo<CY>(titulo, kTituloValor);
    const bool pagar = LeCampo<char>(titulo, kTituloTipo) == 'P';
    const BYTE marca = Marcado(titulo, kTituloFinanceiro);
    const WORD baixas = m_documentos.GetQuantidadeBaixas(t);
    for (WORD d = 0; hr == S_OK && d < baixas; ++d) {
      m_documentos.GetBaixa(baixa, t, d);
      CY liquidado = LeCampo<CY>(baixa, kBaixaValor);
      // For payables the four extras come off first: 110.00 with extras of 4.00, 3.00, 2.00 and
      // 1.00 leaves 100.00 to share among the title's splits.
      if (pagar) {
        for (std::size_t campo : kBaixaAcrescimos) liquidado = liquidado - LeCampo<CY>(baixa, campo);
      }
      const WORD dia = LeCampo<WORD>(baixa, kBaixaDia);
      // A title may bring settlements from other months, so each one is tested against the period,
      // with both end days included.
      if (dia < diaInicial || dia > diaFinal) continue;

      // The title's splits, in proportion to what this settlement settled.
      const WORD rateios = m_documentos.GetQuantidadeContabeisTitulo(t);
      for (WORD g = 0; hr == S_OK && g < rateios; ++g) {
        CRecPagTes::REG_CONTA conta;
        m_documentos.GetContabilTitulo(&conta, t, g);
        // Kept because conta.vValor is overwritten below, while the management shares still need
        // the original amount as their divisor.
        const CY proprio = conta.vValor;
        // On a title of 1000.00, a settlement of 500.00 gives a split of 300.00 the amount 500 x
        // 300 / 1000 = 150.00.
        const CY novo = Proporcao(liquidado, proprio, total);
        conta.vValor = novo;
        hr = AcumulaRateio(
            conta, m_cGerencial ? m_documentos.GetQuantidadeGerenciaisTitulo(t, g) : 0,
            [&](WORD u) {
              REG_CONTA_GERENCIAL gerencial;
              m_documentos.GetGerencialTitulo(&gerencial, t, g, u);
              // Continues from the rounded share: with 150.00 of a 300.00 split, a management
              // amount of 120.00 becomes 150 x 120 / 300 = 60.00.
              gerencial.vValor = Proporcao(novo, gerencial.vValor, proprio);
              return gerencial;
            },
            dia, marca);
      }

      // The settlement's own splits, as they are.
      const WORD proprios = m_documentos.GetQuantidadeContabeisBaixa(t, d);
      for (WORD g = 0; hr == S_OK && g < proprios; ++g) {
        CRecPagTes::REG_CONTA conta;
        m_documentos.GetContabilBaixa(&conta, t, d, g);
        hr = AcumulaRateio(
            conta, m_cGerencial ? m_documentos.GetQuantidadeGerenciaisBaixa(t, d, g) : 0,
            [&](WORD u) {
              REG_CONTA_GERENCIAL gerencial;
              m_documentos.GetGerencialBaixa(&gerencial, t, d, g, u);
              return gerencial;
            },
            dia, marca);
      }
    }
  }
  m_documentos.RemoveTitulos();
  return hr;
}

// Adds up the open part of the titles per key in m_mapTotaisTitulos and opens matching entries
// with zero amounts. It changes its own copy of the request, so the caller's filter stays intact.
void CFinanceiro::TotalizaTitulos(CRecPagTes::PEDIDO_TITULOS pedido) {
  pedido.filtro[kFiltroSelecao] = 'V';
  pedido.filtro[kFiltroSoTotais] = 'S';
  m_documentos.SetTitulos(pedido);
  BYTE titulo[kTamanhoTitulo];
  for (LONG t = 0; t < m_documentos.GetQuantidadeTitulos(); ++t) {
    m_documentos.GetTitulo(titulo, t);
    const CY total = LeCampo<CY>(titulo, kTituloValor);
    // A title of 1000.00 with 400.00 settled has 600.00 open, of which a split of 300.00 receives
    // 600 x 300 / 1000 = 180.00.
    const CY aberto = total - LeCampo<CY>(titulo, kTituloBaixado);
    // The month is that of the due date, both for the totals and for the zero entries.
    const WORD dia = LeCampo<WORD>(titulo, kTituloVencimento);
    const WORD mesAno = DMAcomoMA(dia);
    const BYTE marca = Marcado(titulo, kTituloFinanceiro);
    const WORD rateios = m_documentos.GetQuantidadeContabeisTitulo(t);
    for (WORD g = 0; g < rateios; ++g) {
      CRecPagTes::REG_CONTA conta;
      m_documentos.GetContabilTitulo(&conta, t, g);
      auto soma = [&](DWORD contaGerencial, CY valor) {
        // try_emplace inserts zero for a new key and otherwise returns the sum already there, so
        // splits sharing a key add up.
        CY& acumulado = m_mapTotaisTitulos.try_emplace({conta.iConta, contaGerencial, conta.iFilial, mesAno, marca}, Zero())
                            .first->second;
        acumulado = acumulado + Proporcao(aberto, valor, total);
      };
      // The entries get the account, branch and month with nothing on them.
      CRecPagTes::REG_CONTA vazia = conta;
      vazia.vValor = Zero();
      if (!m_cGerencial) {
        soma(0, conta.vValor);
        // The entry is filed under mark 0 whatever the title's mark, while the total above keeps
        // the real one. A settlement of a marked title therefore goes to a separate entry.
        AcumulaLancamento(vazia, REG_CONTA_GERENCIAL{}, dia, 0);
        continue;
      }
      const WORD gerenciais = m_documentos.GetQuantidadeGerenciaisTitulo(t, g);
      for (WORD u = 0; u < gerenciais; ++u) {
        REG_CONTA_GERENCIAL gerencial;
        m_documentos.GetGerencialTitulo(&gerencial, t, g, u);
        soma(gerencial.iContaGerencial, gerencial.vValor);
        // Cleared only after soma has used it. Zeroing the accounting amount alone would not do,
        // since with management splits AcumulaLancamento takes the amount from this record.
        gerencial.vValor = Zero();
        AcumulaLancamento(vazia, gerencial, dia, 0);
      }
    }
  }
  m_documentos.RemoveTitulos();
}

// Walks the entries in the order they were added. At the end, or at once when there are none, it
// returns -1, leaves the outputs alone and rewinds, so the following call starts again from the
// first entry.
HRESULT CFinanceiro::BuscaProximoLancamento(REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) {
  if (m_cursor < 0 || static_cast<std::size_t>(m_cursor) >= m_lancamentos.size()) {
    m_cursor = 0;
    return -1;
  }
  const REGLANFIN& atual = m_lancamentos[static_cast<std::size_t>(m_cursor++)];
  *lancamento = atual.contabil;
  *mesAno = atual.iMesAno;
  return S_OK;
}

// n is the number stored in iPrimeiroRateio, counted from 1. After a load without management
// splits the record found is an unfilled one, still with S_OK.
HRESULT CFinanceiro::BuscaRateioGerencial(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) const {
  if (n < 1 || static_cast<std::size_t>(n) > m_lancamentos.size()) return -1;
  *rateio = m_lancamentos[static_cast<std::size_t>(n - 1)].gerencial;
  return S_OK;
}

// Reads by the same number without moving the cursor of BuscaProximoLancamento, so it can be used
// in the middle of a walk. A number out of range returns -1 and writes nothing.
HRESULT CFinanceiro::BuscaLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) const {
  if (n < 1 || static_cast<std::size_t>(n) > m_lancamentos.size()) return -1;
  const REGLANFIN& escolhido = m_lancamentos[static_cast<std::size_t>(n - 1)];
  *lancamento = escolhido.contabil;
  *mesAno = escolhido.iMesAno;
  return S_OK;
}
