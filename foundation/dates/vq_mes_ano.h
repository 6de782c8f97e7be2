// CVQMesAno: one month number in the family's encoding (month + 12 x year -
// 22176) over the real years 1848 to 4717: values 1 to 34440, 0 = empty.
// Unlike the free month functions it refuses what it cannot hold instead of
// storing another month.
//
// The further operations (status, arithmetic, parts, conversions to and from
// CVQData and other month counts, texts) keep to the same range: a result
// outside it gives 0.
//
// REQUIRES: text buffers as for FormataMesAnoEstilo. A value is used by one
// thread at a time.
#pragma once

#include <string>

#include "platform/win_types.h"

class CVQData;

class CVQMesAno {
 public:
  static constexpr WORD Minimo = 1;
  static constexpr WORD Maximo = 34440;
  static const CVQMesAno MesMinimo;
  static const CVQMesAno MesMaximo;

  // Situacao: the value types' states.
  static constexpr int kVazio = 2;
  static constexpr int kValido = 0;
  static constexpr int kInvalido = 1;

  CVQMesAno(WORD valor = 0) : m_valor(valor) {}

  // Stores the value as given.
  CVQMesAno& SetValor(WORD valor);
  WORD GetValor() const { return m_valor; }

  bool EhValido() const;

  // A year below 100 goes through the two-digit window; month 1..12 and
  // year 1848..4717 give their number, anything else 0.
  CVQMesAno& SetMesAno(WORD mes, WORD ano);

  // 0 and 0 for the value 0 or one above 34440.
  void GetMesAno(WORD& mes, WORD& ano) const;

  char* Formata(char* buffer, int tamanho, int estilo, char separador, bool seculo) const;

  // Reads the text by LeMesAnoEstilo and sets the month read. An empty text
  // is accepted and leaves 0; a refused or null text leaves 0 and gives false.
  bool Le(const char* texto, int estilo, char separador);

  // Stores 0 or a value in Minimo..Maximo and returns true; anything else
  // stores 0 and returns false.
  bool DefineValor(WORD valor);
  bool EhNulo() const { return m_valor == 0; }
  bool NaoNulo() const { return m_valor != 0; }
  int Situacao() const;
  void Limpa() { m_valor = 0; }

  CVQMesAno& Compoe(WORD mes, WORD ano) { return SetMesAno(mes, ano); }
  void Separa(WORD& mes, WORD& ano) const { GetMesAno(mes, ano); }
  WORD GetMes() const;
  // The year, or the year modulo 100 without `quatroDigitos`.
  WORD GetAno(bool quatroDigitos = true) const;
  // Compose again with one part replaced (SetMesAno); a value that is not
  // valid becomes 0.
  void SetMes(WORD mes);
  void SetAno(WORD ano);
  // value + n; a sum outside 0..Maximo gives 0 (the empty value counts from 0).
  void AdicionaMeses(int meses);

  // The month of the date; 0 for the empty date.
  CVQMesAno& SetData(const CVQData& data);
  // That day of this month, cut to the month's length.
  CVQData GetData(WORD dia) const;
  CVQData PrimeiroDia() const;
  CVQData UltimoDia() const;
  // From a month number of the foundation's helpers, which encode every
  // month the same way: kept when valid, else 0.
  CVQMesAno& SetMA(WORD ma);
  // From a count (year - 1850) x 12 + month: value + 24 when the count lies
  // in 1..2154, else 0.
  CVQMesAno& SetMeses1850(int meses);
  // The current local month.
  static CVQMesAno MesAtual();

  // Formata of the style and separator without the century flag.
  std::string Texto(int estilo, char separador) const;
  char* FormataTexto(char* buffer, int tamanho, int estilo, char separador) const;
  // Reads a month/year (or day/month/year) text; without `comSeparador` the
  // text is two month digits run together with the year. 0 when unreadable.
  CVQMesAno& LeTexto(const char* texto, bool comSeparador);

  friend bool operator==(const CVQMesAno& a, const CVQMesAno& b) { return a.m_valor == b.m_valor; }

 private:
  WORD m_valor;
};

// LeDataTexto without a day output: month/year texts and day/month/year texts
// (the day checked and dropped).
bool LeMesAnoTexto(const char* texto, WORD* mes, WORD* ano);
