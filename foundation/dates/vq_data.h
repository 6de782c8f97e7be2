// CVQData: a calendar date as one 32-bit day number over the proleptic
// Gregorian calendar, 1 January 1848 (2) to 31 December 4717 (1048247); 0 is
// the empty date, 1 and anything above 1048247 are invalid. The number counts
// days since 30 December 1847, so from 1 March 1900 on it equals the family's
// 16-bit day numbers (which count a 29 February 1900).
//
// It sits beside CVQMesAno because each converts into the other.
//
// Two-digit years read through the family's window (JanelaAno: 1950..2049)
// wherever a text or a composition gives one; years that arithmetic computes
// are taken as they are, and a result outside 1848..4717 gives the empty date.
//
// REQUIRES: a value is used by one thread at a time; text buffers hold the
// sizes passed.
#pragma once

#include <string>

#include "foundation/dates/ctime.h"
#include "platform/currency.h"
#include "platform/win_types.h"

class CVQMesAno;

class CVQData {
 public:
  static constexpr DWORD Minimo = 2;
  static constexpr DWORD Maximo = 1048247;
  static const CVQData DataMinima;
  static const CVQData DataMaxima;

  // Situacao: the value types' states.
  static constexpr int kVazia = 2;
  static constexpr int kValida = 0;
  static constexpr int kInvalida = 1;

  CVQData() = default;

  // Stores 0 or a value in Minimo..Maximo and returns true; anything else
  // stores 0 and returns false.
  bool SetValor(DWORD valor);
  DWORD GetValor() const { return m_valor; }
  bool EhValida() const { return m_valor >= Minimo && m_valor <= Maximo; }
  bool EhNula() const { return m_valor == 0; }
  bool NaoNula() const { return m_valor != 0; }
  int Situacao() const;
  void Limpa() { m_valor = 0; }

  // A year below 100 goes through the window; day 0, month 0 or above 12, or
  // a year outside 1848..4717 give 0; a day beyond the month is cut to it.
  CVQData& Compoe(WORD dia, WORD mes, WORD ano);
  // The parts, or 0, 0, 0 for a value that is not valid.
  void Separa(WORD& dia, WORD& mes, WORD& ano) const;
  WORD GetDia() const;
  WORD GetMes() const;
  // The year, or the year modulo 100 without `quatroDigitos`.
  WORD GetAno(bool quatroDigitos = true) const;
  // Compose again with one part replaced; an empty or invalid date stays 0.
  void SetDia(WORD dia);
  void SetMes(WORD mes);
  void SetAno(WORD ano);

  // A result outside Minimo..Maximo gives 0 (so adding 0 clears an invalid
  // value; adding to the empty date counts from 0).
  void AdicionaDias(LONG dias);
  // Whole days of the hours (divisions truncate toward zero); the currency
  // form takes the hours with four decimals.
  void AdicionaHoras(LONG horas);
  void AdicionaHoras(const CY& horas);
  // The day is kept and cut to the new month's length; the empty date stays
  // empty; a month outside the range gives 0.
  void AdicionaMeses(LONG meses);
  // The same day and month in the year computed (29 February into a common
  // year becomes 28 February); the currency form adds the fraction as months
  // first. A year outside 1848..4717 gives 0.
  void AdicionaAnos(LONG anos);
  void AdicionaAnos(const CY& anos);
  // Unit 1 years, 2 months (the fraction as 30-day months), 3 weeks, 4 days,
  // 5 hours; any other unit adds nothing.
  void Adiciona(const CY& quantidade, int unidade);

  void InicioDoMes();
  void FimDoMes();
  CVQData PrimeiroDiaDoMes() const;
  CVQData UltimoDiaDoMes() const;
  CVQMesAno GetMesAno() const;
  // The day of the month number (cut to the month's length).
  CVQData& SetMesAnoDia(const CVQMesAno& mesAno, WORD dia);
  // From a 16-bit day number of the foundation (0 stays empty); its
  // 29 February 1900, which the calendar lacks, becomes 28 February.
  CVQData& SetDMA(WORD dma);
  // From a count with 1 = 1 January 1850 that also counts a 29 February 1900.
  CVQData& SetDias1850(DWORD dias);
  // The local date of a calendar time in seconds; 0, a negative time or one
  // the platform cannot convert gives the empty date.
  CVQData& SetTempo(LONG segundos);
  CVQData& DefineHoje();
  static CVQData Hoje();

  // 1 Sunday .. 7 Saturday; 0 when not valid.
  int DiaSemana() const;
  // The weekday's name (Windows-1252), its first three letters when
  // abbreviating; empty for a date that is not valid.
  std::string NomeDiaSemana(bool abreviado) const;
  char* FormataNomeDiaSemana(char* buffer, int tamanho, bool abreviado) const;

  // FormataDataEstilo of the parts.
  std::string Texto(int estilo, char separador) const;
  char* FormataTexto(char* buffer, int tamanho, int estilo, char separador) const;
  // LeDataTexto with a day; the date becomes empty when the text is not read.
  bool LeTexto(const char* texto);

  // The empty date gives the zero date-time and true; otherwise midnight of
  // the day, and whether the platform accepted it.
  bool ParaDataHora(COleDateTime& dataHora) const;

  friend bool operator==(const CVQData& a, const CVQData& b) { return a.m_valor == b.m_valor; }

 private:
  DWORD m_valor = 0;
};

// The day number of a real date (no two-digit window), 0 when it does not
// fit; the day is cut to the month's length.
DWORD ValorData(int dia, int mes, int ano);

// Styles: 0 DD MM YY, 1 DD MM YYYY, 2 MM DD YY, 3 MM DD YYYY, 4 YY MM DD,
// 5 YYYY MM DD, each part two digits (the year four where named) with the
// separator between them (none for 0); 6 and above the month/year styles of
// FormataMesAnoEstilo. Styles 1, 3 and 5 need 11 bytes, the others 9; a day
// above 31, a month above 12 or a year in 101..1847 or above 4717 (or a buffer
// too small) gives the empty text. Returns the buffer.
char* FormataDataEstilo(WORD dia, WORD mes, WORD ano, char* buffer, int tamanho, int estilo,
                        char separador);

// Reads day/month/year or month/year typed with slashes, blanks and tabs
// around the fields allowed, never inside one. The outputs given are cleared
// first and set only when the text is read; with a day output a month/year
// text is refused. A two-digit year goes through the window.
bool LeDataTexto(const char* texto, WORD* dia, WORD* mes, WORD* ano);
