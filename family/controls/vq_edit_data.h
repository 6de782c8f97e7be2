// CVQEditData: the control library's date edit without its window: the text the
// user typed and the month or day number it stands for. Format 1 edits a month
// (MM/AAAA; MM/AA and MMAAAA are read too, a two-digit year meaning 1950-2049),
// format 0 a day (DD/MM/AAAA; DD/MM/AA and DDMMAAAA too). A day after 4 June 2027
// does not fit a day number and reads as invalid, never wrapped.
//
// Its state follows the library's value types: 2 empty, 0 valid, 1 invalid; an
// empty or invalid text reads as 0. CVQEditData_wx (vq_edit_data_wx.h) is its view.
// REQUIRES: one thread at a time.
#pragma once

#include <string>

#include "platform/win_types.h"

inline constexpr int kFormatoDia = 0;
inline constexpr int kFormatoMesAno = 1;

inline constexpr int kEstadoValido = 0;
inline constexpr int kEstadoInvalido = 1;
inline constexpr int kEstadoVazio = 2;

class CVQEditData {
 public:
  void SetFormato(int iFormato) { m_iFormato = iFormato == kFormatoDia ? kFormatoDia : kFormatoMesAno; }
  int GetFormato() const { return m_iFormato; }

  // The number's text (MM/AAAA or DD/MM/AAAA); 0 empties the edit.
  void SetData(WORD valor);
  // The number the text stands for; 0 when empty or invalid.
  WORD GetData() const;
  int GetEstado() const;

  // The window text, Windows-1252.
  void SetTexto(const std::string& texto) { m_strTexto = texto; }
  const std::string& GetTexto() const { return m_strTexto; }

  // The number a text stands for in a format, with its state.
  static WORD LeTexto(const std::string& texto, int iFormato, int* pEstado);
  static std::string TextoDe(WORD valor, int iFormato);

 private:
  int m_iFormato = kFormatoMesAno;
  std::string m_strTexto;
};
