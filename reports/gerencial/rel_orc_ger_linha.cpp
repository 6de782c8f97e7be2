// One line of a managerial report through the report writer, and the account a
// key's line names.
#include <cstdio>
#include <cstring>
#include <string>

#include "family/report_writer/monta_relatorio.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_operacoes.h"
#include "foundation/numbers/bcd.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/cliente_especial.h"
#include "reports/gerencial/chave_cruzada.h"
#include "reports/gerencial/rel_orc_ger.h"

namespace {

using Linha = CRelOrcGer::LINHA_GERENCIAL;

// Kinds of the writer's columns: text, and a percentage text.
constexpr USHORT kTipoTexto = 1;
constexpr USHORT kTipoPercentual = 32;
// The mark in front of a bold line's texts.
constexpr char kMarcaNegrito = static_cast<char>(254);
constexpr USHORT kLarguraValor = 16;
constexpr USHORT kLarguraColuna = 32;
constexpr std::size_t kMaximoColuna = 64;
// Month columns take consecutive ids from here, in the order in which they are first written.
constexpr USHORT kPrimeiraColunaDinamica = 901;

struct CampoValor {
  USHORT id;
  CY Linha::*valor;
  USHORT tipo;
};

// A value field is found here by its id; 304, for example, prints vPercentualAcumulado as a
// percentage. An id that is neither here nor handled earlier in AdicionaCampo adds nothing to the
// line.
constexpr CampoValor kCamposValor[] = {
    {201, &Linha::vOrcado, kTipoTexto},
    {202, &Linha::vRealizado, kTipoTexto},
    {203, &Linha::vDiferenca, kTipoTexto},
    {204, &Linha::vPercentual, kTipoPercentual},
    {205, &Linha::vPrevistoComoRealizado, kTipoTexto},
    {301, &Linha::vOrcadoAcumulado, kTipoTexto},
    {302, &Linha::vRealizadoAcumulado, kTipoTexto},
    {303, &Linha::vDiferencaAcumulada, kTipoTexto},
    {304, &Linha::vPercentualAcumulado, kTipoPercentual},
    {305, &Linha::vPrevistoComoRealizadoAcumulado, kTipoTexto},
    {401, &Linha::vSaldo, kTipoTexto},
    {402, &Linha::vPercentualSaldo, kTipoPercentual},
    {501, &Linha::vOrcadoMovimento, kTipoTexto},
    {502, &Linha::vRealizadoMovimento, kTipoTexto},
    {503, &Linha::vDiferencaMovimento, kTipoTexto},
    {504, &Linha::vPercentualMovimento, kTipoPercentual},
    {505, &Linha::vPrevistoComoRealizadoMovimento, kTipoTexto},
};

// The values a line prints rounded to two decimals (the foreseen ones are not).
constexpr CY Linha::*kValoresArredondados[] = {
    &Linha::vOrcado,           &Linha::vRealizado,          &Linha::vDiferenca,           &Linha::vPercentual,
    &Linha::vOrcadoAcumulado,  &Linha::vRealizadoAcumulado, &Linha::vDiferencaAcumulada,  &Linha::vPercentualAcumulado,
    &Linha::vOrcadoMovimento,  &Linha::vRealizadoMovimento, &Linha::vDiferencaMovimento, &Linha::vPercentualMovimento,
    &Linha::vSaldo,            &Linha::vPercentualSaldo,    &Linha::vTotalLinha,
};

// The percentage fields of the customer rule: the field, its realised and budgeted values.
struct Percentual {
  USHORT id;
  CY Linha::*percentual;
  CY Linha::*realizado;
  CY Linha::*orcado;
};
constexpr Percentual kPercentuaisCliente[] = {
    {204, &Linha::vPercentual, &Linha::vRealizado, &Linha::vOrcado},
    {304, &Linha::vPercentualAcumulado, &Linha::vRealizadoAcumulado, &Linha::vOrcadoAcumulado},
    {504, &Linha::vPercentualMovimento, &Linha::vRealizadoMovimento, &Linha::vOrcadoMovimento},
};

// The length is bounded by the field size, so a field filled to its last byte needs no terminating
// zero.
std::string Texto(const char* campo, std::size_t tamanho) { return std::string(campo, strnlen(campo, tamanho)); }

std::string MesTexto(USHORT iMesAno, bool seculo) {
  char texto[kTamanhoTextoData] = {};
  MAcomoTexto(iMesAno, texto, seculo);
  return texto;
}

// The columns of one month (or of the total) of the horizontal layout.
enum Coluna { kOrcado, kPrevisto, kEmAberto, kRealizado, kSaldo, kPrevistoComoRealizado, kDiferenca, kPorcento, kColunas };

// The titles must keep the order of Coluna, which indexes them. The accented ones are converted to
// code page 1252.
const std::string& TituloColuna(int coluna) {
  static const std::string titulos[kColunas] = {
      vq::platform::Cp1252FromUtf8("Orçado"), "Previsto", "Em Aberto", "Realizado", "Saldo", "Previsto",
      vq::platform::Cp1252FromUtf8("Diferença"), "%"};
  return titulos[coluna];
}

// The j-th token of a cross mask as the key's account search reads it: a '.'
// right after the separators passed over is passed over too.
std::string_view TokenMascara(std::string_view mascara, int j) {
  // In "1.2..A" token 3 is "A": the search passes the dot after "2" and then the extra dot next to
  // it. A token past the mask's end comes back empty.
  std::size_t inicio = 0;
  for (int i = 1; i < j; ++i) {
    const std::size_t ponto = mascara.find('.', inicio);
    if (ponto == std::string_view::npos) return {};
    inicio = ponto + 1;
    if (inicio < mascara.size() && mascara[inicio] == '.') ++inicio;
  }
  if (inicio > mascara.size()) return {};
  const std::size_t fim = std::min(mascara.find('.', inicio), mascara.size());
  return mascara.substr(inicio, fim - inicio);
}

// Where level v starts in a chart mask; npos past the mask's levels.
std::size_t InicioNivel(std::string_view mascara, int v) {
  // With "1.2.33.44.55" level 3 starts at position 4 and level 4 at position 7; level 6 would need
  // a fifth dot, so it answers npos.
  std::size_t posicao = 0;
  for (int i = 1; i < v; ++i) {
    const std::size_t ponto = mascara.find('.', posicao);
    if (ponto == std::string_view::npos) return std::string_view::npos;
    posicao = ponto + 1;
  }
  if (posicao < mascara.size() && mascara[posicao] == '.') ++posicao;
  return posicao;
}

// The level number of a mask token of the accounting chart.
int NivelContabil(char t) {
  // The letters count down from 'Z' as the levels go up. An empty token arrives as '\0' and gives
  // a negative number, which DescricaoChave drops with its check for levels below 1.
  switch (t) {
    case 'Z': return 10;
    case 'Y': return 11;
    case 'X': return 12;
    case 'W': return 13;
    case 'V': return 14;
    case 'U': return 15;
    default: return t - '0';
  }
}

// The range ends before 'U' to 'Z', which name accounting levels, so the two charts cannot be
// confused by their letters.
bool EhGerencial(char c) { return c >= '@' && c <= 'R'; }

// The letters of accounting levels 10 to 15.
constexpr char kLetrasNiveisAltos[] = "ZYXWVU";

// The number at the start of a text of digits (0 when none).
ULONG NumeroInicial(const std::string& texto) {
  // Leading zeros do not count: "013" gives 13. A text of zeros gives 0, the same answer as no
  // digits.
  ULONG n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<ULONG>(c - '0');
  }
  return n;
}

}  // namespace

// The later of the two first months, so the horizontal layout writes its single line at a month
// that lies in neither period's past.
USHORT CRelOrcGer::PrimeiroMesImpresso() const {
  return m_iMesInicial > m_iMesOrcInicial ? m_iMesInicial : m_iMesOrcInicial;
}

// Both the value filter and the month columns read their amounts through here, so a result line is
// judged and printed from its own record rather than from the current key.
const REGORCINV_MENSAL& CRelOrcGer::RegistroDaLinha() const {
  return m_bLinhaResultado ? m_RegistroResultado : m_Inversao.m_arrayRegistros[m_Inversao.m_iIndiceAtual];
}

void CRelOrcGer::ImprimeLinhaGerencial(USHORT iTipo) {
  // The horizontal layout writes a key once, with every month in its columns.
  if (m_bHorizontal && m_Linha.iMesAno != PrimeiroMesImpresso()) return;
  // The rounding is done in place and before anything is printed, so the twelve-month total and
  // the customer percentage are worked out from the rounded amounts.
  for (CY Linha::*valor : kValoresArredondados) m_Linha.*valor = ArredondaCY(m_Linha.*valor, 2);
  for (CY& valor : m_Linha.vValorMes) valor = ArredondaCY(valor, 2);

  // Realised and budgeted amounts alone decide here; a line holding just foreseen or open amounts
  // is dropped. The return comes before the writer's line is started, so a pending page break
  // stays set for the next line that is printed.
  if (m_pFiltro->bSomenteContasComValor) {
    const REGORCINV_MENSAL& r = RegistroDaLinha();
    const int n = m_iMesOrcFinal >= m_iMesOrcInicial ? m_iMesOrcFinal - m_iMesOrcInicial + 1 : 0;
    bool temValor = false;
    for (int s = 0; s <= n && s < kSlotsGerencial && !temValor; ++s)
      temValor = r.Valores.Realizado[s].int64 != 0 || r.Valores.Orcado[s].int64 != 0;
    if (!temValor) return;
  }
  CMontaRelatorio& w = *m_pRelatorios->m_pEscritor;
  w.InicializaLinha();
  if (bSaltoPagina) {
    w.SetSaltoPagina();
    bSaltoPagina = 0;
  }
  // AdicionaCampo builds this total up as the month fields pass, so it must start from zero on
  // each line.
  if (iTipo == kLinhaDozeMeses || iTipo == kLinhaChave) m_Linha.vTotalLinha = CY{};
  const bool negrito =
      iTipo <= kLinhaMensal && m_pFiltro->bNegritarContasTitulos != 0 && std::strcmp(m_Linha.szTipo, "T") == 0;
  const USHORT campos = w.GetQtdeCampos();
  // The fields go out in the order the writer gives them. That order matters for field 117, which
  // prints the sum of the month fields handled before it on the same line.
  for (USHORT i = 0; i < campos; ++i) {
    USHORT id = 0;
    w.GetCampoEscolhido(i, &id);
    AdicionaCampo(id, iTipo, negrito);
  }
  if (m_bHorizontal) AdicionaColunasMeses(negrito);
  w.FinalizaLinha();
  // Cleared after the last field and month column, because each of them describes itself to the
  // writer while this is still set.
  bPrimeiraLinha = 0;
}

void CRelOrcGer::AdicionaCampo(USHORT iCampo, USHORT iTipo, bool negrito) {
  CMontaRelatorio& w = *m_pRelatorios->m_pEscritor;
  // The text is added on every line, even when empty, which keeps later fields in their columns;
  // the column's description goes out with the first line only.
  auto adiciona = [&](const std::string& texto, USHORT largura, USHORT tipo, const std::string& titulo) {
    w.Adiciona(texto.c_str(), largura);
    if (bPrimeiraLinha) w.AdicionaDetalhe(iCampo, tipo, largura, 0, titulo.c_str(), true);
  };
  const bool mensal = iTipo <= kLinhaMensal;
  switch (iCampo) {
    case 101:
    case 102:
    case 103:
    case 104: {
      std::string texto;
      USHORT largura = 0;
      switch (iCampo) {
        case 101: texto = Texto(m_Linha.szCodigo, 12), largura = 12; break;
        case 102: texto = Texto(m_Linha.szTipo, sizeof m_Linha.szTipo), largura = 2; break;
        case 103: texto = Texto(m_Linha.szClassificacao, sizeof m_Linha.szClassificacao), largura = 64; break;
        default: texto = Texto(m_Linha.szNome, sizeof m_Linha.szNome), largura = 128; break;
      }
      if (negrito) texto.insert(texto.begin(), kMarcaNegrito);
      adiciona(texto, largura, kTipoTexto, "");
      return;
    }
    default:
      break;
  }
  if (!mensal) {
    // The twelve months of the budgeted-only lines and their total.
    if (iCampo >= 105 && iCampo <= 116) {
      // Outside the monthly kinds, fields 105 to 116 are months 0 to 11: field 108 prints
      // vValorMes[3] under the title of month iMesAno + 3. In the monthly kinds 105 is the line's
      // own month instead.
      const int k = iCampo - 105;
      std::string texto;
      if (iTipo == kLinhaDozeMeses) {
        m_Linha.vTotalLinha = m_Linha.vTotalLinha + m_Linha.vValorMes[k];
        texto = FormataNegativo(m_Linha.vValorMes[k]);
      }
      adiciona(texto, kLarguraValor, kTipoTexto,
               MesTexto(static_cast<USHORT>(m_Linha.iMesAno + k), m_pFiltro->bAno4Casas == 1));
    } else if (iCampo == 117) {
      adiciona(iTipo == kLinhaDozeMeses ? FormataNegativo(m_Linha.vTotalLinha) : std::string(), kLarguraValor,
               kTipoTexto, "");
    }
    return;
  }
  const bool valores = iTipo == kLinhaMensal;
  if (iCampo == 105) {
    std::string texto;
    if (valores) {
      const bool total = m_pFiltro->bListarTotalPeriodo != 0;
      texto = MesTexto(m_Linha.iMesAno, m_pFiltro->bAno4Casas != 0 || total);
      // With period totals listed, the first three characters of the month text are overwritten by
      // blanks and the rest keeps its position.
      if (total) texto.replace(0, std::min<std::size_t>(3, texto.size()), std::min<std::size_t>(3, texto.size()), ' ');
    }
    adiciona(texto, 9, kTipoTexto, "");
    return;
  }
  for (const CampoValor& c : kCamposValor) {
    if (c.id != iCampo) continue;
    // The percentage is replaced in m_Linha itself before the text is made, so the new value also
    // stays in the line afterwards. Kinds without values still add a blank column.
    if (valores) {
      for (const Percentual& p : kPercentuaisCliente)
        if (p.id == iCampo) TrocaPercentualCliente(m_Linha.*p.percentual, m_Linha.*p.realizado, m_Linha.*p.orcado);
    }
    adiciona(valores ? FormataNegativo(m_Linha.*c.valor) : std::string(), kLarguraValor, c.tipo, "");
    return;
  }
}

// For this customer the percentage is the deviation from the budget: 120 realised against 100
// budgeted gives 20, and 80 gives -20. With a zero budget the percentage already in the line is
// kept, which avoids the division.
void CRelOrcGer::TrocaPercentualCliente(CY& percentual, const CY& realizado, const CY& orcado) const {
  if (!cliente_especial::Igual(m_pRelatorios->m_OpcoesGerenciais.m_strEmpresa, cliente_especial::kPrevidenciaQorva))
    return;
  if (orcado.int64 == 0) return;
  percentual = ArredondaCY((realizado / orcado - 1.0) * 100.0, 2);
}

void CRelOrcGer::AdicionaColunasMeses(bool negrito) {
  CMontaRelatorio& w = *m_pRelatorios->m_pEscritor;
  const CBaseRelatorios::OPCOES_GERENCIAIS& opcoes = m_pRelatorios->m_OpcoesGerenciais;
  // The entries follow the order of Coluna. They depend on the run's options and not on the line,
  // so every line writes the same set of columns.
  const bool mostra[kColunas] = {true,
                                 opcoes.m_iConsiderarAbertos != 0,
                                 opcoes.m_iConsiderarAbertos != 0,
                                 true,
                                 opcoes.m_iConsiderarAbertos != 0,
                                 opcoes.m_cTipoOrcamento == 2,
                                 opcoes.m_cListarDiferenca != 0,
                                 opcoes.m_cListarDiferenca != 0};
  const VALORES_ORCINV_M& r = RegistroDaLinha().Valores;
  // Both ends count: months 100 to 102 make 3. A final month before the initial one gives 0, which
  // leaves just the total columns.
  const int meses = m_iMesOrcFinal >= m_iMesOrcInicial ? m_iMesOrcFinal - m_iMesOrcInicial + 1 : 0;

  // The columns of month position p (0 past the block); as shown, the realised
  // amount only within the printed period.
  auto doMes = [&](int p, bool mostrado, CY (&v)[kColunas]) {
    for (CY& c : v) c = CY{};
    if (p < 0 || p >= kSlotsGerencial) return;
    const int mes = m_iMesOrcInicial + p;
    v[kOrcado] = r.Orcado[p];
    v[kPrevisto] = r.Previsto[p];
    v[kEmAberto] = r.EmAberto[p];
    v[kRealizado] = !mostrado || (mes >= m_iMesInicial && mes <= m_iMesFinal) ? r.Realizado[p] : CY{};
    // Balance and difference use the full realised amount even where the realised column is
    // blanked to zero. With 100 budgeted, 10 foreseen, 20 open and 50 realised, the balance is 20
    // and the difference -50.
    v[kSaldo] = r.Orcado[p] - r.Previsto[p] - r.EmAberto[p] - r.Realizado[p];
    v[kPrevistoComoRealizado] = r.PrevistoComoRealizado[p];
    v[kDiferenca] = r.Realizado[p] - r.Orcado[p];
    v[kPorcento] = ArredondaCY(Percentagem(r.Realizado[p], r.Orcado[p]), 2);
  };

  const bool grupoSaldo = TipoGrupo(RegistroDaLinha().szClassificacao[0]) == 'S';
  USHORT coluna = kPrimeiraColunaDinamica;
  // The pass with p equal to meses is the total, after the last month.
  for (int p = 0; p <= meses; ++p) {
    const bool total = p == meses;
    CY v[kColunas];
    if (!total) {
      doMes(p, true, v);
    } else if (grupoSaldo) {
      // A balance shows its last month.
      doMes(meses - 1, true, v);
    } else {
      // The total realised holds every month, also those outside the printed period.
      for (CY& c : v) c = CY{};
      for (int q = 0; q < meses; ++q) {
        CY m[kColunas];
        doMes(q, false, m);
        // The percentage is left out of the sum, as percentages of months do not add up; it is
        // worked out afterwards from the summed amounts. The loop relies on kPorcento being the
        // last column of the enum.
        for (int c = 0; c < kPorcento; ++c) v[c] = v[c] + m[c];
      }
      v[kPorcento] = ArredondaCY(Percentagem(v[kRealizado], v[kOrcado]), 2);
    }
    const std::string mes = total ? std::string() : MesTexto(static_cast<USHORT>(m_iMesOrcInicial + p), false);
    for (int c = 0; c < kColunas; ++c) {
      if (!mostra[c]) continue;
      std::string texto = FormataNegativo(v[c]);
      if (negrito) texto.insert(texto.begin(), kMarcaNegrito);
      if (texto.size() > kMaximoColuna) texto.resize(kMaximoColuna);
      w.Adiciona(texto.c_str(), kLarguraColuna);
      if (bPrimeiraLinha) {
        const std::string titulo = TituloColuna(c) + (total ? " Total" : " " + mes);
        // The detail and the dynamic column must carry the same id, which moves on only after both
        // are registered.
        w.AdicionaDetalhe(coluna, kTipoTexto, kLarguraColuna, 0, "", true);
        w.AdicionaColunaDinamica(coluna, titulo.c_str(), kLarguraColuna, 'D', 'A');
        ++coluna;
      }
    }
  }
}

// Turns the current key into a pattern of its account's classification, finds the account in the
// chart's sequence, and loads it into m_RegConta and its code into the line. When no account is
// found it also returns 0, leaving m_RegConta and the line's code as they were.
int CRelOrcGer::DescricaoChave() {
  constexpr std::size_t kPadrao = 30;
  char padrao[kPadrao];
  // '@' marks a free place that matches any character; the levels of the key overwrite some of
  // them.
  std::memset(padrao, '@', kPadrao);
  std::string digitosContabeis;
  std::string digitosGerenciais;

  const std::string_view chave = m_Inversao.m_szChave;
  const int niveis = PontosDaChave(chave) + 1;
  // The token of the key's last level picks the chart and the depth. With "1.2.33.A.B.CC" a key of
  // six levels ends on "CC": managerial chart, down to level 3.
  const std::string_view ultimo = TokenMascara(m_szMascaraCruzada, niveis);
  const char c = ultimo.empty() ? '\0' : ultimo[0];
  const bool gerencial = EhGerencial(c);
  const std::string_view mascara = gerencial ? m_szMascaraGerencial : m_szMascaraContabil;
  const int limite = gerencial ? c - '@' : c - '0';

  // Each level of the key with its token: the levels of the chart of the last
  // level, up to it, go into the pattern where the chart's mask places them.
  std::size_t inicio = 0;
  for (int i = 1; i <= niveis; ++i) {
    const std::size_t fim = std::min(chave.find('.', inicio), chave.size());
    const std::string_view nivel = chave.substr(inicio, fim - inicio);
    inicio = fim + 1;
    const std::string_view token = TokenMascara(m_szMascaraCruzada, i);
    const char t = token.empty() ? '\0' : token[0];
    int v = 0;
    if (gerencial) {
      // Tokens of the other chart are skipped; '@' itself passes but gives level 0, which is
      // dropped below.
      if (t < '@' || t > 'Q') continue;
      v = t - '@';
    } else {
      if (EhGerencial(t)) continue;
      v = NivelContabil(t);
    }
    if (v > limite || v < 1) continue;
    // The position comes from the chart's own mask, not from the cross mask: managerial levels
    // "1", "2" and "33" under "1.2.33.44.55" make "1@2@33" followed by free places, since the dots
    // are never written.
    std::size_t posicao = InicioNivel(mascara, v);
    if (posicao == std::string_view::npos) continue;
    for (char ch : nivel) {
      if (posicao >= kPadrao) break;
      if (gerencial) {
        if (ch >= '@') {
          padrao[posicao] = '@';
          // Characters from '@' up carry digits of a sequence index: "@AC" yields "013", thus
          // entry 13. Their places in the pattern stay free.
          digitosGerenciais.push_back(static_cast<char>(ch - 16));
        } else {
          padrao[posicao] = ch;
        }
      } else if (ch >= '@' && ch <= 'Q') {
        padrao[posicao] = '@';
        digitosContabeis.push_back(static_cast<char>(ch - 16));
      } else if (const char* z = ch ? std::strchr(kLetrasNiveisAltos, ch) : nullptr) {
        // High-level letters turn into digits by their place in the list: 'Z' gives '1' and 'U'
        // gives '6'. The test of ch keeps strchr from matching the terminating zero.
        padrao[posicao] = static_cast<char>('1' + (z - kLetrasNiveisAltos));
      } else {
        padrao[posicao] = ch;
      }
      ++posicao;
    }
  }

  // Just one of the two texts can hold digits, as the chart is fixed for the whole key. Zero means
  // the key carries no index and the pattern has to be searched.
  ULONG numero = NumeroInicial(digitosContabeis);
  if (numero == 0) numero = NumeroInicial(digitosGerenciais);
  const std::vector<SEQ_ORCCLA_M>& sequencia =
      gerencial ? m_Inversao.m_arraySeqGerencial : m_Inversao.m_arraySeqContabil;
  ULONG conta = 0;
  if (numero > 0) {
    // An index past the end leaves the account at 0, which ends in the early return.
    if (numero < sequencia.size()) conta = sequencia[numero].iConta;
  } else {
    std::size_t i = 0;
    char texto[kTamanhoClassificacao + 1];
    // Each call overwrites the same buffer, so a returned text is valid only until the next call.
    auto classificacao = [&](std::size_t k) {
      DescompactaBCD(texto, sequencia[k].ClaComp, kTamanhoClassificacaoCompactada);
      return texto;
    };
    while (i < sequencia.size() && std::strncmp(classificacao(i), "00", 2) == 0) ++i;
    // Leading entries whose classification starts with "00" have been passed over; the search then
    // ends at the first entry without an account.
    for (; i < sequencia.size() && sequencia[i].iConta != 0; ++i) {
      const char* cls = classificacao(i);
      const std::size_t tamanho = std::strlen(cls);
      bool igual = true;
      for (std::size_t k = 0; k < kPadrao && igual; ++k)
        igual = padrao[k] == '@' || padrao[k] == (k < tamanho ? cls[k] : '\0');
      if (igual) {
        conta = sequencia[i].iConta;
        break;
      }
    }
  }
  if (conta == 0) return 0;

  CConexaoPlano& plano = gerencial ? static_cast<CConexaoPlano&>(m_PlanoGerencial) : m_PlanoContabil;
  plano.Le(conta, &m_RegConta);
  if (gerencial) {
    // Kept beyond this call: accounting accounts described later take it over until another
    // managerial account is loaded.
    m_bGerencialSoComValor = m_RegConta.cSuprimeZero == 1 ? 1 : 0;
  } else {
    // The pattern as far as the account's classification goes, its free places
    // as level separators: when it names an upper level, that level's account.
    const std::string classificacao = Texto(m_RegConta.szClassificacao, sizeof m_RegConta.szClassificacao);
    std::string nivel(padrao, std::min(classificacao.size(), kPadrao));
    for (char& ch : nivel)
      if (ch == '@') ch = '.';
    if (nivel != classificacao) {
      while (!nivel.empty() && nivel.back() == '.') nivel.pop_back();
      ULONG superior = 0;
      vq::platform::UniqueBstr texto(vq::platform::BstrFromCp1252(nivel));
      plano.GetInterface()->BuscaContaClassificacao(texto.get(), &superior);
      if (superior > 0) plano.Le(superior, &m_RegConta);
    }
    // These changes come after the possible second read, which would otherwise overwrite them in
    // m_RegConta.
    m_RegConta.cNatureza = 'C';
    if (m_RegConta.cSuprimeZero == 0 && m_bGerencialSoComValor) m_RegConta.cSuprimeZero = 1;
  }
  // Clearing first removes the rest of a longer code from the previous key, as the copy below
  // brings no terminating zero.
  std::memset(m_Linha.szCodigo, 0, sizeof m_Linha.szCodigo);
  std::memcpy(m_Linha.szCodigo, m_RegConta.szCodigo, strnlen(m_RegConta.szCodigo, sizeof m_RegConta.szCodigo));
  return 0;
}
