// One line of the accounting/financial report: the print line handed to the
// writer field by field in the model's order, the month columns of the
// horizontal layout, and the branch sub-lines.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_operacoes.h"
#include "foundation/money/cy_texto.h"
#include "reports/base_relatorios.h"
#include "reports/cliente_especial.h"

namespace {

constexpr USHORT kPrimeiraColunaDinamica = 901;
constexpr USHORT kLarguraColuna = 17;
constexpr USHORT kLarguraPercentual = 9;
constexpr USHORT kTipoTexto = 1;
constexpr USHORT kTipoPercentual = 32;
// Per-branch values exist for the first 24 slots.
constexpr int kColunasFilial = 24;

CY Zero() { return CYdeInt64(0); }

// x * 100 / y rounded to two decimals; 0 when y is 0.
CY Percentual(CY x, CY y) {
  if (y.int64 == 0) return Zero();
  // The product by 100 is exact in 64 bits whenever it fits.
  CY cem;
  // __builtin_mul_overflow stores the wrapped product even when it reports overflow, so cem is
  // then computed anew by the multiplication with a double. In range, x 50 and y 200 give 25.
  if (__builtin_mul_overflow(x.int64, LONGLONG{100}, &cem.int64)) cem = x * 100.0;
  return ArredondaCY(cem / y, 2);
}

// (x / y - 1) * 100 rounded to two decimals, the quotient of four decimals; 0 when y is 0.
CY Variacao(CY x, CY y) {
  if (y.int64 == 0) return Zero();
  return ArredondaCY((x / y - 1.0) * 100.0, 2);
}

template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  // strnlen stops at the field's size, so a full field needs no terminating null.
  return std::string(campo, strnlen(campo, N));
}

std::string Mes(USHORT iMesAno, bool seculo) {
  char texto[kTamanhoTextoData] = {};
  MAcomoTexto(iMesAno, texto, seculo);
  return texto;
}

}  // namespace

// The sign form comes from m_Filtro, which must hold the report's filter by then. Form 1 turns
// "-12" into "(12)"; form 2 gives "12D" for it and "12C" for "12"; other values leave the text as
// it is.
std::string CBaseRelatorios::VQFormataValorOR(CY vValor) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::VQFormataValorOR");
  std::string texto = CYcomoTextoMilhar(vValor);
  const bool negativo = texto.find('-') != std::string::npos;
  switch (m_Filtro.iTipoSinalMenos) {
    case 1:
      if (negativo) {
        std::erase(texto, '-');
        texto = "(" + texto + ")";
      }
      break;
    case 2:
      std::erase(texto, '-');
      texto += negativo ? "D" : "C";
      break;
    default:
      break;
  }
  return texto;
}

// Walks the writer's chosen fields in order, one cell for each id it knows, then adds the month
// columns and closes the line. Branch sub-lines come last because they overwrite m_Linha.
void CBaseRelatorios::ImprimeLinha(int bSubLinha) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::ImprimeLinha");
  CMontaRelatorio& w = *m_pEscritor;
  LINHA_RELATORIO& l = m_Linha;
  const USHORT mesFinal = m_Filtro.iMesAnoPeridoOrcadoFinal;
  // A horizontal row carries all its months at once, so among lines with a month only that of the
  // last one prints; lines without a month pass too.
  if (m_bHorizontal != 0 && l.iMesAno != 0 && l.iMesAno != mesFinal) return;
  // Taken before m_bPrimeiraLinha is cleared below: only the first line printed describes its
  // columns to the writer.
  const bool descreve = m_bPrimeiraLinha != 0;
  const bool comMes = l.iMesAno != 0;
  const bool qorva = cliente_especial::Igual(m_strNomeEmpresa, cliente_especial::kPrevidenciaQorva);

  w.InicializaLinha();
  auto adiciona = [&](USHORT id, const std::string& texto, USHORT largura, USHORT tipo = kTipoTexto) {
    w.Adiciona(texto.c_str(), largura);
    if (descreve) w.AdicionaDetalhe(id, tipo, largura, 0, "", true);
  };
  // With no month on the line the amount cells are empty but still added, so the columns keep
  // their places.
  auto valor = [&](CY v) { return comMes ? VQFormataValorOR(v) : std::string(); };
  const USHORT tipoPercentual = m_Filtro.iTipoSinalMenos != 0 ? kTipoTexto : kTipoPercentual;
  const USHORT campos = w.GetQtdeCampos();
  for (USHORT i = 0; i < campos; ++i) {
    USHORT id = 0;
    w.GetCampoEscolhido(i, &id);
    switch (id) {
      case 101: adiciona(id, Texto(l.szCodigo), 10); break;
      case 102: adiciona(id, Texto(l.szTipo), 2); break;
      case 103: adiciona(id, Texto(l.szClassificacao), 28); break;
      case 104:
      case 199: adiciona(id, Texto(l.szNome), 80); break;
      case 105: {
        std::string mes;
        if (comMes) {
          mes = Mes(l.iMesAno, m_bAno4Casas == 1 || m_bListarTotalPeriodo == 1);
          if (m_bListarTotalPeriodo == 1) mes.replace(0, std::min<std::size_t>(3, mes.size()), std::string(3, ' '));
        }
        adiciona(id, mes, 9);
        break;
      }
      case 106: adiciona(id, comMes && l.iFilial != 0 ? std::to_string(l.iFilial) : std::string(), 3); break;
      case 201: adiciona(id, valor(l.vOrcado), 13); break;
      case 202: adiciona(id, valor(l.vRealizado), 16); break;
      case 203: adiciona(id, valor(l.vDiferenca), 16); break;
      case 204:
        // For this company the percentage is the change from the budget, stored back in m_Linha;
        // with a zero budget the value already on the line is printed.
        if (comMes && qorva && l.vOrcado.int64 != 0) l.vPercentual = Variacao(l.vRealizado, l.vOrcado);
        adiciona(id, valor(l.vPercentual), 16, tipoPercentual);
        break;
      case 205: adiciona(id, valor(l.vPrevistoComoRealizado), 16); break;
      case 301: adiciona(id, valor(l.vOrcadoAcumulado), 16); break;
      case 302: adiciona(id, valor(l.vRealizadoAcumulado), 16); break;
      case 303: adiciona(id, valor(l.vDiferencaAcumulada), 16); break;
      case 304:
        if (comMes && qorva && l.vOrcadoAcumulado.int64 != 0)
          l.vPercentualAcumulado = Variacao(l.vRealizadoAcumulado, l.vOrcadoAcumulado);
        adiciona(id, valor(l.vPercentualAcumulado), 16, tipoPercentual);
        break;
      case 305: adiciona(id, valor(l.vPrevistoComoRealizadoAcumulado), 16); break;
      case 401: adiciona(id, valor(l.vSaldo), 16); break;
      case 402: adiciona(id, valor(l.vPercentualSaldo), 16, tipoPercentual); break;
      default: break;
    }
  }
  if (m_bHorizontal != 0) ImprimeColunasMensais(descreve, comMes);
  w.FinalizaLinha();
  m_bPrimeiraLinha = 0;

  // The sub-lines come back into this method with bSubLinha 1, which is what ends the recursion.
  if (m_bSepararFilial == 1 && bSubLinha == 0 && l.szTipo[0] != '\0') ImprimeLinhasFiliais();
}

// Runs once per month of the budget period and once more for the totals: 3 months give passes 0 to
// 2 and total pass 3. Each pass adds the same cells in the same order, chosen by the option flags,
// so rows line up with the columns the first one described.
void CBaseRelatorios::ImprimeColunasMensais(bool descreve, bool comMes) {
  CMontaRelatorio& w = *m_pEscritor;
  LINHA_RELATORIO& l = m_Linha;
  const int inicial = m_Filtro.iMesAnoPeridoOrcadoInicial;
  const int meses = std::max(0, static_cast<int>(m_Filtro.iMesAnoPeridoOrcadoFinal) - inicial + 1);
  // Month columns count their slots from the report's first month, as the
  // value records do.
  const int primeiraPosicao = inicial - static_cast<int>(m_Filtro.iMesAnoInicial);
  const bool abertos = m_bConsiderarAbertos != 0;
  const bool previstoComoRealizado = m_cTipoOrcamento == 2;
  const bool diferenca = m_bListarDiferenca != 0;
  const bool considerarPrevisto = m_bConsiderarPrevisto == 1;
  // Two separate matches of the company name: ComecaCom, together with m_bInverteSinal, rules the
  // sign flip of the realised amounts, while Igual rules how percentage and difference are shown.
  const bool qorvaInicio =
      cliente_especial::ComecaCom(m_strNomeEmpresa, cliente_especial::kPrevidenciaQorva) && m_bInverteSinal != 0;
  const bool qorva = cliente_especial::Igual(m_strNomeEmpresa, cliente_especial::kPrevidenciaQorva);
  const bool saldo = TipoGrupo(l.szClassificacao[0]) == 'S';
  USHORT coluna = kPrimeiraColunaDinamica;
  auto adiciona = [&](const std::string& titulo, CY v, USHORT largura) {
    // The temporary string lives until the end of this statement, so its c_str() holds for the
    // call but must not be put in a variable first.
    w.Adiciona(comMes ? VQFormataValorOR(v).c_str() : "", largura);
    if (descreve) {
      w.AdicionaDetalhe(coluna, kTipoTexto, largura, 0, "", true);
      w.AdicionaColunaDinamica(coluna, titulo.c_str(), largura, 'D', 'A');
    }
    ++coluna;
  };
  // The month array's cell of position p, none outside the 60 slots.
  auto celula = [&](int s, int p) -> CY* {
    // With a report from month 100 and a budget period from month 102, primeiraPosicao is 2 and p
    // 0 reads slot 2.
    const int posicao = primeiraPosicao + p;
    return posicao >= 0 && posicao < kMesesRelatorio ? &l.vMeses[s][posicao] : nullptr;
  };
  auto serie = [&](int s, int p) {
    const CY* c = celula(s, p);
    return c != nullptr ? *c : Zero();
  };
  auto nega = [&](int s, int p) {
    if (CY* c = celula(s, p)) *c = -*c;
  };
  CY somas[7] = {};  // columns 1 to 6 as shown
  for (int p = 0; p <= meses; ++p) {
    const bool total = p == meses;
    const std::string mes = total ? std::string() : Mes(static_cast<USHORT>(inicial + p), false);
    auto titulo = [&](const char* formato, const char* totalTexto) {
      if (total) return std::string(totalTexto);
      char texto[64];
      std::snprintf(texto, sizeof texto, formato, mes.c_str());
      return std::string(texto);
    };
    // The month a balance account's totals show: the last one.
    const int p1 = total ? meses - 1 : p;
    CY orcado = serie(LINHA_RELATORIO::kOrcadoMes, p1);
    CY previsto = serie(LINHA_RELATORIO::kPrevistoMes, p1);
    CY emAberto = serie(LINHA_RELATORIO::kEmAbertoMes, p1);
    // The flip is written into the line's own cells before realizado and comoRealizado are read.
    // The total pass leaves it out because it reads the last month's cells, which are flipped by
    // then.
    if (!total && qorvaInicio) {
      nega(LINHA_RELATORIO::kRealizadoMes, p);
      nega(LINHA_RELATORIO::kPrevistoComoRealizadoMes, p);
    }
    CY realizado = serie(LINHA_RELATORIO::kRealizadoMes, p1);
    CY comoRealizado = serie(LINHA_RELATORIO::kPrevistoComoRealizadoMes, p1);
    // With orcado 200, realizado 150 and comoRealizado 30, the difference is 50 and the percentage
    // 75, or 20 and 90 when considerarPrevisto is set.
    CY diferencaValor = orcado - realizado;
    if (considerarPrevisto) diferencaValor = diferencaValor - comoRealizado;
    CY percentual = Percentual(considerarPrevisto ? realizado + comoRealizado : realizado, orcado);
    if (qorva) percentual = Variacao(realizado, orcado);
    // Accounts other than balance ones total by adding up the months. Difference and percentage
    // are worked out anew from the sums, as percentages cannot be added: budgets 100 and 300 with
    // 100 and 0 realised give 25.
    if (total && !saldo) {
      orcado = somas[1];
      previsto = abertos ? somas[2] : Zero();
      emAberto = abertos ? somas[3] : Zero();
      realizado = somas[4];
      comoRealizado = previstoComoRealizado ? somas[6] : Zero();
      diferencaValor = orcado - realizado;
      if (considerarPrevisto) diferencaValor = diferencaValor - comoRealizado;
      percentual = Percentual(considerarPrevisto ? realizado + comoRealizado : realizado, orcado);
      if (qorva) percentual = Variacao(realizado, orcado);
    } else if (total && saldo && orcado.int64 == 0) {
      percentual = Zero();
    }
    // Done once, after the monthly or total difference is settled: budget 200 and realised 150
    // show -50.
    if (qorva) diferencaValor = -diferencaValor;
    // The literal is split because a and d are hex digits and would otherwise be read as part of
    // the escape before them.
    adiciona(titulo("Or\xE7" "ado %s", "Or\xE7" "ado Total"), orcado, kLarguraColuna);
    if (abertos) {
      adiciona(titulo("Previsto %s", "Previsto Total"), previsto, kLarguraColuna);
      adiciona(titulo("Em Aberto %s", "Em Aberto Total"), emAberto, kLarguraColuna);
    }
    adiciona(titulo("Realizado %s", "Realizado Total"), realizado, kLarguraColuna);
    if (abertos) adiciona(titulo("Saldo %s", "Saldo Total"), orcado - previsto - emAberto - realizado, kLarguraColuna);
    if (previstoComoRealizado) adiciona(titulo("Previsto %s", "Previsto Total"), comoRealizado, kLarguraColuna);
    if (diferenca) {
      adiciona(titulo("Diferen\xE7" "a %s", "Diferen\xE7" "a Total"), diferencaValor, kLarguraColuna);
      adiciona(titulo("%% %s", "% Total"), percentual, kLarguraPercentual);
    }
    if (!total) {
      somas[1] = somas[1] + orcado;
      if (abertos) {
        somas[2] = somas[2] + previsto;
        somas[3] = somas[3] + emAberto;
      }
      somas[4] = somas[4] + realizado;
      if (previstoComoRealizado) somas[6] = somas[6] + comoRealizado;
    }
  }
}

// Reuses m_Linha for each branch, overwriting its branch code and amounts, so the main line must
// be printed before this runs. Afterwards m_Linha holds the last branch printed.
void CBaseRelatorios::ImprimeLinhasFiliais() {
  LINHA_RELATORIO& l = m_Linha;
  const std::string nome = Texto(l.szNome);
  const bool nomeDeExibicao = m_pEscritor->EhCampoDisplay(199);
  const int coluna = static_cast<int>(l.iMesAno) - static_cast<int>(m_Filtro.iMesAnoInicial);
  for (const FILIAL_RELATORIO& filial : m_pFiliais) {
    // The marker column decides, not the amounts: a branch with marker 0 is skipped, and one whose
    // amounts are zero still prints if its marker is not.
    if (SetGetValorFilial(0, 0, 0, 0, l.iConta, kColunaMarcador, filial.iFilial, Zero()).int64 == 0) continue;
    if (!nomeDeExibicao) {
      std::string texto = "   " + nome + " - " + Texto(filial.szNome);
      std::memset(l.szNome, 0, sizeof l.szNome);
      // At most the field's size less one is copied over the cleared field, so a cut name still
      // ends in a null.
      std::memcpy(l.szNome, texto.data(), std::min(texto.size(), sizeof l.szNome - 1));
    }
    // iCodigo is what gets printed, while iFilial is the key the values are looked up by.
    l.iFilial = filial.iCodigo;
    auto valorFilial = [&](int tipo, int c) {
      return c >= 0 && c < kColunasFilial ? SetGetValorFilial(0, 0, tipo, 0, l.iConta, c, filial.iFilial, Zero()) : Zero();
    };
    l.vOrcado = valorFilial(0, coluna);
    l.vRealizado = valorFilial(1, coluna);
    l.vDiferenca = l.vOrcado - l.vRealizado;
    l.vPercentual = Percentual(l.vRealizado, l.vOrcado);
    for (CY* v : {&l.vOrcadoAcumulado, &l.vRealizadoAcumulado, &l.vDiferencaAcumulada, &l.vPercentualAcumulado,
                  &l.vSaldo, &l.vPercentualSaldo})
      *v = Zero();
    // The month columns read vMeses, so slots 0 to 23 take the branch's own values before its row
    // is printed.
    if (m_bHorizontal != 0) {
      for (int s = 0; s < kColunasFilial; ++s) {
        l.vMeses[LINHA_RELATORIO::kRealizadoMes][s] = valorFilial(1, s);
        l.vMeses[LINHA_RELATORIO::kOrcadoMes][s] = valorFilial(0, s);
      }
    }
    ImprimeLinha(1);
  }
}
