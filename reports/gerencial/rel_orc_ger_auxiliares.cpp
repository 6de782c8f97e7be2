// Small operations of the managerial report generator: the result totals, the
// text of an amount, the default filter and the level selection of a code.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/money/cy_operacoes.h"
#include "foundation/money/cy_texto.h"
#include "foundation/numbers/bcd.h"
#include "reports/gerencial/rel_orc_ger.h"

// Amounts that are zero or belong to a group of kind 'S' leave the result untouched. The flag is
// raised before the slot and kind are checked, so a nonzero amount past the last slot still marks
// the result as present although it is added to no series.
void CRelOrcGer::AdicionaValor(char cGrupo, USHORT iSlot, CY vValor, char cTipo) {
  if (!m_bHorizontal && !m_bSoOrcado) return;  // only these layouts print RESULTADO
  if (vValor.int64 == 0 || TipoGrupo(cGrupo) == 'S') return;
  m_bHaResultado = 1;
  if (iSlot >= kSlotsGerencial) return;
  CY* serie = nullptr;
  switch (cTipo) {
    case kValorRealizado: serie = m_TotaisResultado.Realizado; break;
    case kValorOrcado: serie = m_TotaisResultado.Orcado; break;
    case kValorPrevisto: serie = m_TotaisResultado.Previsto; break;
    case kValorEmAberto: serie = m_TotaisResultado.EmAberto; break;
    default: return;
  }
  serie[iSlot] = serie[iSlot] + vValor;
}

// The sign is read from the formatted text, not from the amount. For -1234 'P' puts the digits in
// parentheses and 'D' drops the minus and appends "D"; under 'D' zero and positive amounts end in
// "C". Without a filter the text stays as formatted.
std::string CRelOrcGer::FormataNegativo(CY vValor) const {
  std::string texto = CYcomoTextoMilhar(vValor);
  const char formato = m_pFiltro ? static_cast<char>(m_pFiltro->FormatoBalancete) : 'M';
  const bool negativo = texto.find('-') != std::string::npos;
  auto semMenos = [&texto] { std::erase(texto, '-'); };
  switch (formato) {
    case 'P':
      if (negativo) {
        semMenos();
        texto = "(" + texto + ")";
      }
      break;
    case 'D':
      if (negativo) semMenos();
      texto += negativo ? "D" : "C";
      break;
    default:
      break;
  }
  return texto;
}

void CRelOrcGer::FiltroPadrao() {
  std::strcpy(m_szMascaraContabil, "1.2.33.44.55");
  std::strcpy(m_szMascaraGerencial, "1.2.33.44.55");
  // Digits stand for accounting levels and letters for managerial ones, 'A' being level 1: three
  // accounting levels followed by three managerial levels.
  std::strcpy(m_szMascaraCruzada, "1.2.33.A.B.CC");
  m_iContaContabil = 10;
  m_iContaGerencial = 1;
  CompactaBCD("1.1.01", m_ClaContabilComp, kTamanhoClassificacaoCompactada);
  CompactaBCD("1", m_ClaGerencialComp, kTamanhoClassificacaoCompactada);
  m_cTipoContabil = 'T';
  m_cTipoGerencial = 'T';
  m_iEndentamento = 2;
}

void CRelOrcGer::FormataMascara(char* szConta, const char* szMascara, char cTipo) {
  constexpr std::size_t kNiveis = 10;
  std::vector<std::string> niveis;
  std::string nivel;
  for (const char* c = szConta;; ++c) {
    if (*c == '.' || *c == '\0') {
      niveis.push_back(nivel);
      nivel.clear();
      if (*c == '\0') break;
    } else {
      nivel.push_back(*c);
    }
  }
  // Digits 1 to 9 index this list below, so a short code is padded with empty levels.
  if (niveis.size() < kNiveis) niveis.resize(kNiveis);

  std::string digitos;
  if (cTipo == 'C') {
    // For 'C' reading stops at the first character that is not a digit: "13" selects levels 1 and
    // 3, turning "1.2.33" into "1.33".
    for (const char* c = szMascara; *c >= '0' && *c <= '9'; ++c) digitos.push_back(*c);
  } else {
    for (const char* c = szMascara; *c; ++c)
      if (*c < '0' || *c > '9') digitos.push_back(*c);
    if (!digitos.empty() && digitos.front() == '.') digitos.erase(0, 1);
    // Letters become level digits: 'A' (65) gives '1' (49) and 'C' gives '3'.
    for (char& c : digitos)
      if (c != '.') c = static_cast<char>(c - 16);
  }

  std::string resultado;
  // Levels come out in ascending order and once each, however often or in whatever order the mask
  // names them.
  for (char d = '1'; d <= '9'; ++d) {
    if (digitos.find(d) == std::string::npos) continue;
    if (!resultado.empty()) resultado.push_back('.');
    resultado += niveis[static_cast<std::size_t>(d - '1')];
  }
  while (!resultado.empty() && resultado.back() == '.') resultado.pop_back();
  // The selected levels are part of the code, so the result is never longer.
  std::memcpy(szConta, resultado.c_str(), resultado.size() + 1);
}
