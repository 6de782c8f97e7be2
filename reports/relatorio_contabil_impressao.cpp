// The print walk of a filter account of the accounting report: the accounts in
// index order turned into month lines, level totals, branch-relation lines and
// blank lines; on the way the result totals of the horizontal layout.
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/money/cy_operacoes.h"
#include "reports/relatorio_contabil.h"

namespace {

constexpr std::size_t kClassificacaoCompactada = sizeof(_REGCON_INDEXPS::ClassificacaoCompactada);
constexpr const char* kRecuo = "   ";
constexpr const char* kTotal = "** total de ";

CY Zero() { return CYdeInt64(0); }

// An amount of a line: two decimals, cut.
CVQCurrencyEx DuasDecimais(CY valor) {
  CVQCurrencyEx v;
  // Set before the amount is assigned, so that the assignment already works at two decimals.
  v.SetDuasDecimais();
  v = valor;
  return v;
}

// x * 100 / y at two decimals, cut.
CY PercentualDaLinha(CY x, CY y) {
  CVQCurrencyEx p = DuasDecimais(x);
  // The product by 100 is exact in 64 bits whenever it fits (as the platform's
  // exact product gives it); only the quotient needs the platform's decimals.
  CY cem;
  // A CY is an integer counting ten-thousandths, so the product overflows from about 9.2 trillion
  // upwards. For x = 25 and y = 200 it gives 2500, and the quotient is 12.50. The callers make
  // sure that y is not zero.
  if (__builtin_mul_overflow(static_cast<CY>(p).int64, LONGLONG{100}, &cem.int64)) {
    p *= 100.0;
  } else {
    p = cem;
  }
  p /= y;
  return p;
}

int Pontos(const char* texto, std::size_t maximo) {
  return static_cast<int>(std::count(texto, texto + strnlen(texto, maximo), '.'));
}

template <std::size_t N>
void PoeTexto(char (&campo)[N], const std::string& texto) {
  std::memset(campo, 0, N);
  // Text longer than the field is cut, and the last byte stays zero.
  std::memcpy(campo, texto.data(), std::min(texto.size(), N - 1));
}

template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  return std::string(campo, strnlen(campo, N));
}

// Three blanks a time; a count of zero or less gives an empty text.
std::string Recuo(int vezes) {
  std::string r;
  for (int i = 0; i < vezes; ++i) r += kRecuo;
  return r;
}

}  // namespace

// Takes the accounts in index order. Each one first has its series finished in place and, where
// due, is added to the result totals; only then is it decided whether it prints. A printing
// account gets its record and indented name, closes the pending titles it leaves behind, and
// becomes either a pending total or a run of month lines, followed by its branch lines.
// FechaValores must have run before, because titles are expected to hold their sums.
HRESULT CRelatorioContabil::ImprimeContas() {
  std::vector<SALDOS_ACOMPANHAMENTO>& saldos = r_.m_arraySaldos;
  const std::vector<_REGCON_INDEXPS>& indice = r_.m_pIndice;
  // The smaller of the two counts, so that neither vector is read past its end.
  const std::size_t n = std::min(indice.empty() ? 0 : indice.size() - 1, saldos.size());
  LINHA_RELATORIO& linha = r_.m_Linha;
  const bool planoAlternativo = r_.m_cPlanoAlternativo != 0;
  const bool vinculadas = r_.m_bListarContasVinculadas != 0;
  const bool totaliza = filtro_.TipoTotalizacao == 1;
  const bool somenteOrcadas = filtro_.bListarSomenteOrcadas != 0;
  const bool considerarPrevisto = r_.m_bConsiderarPrevisto == 1;
  const bool abertos = r_.m_bConsiderarAbertos != 0;
  const bool horizontal = r_.m_bHorizontal != 0;
  // Months are numbered consecutively, so differences are column offsets: with the report starting
  // at month 300 and the budget window running from 303 to 305, inicio is 3 and janela is 2, which
  // are columns 3 to 5.
  const int inicio = static_cast<int>(filtro_.iMesAnoPeridoOrcadoInicial) - filtro_.iMesAnoInicial;
  const int janela = static_cast<int>(filtro_.iMesAnoPeridoOrcadoFinal) - filtro_.iMesAnoPeridoOrcadoInicial;
  const int limite = static_cast<int>(filtro_.iMesAnoPeridoOrcadoFinal) - filtro_.iMesAnoInicial;
  r_.m_bListarTotalPeriodo = filtro_.bListarTotalPeriodo == 1 ? 1 : 0;
  const bool totalPeriodo = r_.m_bListarTotalPeriodo != 0;

  int nivelRaiz = 1;
  int ultimoNivel = 0;
  int grupoAtual = 0;
  int grupoAnterior = 0;
  std::size_t ultimaLinhaPlano = 0;
  pendentes_.clear();

  for (std::size_t i = 0; i < n; ++i) {
    SALDOS_ACOMPANHAMENTO& s = saldos[i];
    if (totalPeriodo) {
      // The whole period is gathered into column 0, which is then the only one printed.
      for (int p = 1; p < kMesesRelatorio; ++p) {
        s.Realizado[0] += static_cast<CY>(s.Realizado[p]);
        s.Orcado[0] += static_cast<CY>(s.Orcado[p]);
      }
    }
    char classificacao[2 * kClassificacaoCompactada + 1] = {};
    CBaseRelatorios::DescompactaClassificacao(classificacao, indice[i].ClassificacaoCompactada,
                                              static_cast<SHORT>(kClassificacaoCompactada));
    const char grupo = classificacao[0];
    // When the level drops, the totals to be closed belong to the accounts before this one, so
    // their group is remembered to give them their sign.
    grupoAnterior = grupoAtual;
    grupoAtual = grupo - '0';
    const bool saldo = r_.TipoGrupo(grupo) == 'S';
    const bool credito = r_.NaturezaGrupo(grupo) == 'C';
    // Balance groups show a running balance instead of movements: an opening balance of 100 with
    // movements 10, -5 and 0 becomes 110, 105 and 105.
    if (saldo) {
      s.Realizado[0] += static_cast<CY>(s.SaldoAnterior);
      for (int p = 1; p < kMesesRelatorio; ++p) s.Realizado[p] += static_cast<CY>(s.Realizado[p - 1]);
    }
    const int nivel = 1 + Pontos(classificacao, sizeof classificacao);
    // The first entry sets the root level, as a filter account may start deep in the chart.
    if (i == 0) nivelRaiz = nivel;

    // Roots already contain everything below them, so adding their descendants too would count
    // values twice. Plan accounts that were not rolled up have no such sums, and there every
    // account is added.
    if (nivel == nivelRaiz || (planoAlternativo && r_.m_bSoSinteticas == 0)) {
      for (int p = 0; p < kMesesRelatorio; ++p) {
        const USHORT posicao = static_cast<USHORT>(p);
        const BYTE g = static_cast<BYTE>(grupo);
        if (!somenteOrcadas || s.Orcado[p].GetInt64() != 0) {
          const CY r = s.Realizado[p];
          // The fourth argument tells the series apart: 1 for Realizado, 2 for RealizadoPrevisto,
          // 3 for Previsto and 4 for EmAberto.
          r_.AdicionaTotalContasResultado(g, posicao, credito ? -r : r, 1, 0);
        }
        const CY rp = s.RealizadoPrevisto[p];
        r_.AdicionaTotalContasResultado(g, posicao, credito ? -rp : rp, 2, 0);
        if (abertos) {
          r_.AdicionaTotalContasResultado(g, posicao, s.Previsto[p], 3, 0);
          r_.AdicionaTotalContasResultado(g, posicao, s.EmAberto[p], 4, 0);
        }
      }
    }

    // Values in the budget window, or, when the model shows the accumulated
    // realised, anywhere.
    bool temValores = false;
    // Starts at column 0 at the earliest, since the window may begin before the report does.
    for (int p = std::max(0, inicio); p < std::min<int>(filtro_.QtdMeses, kMesesRelatorio) && !temValores; ++p)
      temValores = s.Realizado[p].GetInt64() != 0 || s.RealizadoPrevisto[p].GetInt64() != 0 || s.Orcado[p].GetInt64() != 0;
    if (!temValores && campo302_) {
      for (int p = 0; p < kMesesRelatorio && !temValores; ++p) temValores = s.Realizado[p].GetInt64() != 0;
    }
    if (filtro_.Sintetico != 0 && nivel > filtro_.GrauSintetico) temValores = false;
    // The account leaves only now, after its values have entered the result totals. As it goes no
    // further, it neither closes pending titles nor changes ultimoNivel.
    if (!temValores) continue;

    _RegContaPS registro{};
    const ULONG conta = indice[i].iConta & kMascaraNumeroConta;
    // The record comes from one of three places: the chart, read by position; the linked rows,
    // which stand at the same position as the values; or the plan record kept by the remapping,
    // copied into the shape of a chart record.
    if (!planoAlternativo) {
      const _RegContaPS* lido = nullptr;
      if (HRESULT hr = LeContaDaPosicao(static_cast<LONG>(i), conta, &lido)) return hr;
      registro = *lido;
    } else if (vinculadas) {
      if (static_cast<LONG>(i) < r_.m_arrayContasVinculadas.GetSize()) registro = r_.m_arrayContasVinculadas[static_cast<LONG>(i)];
    } else {
      const auto p = registrosPlano_.find(static_cast<LONG>(conta));
      const tagREG_PLANO_ALT_PS plano = p != registrosPlano_.end() ? p->second : tagREG_PLANO_ALT_PS{};
      registro.iConta = conta;
      registro.iContaPai = plano.iContaPai;
      PoeTexto(registro.szNome, Texto(plano.szNome));
      registro.cTipo = plano.cTipo;
      std::memcpy(registro.szCodigo, plano.szCodigo, std::min(sizeof registro.szCodigo, strnlen(plano.szCodigo, sizeof plano.szCodigo)));
    }

    std::string nome;
    const std::string nomeRegistro = Texto(registro.szNome);
    if (vinculadas && planoAlternativo) {
      // A classification marks an ordinary account; plan rows have none. It is indented below its
      // plan account: under plan classification 2.1 an account 1.1.01 gets 1 + 1 + 2 = 4 steps, or
      // 12 blanks.
      if (registro.szClassificacao[0] != '\0') {
        const auto p = registrosPlano_.find(static_cast<LONG>(r_.m_pIndice[ultimaLinhaPlano].iConta & kMascaraNumeroConta));
        const int pontosPlano = p != registrosPlano_.end() ? Pontos(p->second.szClassificacao, 32) : 0;
        nome = Recuo(pontosPlano + 1 + Pontos(registro.szClassificacao, 32)) + nomeRegistro;
      } else {
        // Remembered so that the linked accounts that follow can be indented below this row.
        ultimaLinhaPlano = i;
        const auto p = registrosPlano_.find(static_cast<LONG>(conta));
        const tagREG_PLANO_ALT_PS plano = p != registrosPlano_.end() ? p->second : tagREG_PLANO_ALT_PS{};
        nome = Recuo(Pontos(plano.szClassificacao, 32)) + Texto(plano.szNome);
      }
    } else {
      nome = Recuo(nivel - 1) + nomeRegistro;
    }
    // A title has no bits set outside the account number.
    const bool titulo = (indice[i].iConta & ~kMascaraNumeroConta) == 0;

    if (totaliza) {
      // A lower level closes the titles it leaves. With titles of levels 1, 2 and 3 pending and
      // the last account at level 4, an account of level 2 prints the totals of 3 and 2, and title
      // 1 stays open.
      while (nivel < ultimoNivel && ultimoNivel != 0 && !pendentes_.empty() && pendentes_.back().iNivel >= nivel) {
        ImprimeTotal(pendentes_.back(), grupoAnterior);
        pendentes_.pop_back();
      }
      ultimoNivel = nivel;
    }
    // When totals are asked for, a title is held back and printed after its accounts instead of
    // before them.
    const bool imprime = !(totaliza && titulo);
    if (!imprime) {
      // The stack grows as deep as the titles go.
      TOTAIS_ACOMPANHAMENTO& total = pendentes_.emplace_back();
      PoeTexto(total.szNome, nome);
      total.iNivel = static_cast<USHORT>(nivel);
      // Copied as it stands, with the running balance applied but not yet turned for credit
      // groups; ImprimeTotal does that.
      std::copy(std::begin(s.Realizado), std::end(s.Realizado), std::begin(total.Realizado));
    }

    linha.LimpaLinha();
    PoeTexto(linha.szClassificacao, classificacao);
    PoeTexto(linha.szNome, nome);
    PoeTexto(linha.szCodigo, Texto(registro.szCodigo));
    linha.iConta = registro.iConta;
    PoeTexto(linha.szTipo, titulo ? "T" : "A");

    bool escreveu = false;
    if (imprime) {
      CVQCurrencyEx orcadoTotal = DuasDecimais(Zero());
      for (const CVQCurrencyEx& v : s.Orcado) orcadoTotal += static_cast<CY>(v);
      // The opening balance goes in here and is taken out again from the balance of each line, so
      // it affects only the base of the percentage.
      orcadoTotal += static_cast<CY>(s.SaldoAnterior);
      const CY saldoAnterior = s.SaldoAnterior;
      linha.iFilial = 0;
      // Balance groups already carry the opening balance in their first month; starting from it
      // again would count it twice.
      CVQCurrencyEx realizadoAcumulado = DuasDecimais(filtro_.SepararTitulo == 1 && !saldo ? saldoAnterior : Zero());
      if (credito) realizadoAcumulado = -static_cast<CY>(realizadoAcumulado);
      CVQCurrencyEx previstoAcumulado = DuasDecimais(Zero());
      CVQCurrencyEx orcadoAcumulado = DuasDecimais(Zero());
      for (int p = 0; p < kMesesRelatorio; ++p) {
        if (planoAlternativo && registro.cTipo == 'T' && registro.iContaPai == 0) {
          tagREG_PLANO_ALT_PS plano{};
          r_.m_PlanoAlternativo.LeConta(static_cast<LONG>(conta), &plano);
          const CY o = s.Orcado[p];
          r_.AdicionaTotalContasResultado(static_cast<BYTE>(plano.szClassificacao[0]), static_cast<USHORT>(p),
                                          o.int64 < 0 ? -o : o, 0, 1);
        }
        if (totalPeriodo && p >= 1) break;
        PoeTexto(linha.szNome, nome);
        linha.iFilial = 0;
        CY r = s.Realizado[p];
        if (credito) {
          r = -r;
          // Turned in the record itself, which works because the loop meets each month once;
          // Realizado is turned only in the local copy.
          s.RealizadoPrevisto[p] = -static_cast<CY>(s.RealizadoPrevisto[p]);
        }
        const CY rp = s.RealizadoPrevisto[p];
        // The columns build up during the loop, so a line printed at month p carries the months
        // from 0 to p.
        linha.vMeses[LINHA_RELATORIO::kRealizadoMes][p] = r;
        linha.vMeses[LINHA_RELATORIO::kPrevistoComoRealizadoMes][p] = rp;
        linha.vMeses[LINHA_RELATORIO::kOrcadoMes][p] = s.Orcado[p];
        if (abertos) {
          linha.vMeses[LINHA_RELATORIO::kPrevistoMes][p] = s.Previsto[p];
          linha.vMeses[LINHA_RELATORIO::kEmAbertoMes][p] = s.EmAberto[p];
        }
        realizadoAcumulado += r;
        previstoAcumulado += rp;
        // Cut to two decimals before it is accumulated, so the accumulated budget is the sum of
        // the amounts as they are shown.
        const CY orcado = DuasDecimais(s.Orcado[p]);
        orcadoAcumulado += orcado;
        linha.iMesAno = static_cast<USHORT>(filtro_.iMesAnoInicial + p);
        linha.vRealizado = r;
        linha.vPrevistoComoRealizado = rp;
        linha.vRealizadoAcumulado = realizadoAcumulado;
        linha.vPrevistoComoRealizadoAcumulado = previstoAcumulado;
        linha.vOrcadoAcumulado = orcadoAcumulado;
        linha.vOrcado = orcado;
        // With a budget of 1000, 300 realised and 200 foreseen, the difference is 500 when the
        // foreseen counts, and 700 when it does not.
        CVQCurrencyEx diferenca = DuasDecimais(orcado - r);
        if (considerarPrevisto) diferenca -= rp;
        linha.vDiferenca = diferenca;
        linha.vPercentual = r.int64 != 0 && orcado.int64 != 0 ? PercentualDaLinha(considerarPrevisto ? r + rp : r, orcado) : Zero();
        CVQCurrencyEx diferencaAcumulada = DuasDecimais(static_cast<CY>(orcadoAcumulado) - static_cast<CY>(realizadoAcumulado));
        if (considerarPrevisto) diferencaAcumulada -= static_cast<CY>(previstoAcumulado);
        linha.vDiferencaAcumulada = diferencaAcumulada;
        CY percentualAcumulado = Zero();
        if (realizadoAcumulado.GetInt64() != 0 && orcadoAcumulado.GetInt64() != 0) {
          const CY base = considerarPrevisto ? static_cast<CY>(realizadoAcumulado) + static_cast<CY>(previstoAcumulado)
                                             : static_cast<CY>(realizadoAcumulado);
          percentualAcumulado = PercentualDaLinha(base, orcadoAcumulado);
          // An accumulated percentage below zero is shown as zero; the monthly one keeps its sign.
          if (percentualAcumulado.int64 <= 0) percentualAcumulado = Zero();
        }
        linha.vPercentualAcumulado = percentualAcumulado;
        // With budgets of 1200, an opening balance of 300 and 500 realised from a zero start,
        // orcadoTotal is 1500 and the balance 1500 - 500 - 300 = 700. Its percentage is taken on
        // the 1500 and cut to 46.66.
        CVQCurrencyEx saldoLinha = DuasDecimais(static_cast<CY>(orcadoTotal) - static_cast<CY>(realizadoAcumulado));
        if (considerarPrevisto) saldoLinha -= static_cast<CY>(previstoAcumulado);
        saldoLinha -= saldoAnterior;
        linha.vSaldo = saldoLinha;
        linha.vPercentualSaldo = orcadoTotal.GetInt64() > 0 && saldoLinha.GetInt64() != 0
                                     ? PercentualDaLinha(saldoLinha, orcadoTotal)
                                     : Zero();

        // Tested only after all the sums, so the accumulated amounts of a printed month include
        // the months before the window.
        bool imprimir = p >= inicio && p <= inicio + janela && p <= inicio + limite;
        // A month without budget is left out, except in the horizontal layout at the last month of
        // the window, whose line still prints when the accumulated budget is not zero.
        if (imprimir && somenteOrcadas)
          imprimir = orcado.int64 != 0 ||
                     (horizontal && linha.iMesAno == filtro_.iMesAnoPeridoOrcadoFinal && orcadoAcumulado.GetInt64() != 0);
        if (imprimir && filtro_.Sintetico != 0)
          imprimir = filtro_.GrauSintetico == 0 || Pontos(classificacao, sizeof classificacao) <= filtro_.GrauSintetico;
        if (imprimir) {
          r_.ImprimeLinha(0);
          escreveu = true;
        }
      }
    }
    if (escreveu) {
      // Clears the line so that the amounts of this account do not appear in the blank line.
      linha.LimpaValores();
      linha.LimpaLinha();
      if (filtro_.bInserirLinhaBrancoEntreContas != 0) r_.ImprimeLinha(0);
    }

    // Does not depend on month lines having been written: the analytic account has only to pass
    // the test for values above.
    if (filtro_.RelacionarFilial != 0 && registro.cTipo == 'A' && !somenteOrcadas) {
      for (const SALDOS_ACOMPANHAMENTO_FILIAL& f : r_.m_arraySaldosFilial) {
        if (f.iConta != conta) continue;
        linha.LimpaValores();
        linha.LimpaLinha();
        // In the horizontal layout the line carries its month, so that its
        // month columns print; in the vertical one it shows its texts.
        linha.iMesAno = horizontal ? filtro_.iMesAnoPeridoOrcadoFinal : 0;
        PoeTexto(linha.szClassificacao, classificacao);
        const auto filial = std::find_if(r_.m_pFiliais.begin(), r_.m_pFiliais.end(),
                                         [&](const FILIAL_RELATORIO& b) { return b.iFilial == f.iFilial; });
        // A branch missing from the list still prints its line, with an empty name.
        const std::string nomeFilial = filial != r_.m_pFiliais.end() ? Texto(filial->szNome) : std::string();
        PoeTexto(linha.szNome, kRecuo + nome + " - " + nomeFilial);
        PoeTexto(linha.szCodigo, Texto(registro.szCodigo));
        for (int p = 0; p < kMesesRelatorio; ++p) {
          const CY v = f.Realizado[p];
          linha.vMeses[LINHA_RELATORIO::kRealizadoMes][p] = credito ? -v : v;
        }
        r_.ImprimeLinha(0);
      }
    }
  }

  if (totaliza) {
    // Titles still open after the last account are closed from the deepest upwards; in a listing
    // of budgeted accounts only, they are dropped without printing.
    while (!pendentes_.empty()) {
      if (!somenteOrcadas) ImprimeTotal(pendentes_.back(), grupoAnterior);
      pendentes_.pop_back();
    }
  }
  return S_OK;
}

// Prints one held-back title as a total line. Only the realised months are filled, and everything
// else is cleared first so that nothing of the account printed before remains.
void CRelatorioContabil::ImprimeTotal(const TOTAIS_ACOMPANHAMENTO& total, int grupoAnterior) {
  LINHA_RELATORIO& linha = r_.m_Linha;
  linha.LimpaValores();
  linha.LimpaLinha();
  linha.iMesAno = r_.m_bHorizontal != 0 ? filtro_.iMesAnoPeridoOrcadoFinal : 0;
  const std::string nome = Texto(total.szNome);
  const std::size_t texto = nome.find_first_not_of(' ');
  // The words go between the indentation and the name, so that the total lines up with its title:
  // six blanks and Caixa become six blanks and ** total de Caixa. A name of blanks only counts as
  // all indentation.
  const std::size_t recuo = texto == std::string::npos ? nome.size() : texto;
  PoeTexto(linha.szNome, nome.substr(0, recuo) + kTotal + nome.substr(recuo));
  // Turns the group number back into its digit, the reverse of the subtraction in ImprimeContas.
  const bool credito = r_.NaturezaGrupo(static_cast<char>('0' + grupoAnterior)) == 'C';
  for (int p = 0; p < kMesesRelatorio; ++p) {
    const CY v = total.Realizado[p];
    linha.vMeses[LINHA_RELATORIO::kRealizadoMes][p] = credito ? -v : v;
  }
  r_.ImprimeLinha(0);
}
