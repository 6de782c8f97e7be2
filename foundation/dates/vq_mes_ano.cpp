/*
 * Packs a month and year into one 16-bit number, January 1848 being 1 and December 4717 being
 * 34440. Composing goes through SetMesAno and splitting through GetMesAno, so the date, clock,
 * text and part-replacing methods share their checks, while sums and counts are tested as plain
 * numbers. What does not fit becomes 0, the empty value; only SetValor and the constructor keep a
 * number as given, so GetMesAno and the part setters check it again.
 */
#include "foundation/dates/vq_mes_ano.h"

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_estilo.h"
#include "foundation/dates/vq_data.h"
#include "platform/time_source.h"

namespace {

constexpr WORD kMaiorValor = 34440;
constexpr WORD kPrimeiroAno = 1848;
constexpr WORD kUltimoAno = 4717;

}  // namespace

CVQMesAno& CVQMesAno::SetValor(WORD valor) {
  m_valor = valor;
  return *this;
}

bool CVQMesAno::EhValido() const { return m_valor >= 1 && m_valor <= kMaiorValor; }

CVQMesAno& CVQMesAno::SetMesAno(WORD mes, WORD ano) {
  // The window comes before the range test: 26 becomes 2026 and passes, while 100 is left alone
  // and fails as a year before 1848.
  ano = JanelaAno(ano);
  const bool cabe = mes >= 1 && mes <= 12 && ano >= kPrimeiroAno && ano <= kUltimoAno;
  m_valor = cabe ? MesAnoComoMA(mes, ano) : 0;
  return *this;
}

void CVQMesAno::GetMesAno(WORD& mes, WORD& ano) const {
  if (m_valor > kMaiorValor) {
    mes = 0;
    ano = 0;
    return;
  }
  MAcomoMesAno(m_valor, &mes, &ano);
}

char* CVQMesAno::Formata(char* buffer, int tamanho, int estilo, char separador,
                         bool seculo) const {
  WORD mes = 0;
  WORD ano = 0;
  GetMesAno(mes, ano);
  return FormataMesAnoEstilo(mes, ano, buffer, tamanho, estilo, separador, seculo);
}

bool CVQMesAno::Le(const char* texto, int estilo, char separador) {
  WORD mes = 0;
  WORD ano = 0;
  const bool lido = LeMesAnoEstilo(texto, mes, ano, estilo, separador);
  // A refused text is stored through month 0, which SetMesAno turns into 0 whatever the window
  // makes of year 0.
  SetMesAno(lido ? mes : 0, lido ? ano : 0);
  return lido;
}

const CVQMesAno CVQMesAno::MesMinimo(CVQMesAno::Minimo);
const CVQMesAno CVQMesAno::MesMaximo(CVQMesAno::Maximo);

bool CVQMesAno::DefineValor(WORD valor) {
  const bool aceito = valor <= kMaiorValor;
  m_valor = aceito ? valor : 0;
  return aceito;
}

int CVQMesAno::Situacao() const {
  // Zero is tested first because EhValido is false for it too.
  if (m_valor == 0) return kVazio;
  return EhValido() ? kValido : kInvalido;
}

WORD CVQMesAno::GetMes() const {
  WORD mes, ano;
  GetMesAno(mes, ano);
  return mes;
}

WORD CVQMesAno::GetAno(bool quatroDigitos) const {
  WORD mes, ano;
  GetMesAno(mes, ano);
  return quatroDigitos ? ano : static_cast<WORD>(ano % 100);
}

void CVQMesAno::SetMes(WORD mes) {
  // Without this test an invalid value would split into year 0, which the two-digit window could
  // turn into a real year.
  if (!EhValido()) {
    m_valor = 0;
    return;
  }
  SetMesAno(mes, GetAno());
}

void CVQMesAno::SetAno(WORD ano) {
  if (!EhValido()) {
    m_valor = 0;
    return;
  }
  SetMesAno(GetMes(), ano);
}

void CVQMesAno::AdicionaMeses(int meses) {
  const long soma = static_cast<long>(m_valor) + meses;
  // December 2010 is 1956, so +1 gives 1957, January 2011. A sum of exactly 0 is the empty value.
  m_valor = soma < 0 || soma > kMaiorValor ? 0 : static_cast<WORD>(soma);
}

CVQMesAno& CVQMesAno::SetData(const CVQData& data) {
  WORD dia, mes, ano;
  data.Separa(dia, mes, ano);
  return SetMesAno(mes, ano);
}

CVQData CVQMesAno::GetData(WORD dia) const {
  WORD mes, ano;
  GetMesAno(mes, ano);
  CVQData data;
  data.Compoe(dia, mes, ano);
  return data;
}

CVQData CVQMesAno::PrimeiroDia() const { return GetData(1); }

// Relies on Compoe cutting day 31 to the month's length, as 29 for February 2012.
CVQData CVQMesAno::UltimoDia() const { return GetData(31); }

CVQMesAno& CVQMesAno::SetMA(WORD ma) {
  DefineValor(ma);
  return *this;
}

CVQMesAno& CVQMesAno::SetMeses1850(int meses) {
  // The two counts start 24 months apart: count 1 becomes 25, January 1850.
  m_valor = meses >= 1 && meses <= 2154 ? static_cast<WORD>(meses + 24) : 0;
  return *this;
}

CVQMesAno CVQMesAno::MesAtual() {
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  CVQMesAno mes;
  mes.SetMesAno(agora.wMonth, agora.wYear);
  return mes;
}

std::string CVQMesAno::Texto(int estilo, char separador) const {
  char buffer[10];
  return FormataTexto(buffer, sizeof buffer, estilo, separador);
}

char* CVQMesAno::FormataTexto(char* buffer, int tamanho, int estilo, char separador) const {
  return Formata(buffer, tamanho, estilo, separador, false);
}

CVQMesAno& CVQMesAno::LeTexto(const char* texto, bool comSeparador) {
  std::string lido = texto != nullptr ? texto : "";
  if (!comSeparador) {
    // A text shorter than two characters is cut at its end, since substr throws for a start past
    // the size.
    const std::size_t corte = lido.size() < 2 ? lido.size() : 2;
    lido = lido.substr(0, corte) + "/" + lido.substr(corte);
  }
  WORD mes = 0;
  WORD ano = 0;
  if (texto != nullptr && LeMesAnoTexto(lido.c_str(), &mes, &ano)) {
    SetMesAno(mes, ano);
  } else {
    m_valor = 0;
  }
  return *this;
}

bool LeMesAnoTexto(const char* texto, WORD* mes, WORD* ano) { return LeDataTexto(texto, nullptr, mes, ano); }
