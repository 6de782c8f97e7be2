// CVQString: the user-interface library's 8-bit text (Windows-1252), the platform's
// string with search, split, fill, join and cleaning operations added. It holds
// nothing of its own, so it converts freely to and from std::string. Positions are
// zero-based byte indexes; -1 means that nothing was found.
//
// CVQArray<CVQString> (CVQArrayString below) is the family's checked array of it.
// REQUIRES: one thread at a time per object.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "foundation/containers/vq_array.h"
#include "platform/win_types.h"

class CVQString : public std::string {
 public:
  CVQString() = default;
  CVQString(const std::string& texto) : std::string(texto) {}  // NOLINT: converts freely
  CVQString(std::string&& texto) : std::string(std::move(texto)) {}  // NOLINT
  CVQString(char c, int n) : std::string(n > 0 ? static_cast<std::size_t>(n) : 0, c) {}
  CVQString(const char* texto) : std::string(texto ? texto : "") {}  // NOLINT
  CVQString(const char* texto, int n) : std::string(texto ? texto : "", texto && n > 0 ? static_cast<std::size_t>(n) : 0) {}
  CVQString(const unsigned char* texto) : CVQString(reinterpret_cast<const char*>(texto)) {}  // NOLINT
  // Wide texts (UTF-16) are converted to Windows-1252.
  CVQString(const char16_t* texto);  // NOLINT
  CVQString(const char16_t* texto, int n);

  int ProcuraUltimo(std::string_view texto) const;
  int Conta(std::string_view texto) const;
  void ProcuraTodos(char c, CVQArray<UINT>& posicoes) const;
  void ProcuraTodos(std::string_view texto, CVQArray<UINT>& posicoes) const;
  // Splits at every separator; with bPulaVazios the empty parts are left out.
  void Divide(char separador, bool bPulaVazios, CVQArray<CVQString>& partes) const;
  bool ComecaCom(std::string_view texto) const;
  bool TerminaCom(std::string_view texto) const;
  void CompletaEsquerda(int tamanho, char c = ' ');
  void CompletaDireita(int tamanho, char c = ' ');
  void Junta(std::string_view separador, std::string_view parte, bool bSempre);
  // Cuts a text longer than the limit and marks the cut with three full stops.
  // A limit below 3 keeps the first `limite` characters without marks.
  CVQString& Trunca(int limite);
  // Characters first to end - 1; an index outside the text throws a new
  // CInvalidArgException.
  CVQString Trecho(int primeiro, int fim) const;
  int ComoInteiro() const;
  bool NaoVazio() const { return !empty(); }
  void RemoveBrancosFinais();
  void ApenasDigitos();
  void RemoveAspas();
  // A writable buffer of at least `tamanhoMinimo` characters (the text grows,
  // zero-filled, when shorter); LiberaBuffer then sets the length to `tamanho`, or
  // to the first NUL with -1.
  char* ObtemBuffer(int tamanhoMinimo);
  void LiberaBuffer(int tamanho = -1);

  static CVQString Formata(const char* formato, ...) __attribute__((format(printf, 1, 2)));
  static CVQString FormataLista(const char* formato, va_list valores) __attribute__((format(printf, 1, 0)));
  // The program's string resource, "" when it has none.
  static CVQString CarregaTexto(UINT id);
};

// Characters first to end - 1 of any text, as CVQString::Trecho.
CVQString ExtraiTrecho(std::string_view texto, int primeiro, int fim);

// The family's checked array of texts; the check flag comes with construction.
using CVQArrayString = CVQArray<CVQString>;
