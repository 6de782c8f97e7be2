// The output of a managerial report run: the sorted keys in order, each decided
// for, signed and printed (month lines, or the budgeted-only report's lines of
// twelve months), then the RESULTADO line and the hand-over to the writer.
#include <cstring>
#include <new>
#include <string>

#include "family/report_writer/monta_relatorio.h"
#include "foundation/money/cy_operacoes.h"
#include "foundation/money/vq_currency_ex.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/cliente_especial.h"
#include "reports/gerencial/chave_cruzada.h"
#include "reports/gerencial/rel_orc_ger.h"

namespace {

// Slots the decision whether a key has values looks at.
constexpr int kSlotsComValor = 24;
// Months of the budgeted-only lines.
constexpr int kMesesSoOrcado = 12;
// Levels the filter has level options for.
constexpr int kNiveisComOpcao = 16;

// Zeroes the whole field before copying, so nothing of a longer earlier text remains, and copies
// at most N - 1 bytes, so the field stays terminated. A text that is too long is cut.
template <std::size_t N>
void PoeTexto(char (&campo)[N], const std::string& texto) {
  std::memset(campo, 0, N);
  std::memcpy(campo, texto.data(), std::min(texto.size(), N - 1));
}

// The length is bounded by the field's size, so a field filled to its last byte without a
// terminator reads correctly.
template <std::size_t N>
std::string TextoDe(const char (&campo)[N]) {
  return std::string(campo, strnlen(campo, N));
}

// Negates every slot in place. A second call on the same series would undo the first, so a record
// must pass here once per run.
void Inverte(CY (&serie)[kSlotsGerencial]) {
  for (CY& valor : serie) valor = -valor;
}

}  // namespace

// The inversion must be built before printing, since Imprime walks its sorted keys. The first
// nonzero result ends the run and is returned before the writer generates anything.
LONG CRelOrcGer::GeraRelatorioGerencial() {
  if (LONG r = MontaInversao()) return r;
  try {
    // Printing builds strings as it goes. A failed allocation there becomes a result code like the
    // other failures instead of leaving the method as an exception.
    if (LONG r = Imprime()) return r;
  } catch (const std::bad_alloc&) {
    return kSemMemoria;
  }
  // Still set after printing, the flag means that no line went out, for example because the
  // filters dropped each key.
  if (bPrimeiraLinha) return kNadaAListar;
  return m_pRelatorios->m_pEscritor->GeraRelatorio();
}

// Per key, the inversion is positioned first, then the heading is loaded, then the key is printed.
// ImprimeChave relies on both earlier steps: it reads the current record and key from m_Inversao
// and the account's nature from m_RegConta.
LONG CRelOrcGer::Imprime() {
  m_Linha.Limpa();
  m_bLinhaResultado = false;
  std::string codigoAnterior;
  for (ULONG k = 0; k < m_Inversao.m_iQtdeChaves; ++k) {
    const CHAVE_ORCINV_M& chave = m_Inversao.m_arrayChaves[k];
    // The search index, the record index and the key text move together. Setting only some of them
    // would pair one key's text with another key's amounts.
    m_Inversao.m_iIndiceBusca = k;
    m_Inversao.m_iIndiceAtual = chave.iRegistro;
    m_Inversao.SetChave(chave.szChave);
    bool suprimeZeros = false;
    if (LONG r = k == 0 ? CabecalhoTotalGeral(&suprimeZeros) : CabecalhoChave(&codigoAnterior, &suprimeZeros))
      return r;
    // The budgeted-only lines print this full key, cut at '@'. ImprimeMeses replaces it with the
    // key stripped of its displacements.
    PoeTexto(m_Linha.szClassificacao, chave.szChave);
    ImprimeChave(suprimeZeros);
  }
  ImprimeResultado();
  return 0;
}

// With a single accounting account the name joins both accounts, as "Produtos  x  RESULTADO". When
// the filter has a second account, the managerial name stands alone.
LONG CRelOrcGer::CabecalhoTotalGeral(bool* suprimeZeros) {
  // The grand total sorts first: the filter's accounts name it.
  std::string nome;
  _RegContaPS contabil{};
  // Read even when several accounts are selected and its name goes unused, so a failure here ends
  // the run in either case.
  if (LONG r = m_PlanoContabil.Le(m_arrayContasFiltro[0], &contabil)) return r;
  if (m_arrayContasFiltro[1] == 0) {
    nome = TextoDe(contabil.szNome);
    while (!nome.empty() && nome.back() == ' ') nome.pop_back();
    nome += "  x  ";
  }
  if (LONG r = m_PlanoGerencial.Le(m_iContaGerencial, &m_RegConta)) return r;
  nome += TextoDe(m_RegConta.szNome);
  PoeTexto(m_Linha.szNome, nome);
  // This blank is not handed to codigoAnterior, so the key after the grand total has no code to
  // inherit from it.
  PoeTexto(m_Linha.szCodigo, " ");
  m_Linha.szTipo[0] = m_RegConta.cTipo;
  m_Linha.szTipo[1] = '\0';
  *suprimeZeros = m_RegConta.cSuprimeZero != 0;
  // Overrides what the plan holds, so that for the grand total the turning of signs in
  // ImprimeChave depends on the record's group and m_bTodosCredores alone.
  m_RegConta.cNatureza = 'C';
  return 0;
}

// Indents the name by m_iEndentamento blanks for each '.' of the key: with 2, the key 4.1.01 gets
// four blanks. DescricaoChave has to run first, because the name, type and zero suppression are
// taken from m_RegConta after it.
LONG CRelOrcGer::CabecalhoChave(std::string* codigoAnterior, bool* suprimeZeros) {
  if (int r = DescricaoChave()) return r;
  const int pontos = PontosDaChave(m_Inversao.m_szChave);
  PoeTexto(m_Linha.szNome, std::string(static_cast<std::size_t>(m_iEndentamento) * pontos, ' ') +
                               TextoDe(m_RegConta.szNome));
  m_Linha.szTipo[0] = m_RegConta.cTipo;
  m_Linha.szTipo[1] = '\0';
  // A key whose account names no code takes the code of the key before it.
  if (m_Linha.szCodigo[0] == '\0') PoeTexto(m_Linha.szCodigo, *codigoAnterior);
  *codigoAnterior = TextoDe(m_Linha.szCodigo);
  // Filled in after codigoAnterior was saved, so the next key without a code does not inherit this
  // reduced code.
  if (m_Linha.szCodigo[0] == '\0') PoeTexto(m_Linha.szCodigo, TextoDe(m_RegConta.szCodigoReduzido));
  *suprimeZeros = m_RegConta.cSuprimeZero != 0;
  return 0;
}

// Decides whether the key prints, then turns its signs, then applies the budget filter and hands
// over to one of the two layouts. The signs are turned in the inversion's own record, so a second
// call for the same key would turn them back.
void CRelOrcGer::ImprimeChave(bool suprimeZeros) {
  CMontaRelatorio& w = *m_pRelatorios->m_pEscritor;
  const bool abertos = m_pRelatorios->m_OpcoesGerenciais.m_iConsiderarAbertos != 0;
  REGORCINV_MENSAL& registro = m_Inversao.RegistroAtual();
  VALORES_ORCINV_M& v = registro.Valores;
  const std::string_view chave = m_Inversao.m_szChave;

  // Looks at realised and budgeted amounts alone. An opening balance or a foreseen amount does not
  // make a key count as having values.
  bool temValores = false;
  for (int s = 0; s < kSlotsComValor && !temValores; ++s)
    temValores = v.Realizado[s].int64 != 0 || v.Orcado[s].int64 != 0;
  // The order matters, as later rules override earlier ones. A key with an opening balance of
  // 80.00 and no month amounts passes the first test, yet zero suppression still drops it.
  bool imprime = v.SaldoAnterior.int64 != 0 || temValores;
  if (!m_pFiltro->bSomenteContasComValor) imprime = true;
  if (!temValores && suprimeZeros) imprime = false;
  m_iNivel = PontosDaChave(chave);
  // Keys deeper than the level options have none.
  char opcao = 0;
  bool outroNivel = false;
  if (m_iNivel < kNiveisComOpcao) {
    const auto* nivel = reinterpret_cast<const char*>(m_pFiltro->tab_niveis[m_iNivel]);
    // The level options act on keys whose text differs from the level's row. With the row "1.2"
    // and option 'X', the key 1.1 is dropped.
    outroNivel = std::string_view(nivel, strnlen(nivel, sizeof m_pFiltro->tab_niveis[m_iNivel])) != chave;
    opcao = static_cast<char>(m_pFiltro->tab_opcoes[m_iNivel]);
  }
  if (outroNivel && opcao == 'X') imprime = false;
  // With the mask 1.2.33, the key 4.1 has one '.' and is dropped, while 4.1.01 has two and stays.
  if (m_pFiltro->bSoUltimoNivel && m_iNivel < m_iProfundidadeMascara) imprime = false;
  if (!imprime) return;

  bSaltoPagina = 0;
  if (outroNivel && opcao == 'P') bSaltoPagina = 1;
  if (outroNivel && opcao == 'L') w.AdicionaLinha(" ");
  m_cNatureza = NaturezaGrupo(registro.szClassificacao[0]);
  // A credit group in a report with debit groups shows its accounting lines turned.
  if (!m_bTodosCredores && m_RegConta.cNatureza == 'C' && m_cNatureza == 'C') {
    v.SaldoAnterior = -v.SaldoAnterior;
    Inverte(v.Realizado);
    Inverte(v.Orcado);
    if (abertos) {
      Inverte(v.Previsto);
      Inverte(v.EmAberto);
    }
  }
  // Summed here, after the turning and before ImprimeMeses may fold all months into slot 0.
  // Summing after that folding would count the later months twice.
  CY orcadoPeriodo{};
  for (USHORT s = 0; s < SlotsPeriodo(); ++s) orcadoPeriodo = orcadoPeriodo + v.Orcado[s];
  // The test is on the sum, so months of 100.00 and -100.00 count as no budget.
  if (m_pFiltro->bNaoListarNaoOrcadas == 1 && orcadoPeriodo.int64 == 0) return;
  if (m_bSoOrcado) {
    ImprimeSoOrcado(registro);
  } else {
    ImprimeMeses(registro, orcadoPeriodo);
  }
}

// Writes one line per slot inside the printed period, or a single line when the period's total is
// asked for. Accumulated figures are built afresh for each line.
void CRelOrcGer::ImprimeMeses(REGORCINV_MENSAL& registro, const CY& orcadoPeriodo) {
  const CBaseRelatorios::OPCOES_GERENCIAIS& opcoes = m_pRelatorios->m_OpcoesGerenciais;
  const bool previsto = opcoes.m_iConsiderarPrevisto == 1;
  const bool abertos = opcoes.m_iConsiderarAbertos != 0;
  const bool totalPeriodo = m_pFiltro->bListarTotalPeriodo != 0;
  VALORES_ORCINV_M& v = registro.Valores;
  const USHORT slots = SlotsPeriodo();
  if (totalPeriodo) {
    // One line for the whole period: its first slot holds the sum.
    for (USHORT s = 1; s < slots; ++s) {
      // Slots from 1 on keep their amounts, which slot 0 now includes as well. The month loop must
      // therefore stop after slot 0.
      v.Realizado[0] = v.Realizado[0] + v.Realizado[s];
      v.PrevistoComoRealizado[0] = v.PrevistoComoRealizado[0] + v.PrevistoComoRealizado[s];
      v.Orcado[0] = v.Orcado[0] + v.Orcado[s];
      if (abertos) {
        v.Previsto[0] = v.Previsto[0] + v.Previsto[s];
        v.EmAberto[0] = v.EmAberto[0] + v.EmAberto[s];
      }
    }
  }
  // A key of displacement levels only prints no line; the grand total's key
  // (a blank and the mask, whose letters are no displacements) prints as it is.
  const std::string_view chave = m_Inversao.m_szChave;
  const std::string impressa = chave == m_strTotalGeral ? std::string(chave) : ChaveSemDeslocamentos(chave);
  if (impressa.empty() && TemDeslocamento(chave)) return;
  const bool semSaldoAnterior = TipoGrupo(registro.szClassificacao[0]) == 'S' || opcoes.m_cNaoConsiderarSaldoAnterior;
  const int inicioOrcado = m_iMesInicial > m_iMesOrcInicial ? 0 : m_iMesOrcInicial - m_iMesInicial;
  auto comPrevisto = [previsto](const CY& valor, const CY& previstoComoRealizado) {
    return previsto ? valor + previstoComoRealizado : valor;
  };
  bool primeiraLinha = true;
  LINHA_GERENCIAL& l = m_Linha;
  for (USHORT s = 0; s < slots; ++s) {
    // Month numbers run on without gaps, so adding the slot number also carries over a year's end.
    const USHORT mes = static_cast<USHORT>(m_iMesOrcInicial + s);
    // Months outside the printed period write nothing and leave the area as it is.
    if (mes < m_iMesInicial || mes > m_iMesFinal) {
      if (totalPeriodo) break;
      continue;
    }
    CY* valores[] = {&l.vOrcado, &l.vRealizado, &l.vPrevistoComoRealizado, &l.vDiferenca, &l.vPercentual,
                     &l.vOrcadoAcumulado, &l.vRealizadoAcumulado, &l.vPrevistoComoRealizadoAcumulado,
                     &l.vDiferencaAcumulada, &l.vPercentualAcumulado, &l.vOrcadoMovimento, &l.vRealizadoMovimento,
                     &l.vPrevistoComoRealizadoMovimento, &l.vDiferencaMovimento, &l.vPercentualMovimento, &l.vSaldo,
                     &l.vPercentualSaldo};
    // The accumulated and movement fields are added to below, so each line has to start them from
    // zero.
    for (CY* valor : valores) *valor = CY{};
    l.iMesAno = mes;
    l.vRealizado = v.Realizado[s];
    l.vPrevistoComoRealizado = v.PrevistoComoRealizado[s];
    l.vOrcado = v.Orcado[s];
    l.vDiferenca = l.vOrcado - comPrevisto(l.vRealizado, l.vPrevistoComoRealizado);
    l.vPercentual = Percentagem(comPrevisto(l.vRealizado, l.vPrevistoComoRealizado), l.vOrcado);
    // The opening balance enters the accumulated figure but not the movement: 80.00 before the
    // period and 1,025.00 in January give 1,105.00 accumulated and 1,025.00 movement.
    l.vRealizadoAcumulado = semSaldoAnterior ? CY{} : v.SaldoAnterior;
    for (USHORT j = 0; j <= s; ++j) {
      l.vRealizadoAcumulado = l.vRealizadoAcumulado + v.Realizado[j];
      l.vPrevistoComoRealizadoAcumulado = l.vPrevistoComoRealizadoAcumulado + v.PrevistoComoRealizado[j];
      l.vRealizadoMovimento = l.vRealizadoMovimento + v.Realizado[j];
      l.vPrevistoComoRealizadoMovimento = l.vPrevistoComoRealizadoMovimento + v.PrevistoComoRealizado[j];
    }
    for (int j = inicioOrcado; j <= s && j < kSlotsGerencial; ++j) {
      l.vOrcadoAcumulado = l.vOrcadoAcumulado + v.Orcado[j];
      l.vOrcadoMovimento = l.vOrcadoMovimento + v.Orcado[j];
    }
    l.vDiferencaAcumulada = l.vOrcadoAcumulado - comPrevisto(l.vRealizadoAcumulado, l.vPrevistoComoRealizadoAcumulado);
    l.vDiferencaMovimento = l.vOrcadoMovimento - comPrevisto(l.vRealizadoMovimento, l.vPrevistoComoRealizadoMovimento);
    // Both budget sums come from the same slots, so this one test covers both divisors. When they
    // are zero, the percentages keep the zero set above.
    if (l.vOrcadoAcumulado.int64 != 0) {
      l.vPercentualAcumulado =
          Percentagem(comPrevisto(l.vRealizadoAcumulado, l.vPrevistoComoRealizadoAcumulado), l.vOrcadoAcumulado);
      l.vPercentualMovimento =
          Percentagem(comPrevisto(l.vRealizadoMovimento, l.vPrevistoComoRealizadoMovimento), l.vOrcadoMovimento);
    }
    // Measured against the budget of the whole period, not the budget up to this month: 3,000.00
    // less 1,105.00 leaves 1,895.00, or 63.17 percent.
    l.vSaldo = orcadoPeriodo - comPrevisto(l.vRealizadoAcumulado, l.vPrevistoComoRealizadoAcumulado);
    l.vPercentualSaldo = Percentagem(l.vSaldo, orcadoPeriodo);
    // The name, code, type and key text stand on the key's first line only.
    if (primeiraLinha) PoeTexto(l.szClassificacao, impressa);
    primeiraLinha = false;
    ImprimeLinhaGerencial(kLinhaMensal);
    l.Limpa();
    if (totalPeriodo) break;
  }
}

// Lays the slots out as columns of one line, at most the first twelve. Format 1 writes the budget
// line, format 3 a block per key, and other formats write nothing for the key.
void CRelOrcGer::ImprimeSoOrcado(const REGORCINV_MENSAL& registro) {
  const CBaseRelatorios::OPCOES_GERENCIAIS& opcoes = m_pRelatorios->m_OpcoesGerenciais;
  const VALORES_ORCINV_M& v = registro.Valores;
  const bool cliente = cliente_especial::ComecaCom(opcoes.m_strEmpresa, cliente_especial::kPrevidenciaQorva);
  // Budgeted, realised, foreseen and difference: two decimals, rounded half away from zero.
  CVQCurrencyEx orcado[kMesesSoOrcado], realizado[kMesesSoOrcado], previsto[kMesesSoOrcado],
      diferenca[kMesesSoOrcado];
  for (CVQCurrencyEx* serie : {orcado, realizado, previsto, diferenca})
    for (int k = 0; k < kMesesSoOrcado; ++k) serie[k].SetPrecisao(true, true);
  LINHA_GERENCIAL& l = m_Linha;
  for (CY& valor : l.vValorMes) valor = CY{};
  l.iMesAno = m_iMesOrcInicial;
  const int meses = std::min<int>(SlotsPeriodo(), kMesesSoOrcado);
  for (int s = 0; s < meses; ++s) {
    orcado[s] = v.Orcado[s];
    realizado[s] = v.Realizado[s];
    previsto[s] = v.PrevistoComoRealizado[s];
    // A budget of 1,000.00 against 1,025.00 realised gives -25.00. The foreseen amount is also
    // taken off when that option is 1, and the customer's sign change comes last, over the
    // complete difference.
    diferenca[s] = CY(orcado[s]) - CY(realizado[s]);
    if (opcoes.m_iConsiderarPrevisto == 1) diferenca[s] -= CY(previsto[s]);
    if (cliente) diferenca[s] *= -1.0;
  }
  // Cuts the key at its first '@'. One in first position is left, as cutting there would empty the
  // text.
  if (char* arroba = std::strchr(l.szClassificacao, '@'); arroba && arroba != l.szClassificacao) *arroba = '\0';
  auto poeMeses = [&l](const CVQCurrencyEx* serie) {
    for (int k = 0; k < kMesesSoOrcado; ++k) l.vValorMes[k] = serie[k];
  };
  switch (m_pFiltro->iFormato) {
    case 1:
      poeMeses(orcado);
      ImprimeLinhaGerencial(kLinhaDozeMeses);
      break;
    case 3: {
      ImprimeLinhaGerencial(kLinhaChave);
      // Copied before the loop clears the line area. Its leading blanks indent the series titles,
      // so they align under the key's name.
      const std::string nome = TextoDe(l.szNome);
      const std::string recuo = nome.substr(0, nome.find_first_not_of(' ') == std::string::npos
                                                    ? nome.size()
                                                    : nome.find_first_not_of(' '));
      static const std::string kOrcado = vq::platform::Cp1252FromUtf8("Orçado");
      static const std::string kDiferenca = vq::platform::Cp1252FromUtf8("Diferença");
      // The titles with accents need conversion to the single-byte code page. The other two are
      // plain ASCII and are chosen below by comparing the array pointer.
      const std::pair<const std::string*, const CVQCurrencyEx*> series[] = {
          {&kOrcado, orcado}, {nullptr, realizado}, {nullptr, previsto}, {&kDiferenca, diferenca}};
      for (const auto& [titulo, serie] : series) {
        if (serie == previsto && opcoes.m_cTipoOrcamento != 2) continue;
        l.Limpa();
        l.iMesAno = m_iMesOrcInicial;
        PoeTexto(l.szNome, recuo + (titulo ? *titulo : serie == realizado ? "Realizado" : "Previsto"));
        poeMeses(serie);
        ImprimeLinhaGerencial(kLinhaDozeMeses);
      }
      m_pRelatorios->m_pEscritor->AdicionaLinha(" ");
      break;
    }
    default:
      break;
  }
}

// The vertical month report has no such line. The totals are turned in place, so this may run once
// per run.
void CRelOrcGer::ImprimeResultado() {
  if ((!m_bHorizontal && !m_bSoOrcado) || !m_bHaResultado) return;
  const bool abertos = m_pRelatorios->m_OpcoesGerenciais.m_iConsiderarAbertos != 0;
  m_Linha.Limpa();
  PoeTexto(m_Linha.szNome, "RESULTADO");
  // Over several accounting accounts of a report with debit groups, the result
  // shows with the opposite sign.
  VALORES_ORCINV_M& t = m_TotaisResultado;
  // With several accounts, a budget total of 550.00 prints as -550.00 and a realised total of
  // -1,000.00 as 1,000.00.
  if (!m_bTodosCredores && m_arrayContasFiltro[1] != 0) {
    Inverte(t.Realizado);
    Inverte(t.Orcado);
    if (abertos) {
      Inverte(t.Previsto);
      Inverte(t.EmAberto);
    }
  }
  // The totals go into a record of their own, because the inversion's current record is still the
  // last key's and would be overwritten.
  m_RegistroResultado.Zera();
  VALORES_ORCINV_M& r = m_RegistroResultado.Valores;
  std::memcpy(r.Realizado, t.Realizado, sizeof r.Realizado);
  std::memcpy(r.Orcado, t.Orcado, sizeof r.Orcado);
  std::memcpy(r.Previsto, t.Previsto, sizeof r.Previsto);
  std::memcpy(r.EmAberto, t.EmAberto, sizeof r.EmAberto);
  if (!m_bHorizontal)
    for (int s = 0; s < kMesesSoOrcado; ++s) m_Linha.vValorMes[s] = t.Orcado[s];
  m_Linha.iMesAno = m_bHorizontal ? PrimeiroMesImpresso() : m_iMesOrcInicial;
  // Raised for this one call, so that key lines are not printed as the result line.
  m_bLinhaResultado = true;
  ImprimeLinhaGerencial(m_bHorizontal ? kLinhaMensal : kLinhaDozeMeses);
  m_bLinhaResultado = false;
}
