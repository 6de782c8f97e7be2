/*
 * Turns typed month and day texts into the numbers they stand for, and back. LeTexto reads in
 * stages: Grupos cuts the text into digit groups, a lone group is split by position, Numero and
 * Ano convert the parts, and range checks come before the date number is built. The edit stores
 * just the text and its format, so GetData and GetEstado parse afresh and agree with each other.
 */
#include "family/controls/vq_edit_data.h"

#include <cstdio>
#include <vector>

#include "foundation/dates/mes_ano.h"

namespace {

// The digit groups of a text such as "03/2025", "3/25" or "032025".
bool Grupos(const std::string& texto, std::vector<std::string>* grupos) {
  // Spaces are skipped, so "03 / 2025" gives 03 and 2025. A separator with no digits before it, as
  // in "/2025" or "3//25", refuses the text.
  std::string atual;
  for (char c : texto) {
    if (c >= '0' && c <= '9') {
      atual.push_back(c);
    } else if (c == '/' || c == '-' || c == '.') {
      if (atual.empty()) return false;
      grupos->push_back(atual);
      atual.clear();
    } else if (c != ' ') {
      return false;
    }
  }
  if (!atual.empty()) grupos->push_back(atual);
  return true;
}

// The groups hold digits only and the callers allow at most four, so the conversion can neither
// throw nor overflow.
bool Numero(const std::string& s, int maxDigitos, int* valor) {
  if (s.empty() || static_cast<int>(s.size()) > maxDigitos) return false;
  *valor = std::stoi(s);
  return true;
}

// Clears ok for a length other than two or four, as in "03/225", but does not set it: the caller
// starts it at true.
int Ano(const std::string& s, bool* ok) {
  int ano = 0;
  if (s.size() == 2 && Numero(s, 2, &ano)) return JanelaAno(static_cast<WORD>(ano));
  if (s.size() == 4 && Numero(s, 4, &ano)) return ano;
  *ok = false;
  return 0;
}

}  // namespace

WORD CVQEditData::LeTexto(const std::string& texto, int iFormato, int* pEstado) {
  // The state is set to invalid before any parsing, so a plain return of 0 below reports an
  // invalid text.
  std::vector<std::string> g;
  *pEstado = kEstadoInvalido;
  if (texto.find_first_not_of(' ') == std::string::npos) {
    *pEstado = kEstadoVazio;
    return 0;
  }
  if (!Grupos(texto, &g)) return 0;
  // Digits only: split them by position.
  if (g.size() == 1) {
    const std::string& d = g[0];
    if (iFormato == kFormatoMesAno && (d.size() == 4 || d.size() == 6)) {
      // The substrings are copied before g is replaced, so d may refer into g: "032025" becomes 03
      // and 2025.
      g = {d.substr(0, 2), d.substr(2)};
    } else if (iFormato == kFormatoDia && (d.size() == 6 || d.size() == 8)) {
      g = {d.substr(0, 2), d.substr(2, 2), d.substr(4)};
    } else {
      return 0;
    }
  }
  bool ok = true;
  int dia = 1, mes = 0;
  if (iFormato == kFormatoMesAno) {
    if (g.size() != 2 || !Numero(g[0], 2, &mes)) return 0;
  } else {
    if (g.size() != 3 || !Numero(g[0], 2, &dia) || !Numero(g[1], 2, &mes)) return 0;
  }
  int ano = Ano(g.back(), &ok);
  // The month range must be settled here, since mes indexes kUltimoDiaDoMes below.
  if (!ok || mes < 1 || mes > 12 || ano < 1848) return 0;
  if (iFormato == kFormatoMesAno) {
    if (ano > 4717) return 0;
    *pEstado = kEstadoValido;
    return MesAnoComoMA(static_cast<WORD>(mes), static_cast<WORD>(ano));
  }
  const bool bissexto = ano % 4 == 0;
  const int ultimo = mes == 2 ? (bissexto ? 29 : 28) : kUltimoDiaDoMes[mes];
  if (dia < 1 || dia > ultimo) return 0;
  WORD dma = DiaMesAnoComoDMA(static_cast<WORD>(dia), static_cast<WORD>(mes), static_cast<WORD>(ano));
  // A real calendar day can still lack a day number: 05/06/2027 passes the checks above and is
  // refused here.
  if (dma == 0) return 0;
  *pEstado = kEstadoValido;
  return dma;
}

std::string CVQEditData::TextoDe(WORD valor, int iFormato) {
  if (valor == 0) return {};
  char texto[32];
  if (iFormato == kFormatoMesAno) {
    WORD mes = 0, ano = 0;
    MAcomoMesAno(valor, &mes, &ano);
    std::snprintf(texto, sizeof texto, "%02u/%04u", static_cast<unsigned>(mes), static_cast<unsigned>(ano));
  } else {
    WORD dia = 0, mes = 0, ano = 0;
    DMAcomoDiaMesAno(valor, &dia, &mes, &ano);
    std::snprintf(texto, sizeof texto, "%02u/%02u/%04u", static_cast<unsigned>(dia), static_cast<unsigned>(mes),
                  static_cast<unsigned>(ano));
  }
  return texto;
}

void CVQEditData::SetData(WORD valor) { m_strTexto = TextoDe(valor, m_iFormato); }

WORD CVQEditData::GetData() const {
  int estado = 0;
  return LeTexto(m_strTexto, m_iFormato, &estado);
}

int CVQEditData::GetEstado() const {
  int estado = 0;
  LeTexto(m_strTexto, m_iFormato, &estado);
  return estado;
}
