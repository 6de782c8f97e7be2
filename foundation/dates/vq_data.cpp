/*
 * Turns calendar dates into consecutive day numbers and back, and builds date arithmetic,
 * weekdays, clock dates and texts on that pair. ValorData checks three parts and packs them into a
 * number, and Separa finds them again; changes of a part, a month or a year split the stored
 * number and pack it anew. Compoe passes the year through JanelaAno, while month and year
 * arithmetic calls ValorData directly, so that a computed year is not taken for a typed short one.
 * ValorData answers 0, the empty date, for parts it cannot represent.
 */
#include "foundation/dates/vq_data.h"

#include <cstdio>
#include <cstring>

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_estilo.h"
#include "foundation/dates/vq_mes_ano.h"
#include "platform/time_source.h"

// Both limits are set by running SetValor, so a static object in another source file must not read
// them in its own initialiser: the order between files is not fixed and it could still find 0.
const CVQData CVQData::DataMinima = [] {
  CVQData d;
  d.SetValor(CVQData::Minimo);
  return d;
}();
const CVQData CVQData::DataMaxima = [] {
  CVQData d;
  d.SetValor(CVQData::Maximo);
  return d;
}();

namespace {

constexpr int kPrimeiroAno = 1848;
constexpr int kUltimoAno = 4717;
constexpr int kDiasAntes[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDiasNoMes[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool Bissexto(int ano) { return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0); }

// The month must already be 1..12, as it indexes the table, which holds 29 for February.
int DiasNoMes(int mes, int ano) { return mes == 2 && !Bissexto(ano) ? 28 : kDiasNoMes[mes]; }

// The day number of a checked date.
long long Numero(int dia, int mes, int ano) {
  // The quotients count the leap days up to and including this year's, and 446 sets the origin.
  // For 1 March 1900: 59 + 52 * 365 + 475 - 19 + 4 + 1 - 446 = 19054.
  long long v = kDiasAntes[mes] + (ano - 1848LL) * 365 + ano / 4 - ano / 100 + ano / 400 + dia - 446;
  // In January and February the year's own leap day is still ahead, yet the quotients counted it:
  // 1 January 1848 comes to 3 and is brought to 2.
  if (mes <= 2 && Bissexto(ano)) --v;
  return v;
}

// Counts of days or months beyond this cannot land inside the range.
constexpr long long kLimiteContagem = 2LL * CVQData::Maximo;

bool AnoCabe(long long ano) { return ano >= kPrimeiroAno && ano <= kUltimoAno; }

void CopiaLimitada(char* buffer, int tamanho, const char* texto, std::size_t maximo) {
  if (buffer == nullptr || tamanho <= 0) return;
  std::memset(buffer, 0, static_cast<std::size_t>(tamanho));
  std::size_t n = std::strlen(texto);
  if (n > maximo) n = maximo;
  if (n > static_cast<std::size_t>(tamanho - 1)) n = static_cast<std::size_t>(tamanho - 1);
  std::memcpy(buffer, texto, n);
}

// The accented literals are split because a hexadecimal escape would also take in the a or b that
// follows it.
const char* const kNomesDias[8] = {"", "Domingo", "Segunda-feira", "Ter\xE7" "a-feira", "Quarta-feira",
                                   "Quinta-feira", "Sexta-feira", "S\xE1" "bado"};

// Days since 1 January 1601 of the platform's file times, for a calendar time.
constexpr long long kSegundos1601Ate1970 = 11644473600LL;

}  // namespace

// Month and year are refused before the month is used as an index. Only a day too high is
// corrected, 31 April becoming 30 April, and the month arithmetic and FimDoMes rely on that.
DWORD ValorData(int dia, int mes, int ano) {
  if (dia <= 0 || mes <= 0 || mes > 12 || !AnoCabe(ano)) return 0;
  const int ultimo = DiasNoMes(mes, ano);
  if (dia > ultimo) dia = ultimo;
  return static_cast<DWORD>(Numero(dia, mes, ano));
}

bool CVQData::SetValor(DWORD valor) {
  const bool aceito = valor == 0 || (valor >= Minimo && valor <= Maximo);
  m_valor = aceito ? valor : 0;
  return aceito;
}

int CVQData::Situacao() const {
  if (m_valor == 0) return kVazia;
  return EhValida() ? kValida : kInvalida;
}

CVQData& CVQData::Compoe(WORD dia, WORD mes, WORD ano) {
  m_valor = ValorData(dia, mes, JanelaAno(ano));
  return *this;
}

void CVQData::Separa(WORD& dia, WORD& mes, WORD& ano) const {
  dia = mes = ano = 0;
  if (!EhValida()) return;
  const long long v = m_valor;
  // The mean year length gives only an estimate, which can miss near a turn of the year. The two
  // loops move a until its 1 January is not after v and the next one is, so rounding here does not
  // reach the result.
  int a = kPrimeiroAno + static_cast<int>(static_cast<double>(v - 2) / 365.2425);
  while (a > kPrimeiroAno && Numero(1, 1, a) > v) --a;
  while (a < kUltimoAno && Numero(1, 1, a + 1) <= v) ++a;
  int diaDoAno = static_cast<int>(v - Numero(1, 1, a)) + 1;  // 1-based
  int m = 1;
  // Takes off whole months until the rest fits: day 60 of 2024 loses 31 and leaves 29, in
  // February.
  while (m < 12 && diaDoAno > DiasNoMes(m, a)) {
    diaDoAno -= DiasNoMes(m, a);
    ++m;
  }
  dia = static_cast<WORD>(diaDoAno);
  mes = static_cast<WORD>(m);
  ano = static_cast<WORD>(a);
}

WORD CVQData::GetDia() const {
  WORD d, m, a;
  Separa(d, m, a);
  return d;
}

WORD CVQData::GetMes() const {
  WORD d, m, a;
  Separa(d, m, a);
  return m;
}

WORD CVQData::GetAno(bool quatroDigitos) const {
  WORD d, m, a;
  Separa(d, m, a);
  return quatroDigitos ? a : static_cast<WORD>(a % 100);
}

void CVQData::SetDia(WORD dia) {
  WORD d, m, a;
  Separa(d, m, a);
  Compoe(dia, m, a);
}

void CVQData::SetMes(WORD mes) {
  WORD d, m, a;
  Separa(d, m, a);
  Compoe(d, mes, a);
}

void CVQData::SetAno(WORD ano) {
  WORD d, m, a;
  Separa(d, m, a);
  Compoe(d, m, ano);
}

void CVQData::AdicionaDias(LONG dias) {
  // Added in 64 bits, so an extreme count cannot wrap into the valid range.
  const long long novo = static_cast<long long>(m_valor) + dias;
  m_valor = novo >= Minimo && novo <= Maximo ? static_cast<DWORD>(novo) : 0;
}

void CVQData::AdicionaHoras(LONG horas) {
  if (horas != 0) AdicionaDias(horas / 24);
}

void CVQData::AdicionaHoras(const CY& horas) {
  if (horas.int64 == 0) return;
  // 47.9 hours arrives as 479000, becomes 47 and then 1 day.
  const long long dias = horas.int64 / 10000 / 24;
  if (dias < -kLimiteContagem || dias > kLimiteContagem) {
    m_valor = 0;
    return;
  }
  AdicionaDias(static_cast<LONG>(dias));
}

void CVQData::AdicionaMeses(LONG meses) {
  if (meses == 0 || m_valor == 0) return;
  WORD d, m, a;
  Separa(d, m, a);
  if (a == 0) {
    m_valor = 0;
    return;
  }
  // Months counted from year 0 with January as 0, so one division carries across years in both
  // directions: December 2026 plus 13 is 24336, which is January 2028.
  const long long indice = static_cast<long long>(a) * 12 + (m - 1) + meses;
  const long long novoAno = indice >= 0 ? indice / 12 : -1;
  m_valor = AnoCabe(novoAno) ? ValorData(d, static_cast<int>(indice % 12) + 1, static_cast<int>(novoAno)) : 0;
}

void CVQData::AdicionaAnos(LONG anos) {
  if (anos == 0) return;
  WORD d, m, a;
  Separa(d, m, a);
  const long long novoAno = static_cast<long long>(a) + anos;
  m_valor = a != 0 && AnoCabe(novoAno) ? ValorData(d, m, static_cast<int>(novoAno)) : 0;
}

void CVQData::AdicionaAnos(const CY& anos) {
  if (anos.int64 == 0) return;
  // The remainder keeps the amount's sign, so months and years move the same way. 12500 gives 2500
  // * 12 / 10000 = 3 months, then 1 year: 31 January 2010 goes to 30 April 2010 and then 30 April
  // 2011.
  const long long meses = (anos.int64 % 10000) * 12 / 10000;
  AdicionaMeses(static_cast<LONG>(meses));
  const long long inteiros = anos.int64 / 10000;
  if (inteiros < -kUltimoAno || inteiros > kUltimoAno) {
    m_valor = 0;
    return;
  }
  AdicionaAnos(static_cast<LONG>(inteiros));
}

void CVQData::Adiciona(const CY& quantidade, int unidade) {
  const long long q = quantidade.int64;
  if (q == 0) return;
  // Bounds months, weeks and days before q is multiplied by 7 or cast to LONG. Years and hours are
  // left to the checks in their currency overloads.
  if ((unidade >= 2 && unidade <= 4) && (q < -kLimiteContagem * 10000 || q > kLimiteContagem * 10000)) {
    m_valor = 0;
    return;
  }
  long long meses = 0;
  long long dias = 0;
  switch (unidade) {
    case 1:
      AdicionaAnos(quantidade);
      break;
    case 2:
      meses = q / 10000;
      // 15000 is one month plus 5000 * 30 / 10000 = 15 days.
      dias = (q % 10000) * 30 / 10000;
      break;
    case 3:
      dias = q * 7 / 10000;
      break;
    case 4:
      dias = q / 10000;
      break;
    case 5:
      AdicionaHoras(quantidade);
      break;
    default:
      break;
  }
  AdicionaMeses(static_cast<LONG>(meses));
  AdicionaDias(static_cast<LONG>(dias));
}

void CVQData::InicioDoMes() { SetDia(1); }

// Asks for the longest month and lets ValorData cut the day.
void CVQData::FimDoMes() { SetDia(31); }

CVQData CVQData::PrimeiroDiaDoMes() const {
  CVQData d = *this;
  d.InicioDoMes();
  return d;
}

CVQData CVQData::UltimoDiaDoMes() const {
  CVQData d = *this;
  d.FimDoMes();
  return d;
}

CVQMesAno CVQData::GetMesAno() const {
  CVQMesAno ma;
  ma.SetData(*this);
  return ma;
}

CVQData& CVQData::SetMesAnoDia(const CVQMesAno& mesAno, WORD dia) {
  *this = mesAno.GetData(dia);
  return *this;
}

CVQData& CVQData::SetDMA(WORD dma) {
  WORD d = 0, m = 0, a = 0;
  // Goes through the parts because the two counts differ before March 1900: 1 January 1848 is 1
  // there and 2 here.
  if (dma != 0) DMAcomoDiaMesAno(dma, &d, &m, &a);
  m_valor = dma == 0 ? 0 : ValorData(d, m, a);
  return *this;
}

CVQData& CVQData::SetDias1850(DWORD dias) {
  // Up to 28 February 1900 the offset is 732, so 1 becomes 733. From 18322, the extra leap day, it
  // is one less, and 18321 and 18322 both give 19053. The 64-bit sum cannot wrap.
  unsigned long long v = dias == 0 ? 0 : dias < 18322 ? dias + 732ULL : dias + 731ULL;
  SetValor(v > Maximo ? Maximo + 1 : static_cast<DWORD>(v));
  return *this;
}

CVQData& CVQData::SetTempo(LONG segundos) {
  m_valor = 0;
  if (segundos <= 0) return *this;
  // File times count 100-nanosecond intervals from 1601, handed over as two 32-bit halves.
  const unsigned long long intervalos = (static_cast<unsigned long long>(segundos) + kSegundos1601Ate1970) * 10000000ULL;
  FILETIME utc{static_cast<DWORD>(intervalos), static_cast<DWORD>(intervalos >> 32)};
  FILETIME local{};
  SYSTEMTIME st{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return *this;
  m_valor = ValorData(st.wDay, st.wMonth, st.wYear);
  return *this;
}

CVQData& CVQData::DefineHoje() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  m_valor = ValorData(st.wDay, st.wMonth, st.wYear);
  return *this;
}

CVQData CVQData::Hoje() {
  CVQData d;
  d.DefineHoje();
  return d;
}

// Day 2, 1 January 1848, was a Saturday: (2 + 4) % 7 + 1 = 7.
int CVQData::DiaSemana() const { return EhValida() ? static_cast<int>((m_valor + 4) % 7) + 1 : 0; }

std::string CVQData::NomeDiaSemana(bool abreviado) const {
  char buffer[16];
  return FormataNomeDiaSemana(buffer, sizeof buffer, abreviado);
}

char* CVQData::FormataNomeDiaSemana(char* buffer, int tamanho, bool abreviado) const {
  if (buffer == nullptr || tamanho <= 0) return buffer;
  std::memset(buffer, 0, static_cast<std::size_t>(tamanho));
  const int dia = DiaSemana();
  if (dia == 0) return buffer;
  CopiaLimitada(buffer, tamanho, kNomesDias[dia], abreviado && tamanho > 4 ? 3 : std::strlen(kNomesDias[dia]));
  return buffer;
}

std::string CVQData::Texto(int estilo, char separador) const {
  char buffer[12];
  return FormataTexto(buffer, sizeof buffer, estilo, separador);
}

char* CVQData::FormataTexto(char* buffer, int tamanho, int estilo, char separador) const {
  WORD d, m, a;
  Separa(d, m, a);
  return FormataDataEstilo(d, m, a, buffer, tamanho, estilo, separador);
}

bool CVQData::LeTexto(const char* texto) {
  WORD d = 0, m = 0, a = 0;
  const bool lido = LeDataTexto(texto, &d, &m, &a);
  m_valor = lido ? ValorData(d, m, a) : 0;
  return lido;
}

bool CVQData::ParaDataHora(COleDateTime& dataHora) const {
  if (m_valor == 0) {
    dataHora = COleDateTime();
    return true;
  }
  WORD d, m, a;
  Separa(d, m, a);
  SYSTEMTIME st{};
  st.wYear = a;
  st.wMonth = m;
  st.wDay = d;
  dataHora = COleDateTime(st);
  return dataHora.GetStatus() == COleDateTime::valid;
}

char* FormataDataEstilo(WORD dia, WORD mes, WORD ano, char* buffer, int tamanho, int estilo,
                        char separador) {
  if (buffer == nullptr) return buffer;
  const bool longo = estilo == 1 || estilo == 3 || estilo == 5;
  const bool anoCabe = ano <= 100 || (ano >= kPrimeiroAno && ano <= kUltimoAno);
  if (estilo < 0 || tamanho < (longo ? 11 : 9) || dia >= 32 || mes > 12 || !anoCabe) {
    if (tamanho > 0) buffer[0] = 0;
    return buffer;
  }
  // Month 0 marks an empty date, whose year 0 must not be completed, so that it prints as
  // 00/00/0000.
  if (ano < 100 && mes != 0) ano = JanelaAno(ano);
  if (estilo >= 6) return FormataMesAnoEstilo(mes, ano, buffer, tamanho, estilo, separador, false);
  // A string, not a character: for separator 0 it is empty and adds nothing, where a zero
  // character would end the text early.
  const char sep[2] = {separador, 0};
  const int curto = ano % 100;
  const std::size_t n = static_cast<std::size_t>(tamanho);
  switch (estilo) {
    case 0: std::snprintf(buffer, n, "%02d%s%02d%s%02d", dia, sep, mes, sep, curto); break;
    case 1: std::snprintf(buffer, n, "%02d%s%02d%s%04d", dia, sep, mes, sep, ano); break;
    case 2: std::snprintf(buffer, n, "%02d%s%02d%s%02d", mes, sep, dia, sep, curto); break;
    case 3: std::snprintf(buffer, n, "%02d%s%02d%s%04d", mes, sep, dia, sep, ano); break;
    case 4: std::snprintf(buffer, n, "%02d%s%02d%s%02d", curto, sep, mes, sep, dia); break;
    default: std::snprintf(buffer, n, "%04d%s%02d%s%02d", ano, sep, mes, sep, dia); break;
  }
  return buffer;
}

bool LeDataTexto(const char* texto, WORD* dia, WORD* mes, WORD* ano) {
  if (dia) *dia = 0;
  if (mes) *mes = 0;
  if (ano) *ano = 0;
  if (texto == nullptr) return false;

  // States of the reading; -1 fails, -2 is done. Columns: digit, slash, blank, end.
  constexpr int F = -1, D = -2;
  // Rows 0 to 2 read the first field, at most two digits, 3 to 6 the second and 7 to 11 the third.
  // A blank after a digit leads to a row that takes no more digits of that field. A third digit in
  // the second field moves from row 5 to row 9, where no slash is accepted: that field must then
  // be the year of a month/year text.
  static constexpr int kTransicoes[12][4] = {
      {1, F, 0, F},  {2, 3, 2, F},  {F, 3, 2, F},  {4, F, 3, F},  {5, 7, 6, D},  {9, 7, 6, D},
      {F, 7, 6, D},  {8, F, 7, F},  {9, F, 11, D}, {10, F, 11, D}, {11, F, 11, D}, {F, F, 11, D},
  };
  long valores[3] = {0, 0, 0};
  int digitos[3] = {0, 0, 0};
  int campos = 0;
  int estado = 0;
  for (const char* p = texto;; ++p) {
    const char c = *p;
    int classe;
    if (c >= '0' && c <= '9') classe = 0;
    else if (c == '/') classe = 1;
    else if (c == ' ' || c == '\t') classe = 2;
    else if (c == 0) classe = 3;
    else return false;
    const int proximo = kTransicoes[estado][classe];
    if (proximo == F) return false;
    if (classe == 0) {
      // A digit in these rows is the first of a field, so campos must grow before the digit is
      // stored at campos - 1.
      if (estado == 0 || estado == 3 || estado == 7) ++campos;
      valores[campos - 1] = valores[campos - 1] * 10 + (c - '0');
      ++digitos[campos - 1];
    }
    if (proximo == D) break;
    estado = proximo;
  }
  if (campos < 2 || (campos == 2 && dia != nullptr)) return false;

  const int iAno = campos - 1;
  long a = valores[iAno];
  // Three digits are taken as written: 010 stays year 10 and is refused below.
  if (digitos[iAno] < 3 && a < 100) a = JanelaAno(static_cast<WORD>(a));
  if (!AnoCabe(a)) return false;
  const long m = valores[iAno - 1];
  if (digitos[iAno - 1] > 2 || m < 1 || m > 12) return false;
  long d = 0;
  if (campos == 3) {
    d = valores[0];
    // A typed day beyond the month is refused here, not cut as in ValorData.
    if (d < 1 || d > DiasNoMes(static_cast<int>(m), static_cast<int>(a))) return false;
  }
  if (dia) *dia = static_cast<WORD>(d);
  if (mes) *mes = static_cast<WORD>(m);
  if (ano) *ano = static_cast<WORD>(a);
  return true;
}
