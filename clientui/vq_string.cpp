/*
 * Implements the text operations on bytes, on top of std::string. The searches share
 * ParaCadaOcorrencia, which reports each match to a small function that counts, collects or keeps
 * the last one. The cleaning operations pass the text to free functions of the same name and store
 * the result. Formatting measures first and writes afterwards.
 */
#include "clientui/vq_string.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clientui/vq_recursos.h"
#include "clientui/vq_utilitarios.h"
#include "platform/text_encoding.h"

namespace {

// Counts 16-bit units up to the terminator, so a surrogate pair counts as two. The pointer must
// not be null; the constructor tests it first.
std::size_t TamanhoUtf16(const char16_t* texto) {
  std::size_t n = 0;
  while (texto[n] != 0) ++n;
  return n;
}

// Every match of `texto`, each search starting one past the previous match, so
// overlapping occurrences count.
template <class F>
void ParaCadaOcorrencia(const std::string& s, std::string_view texto, F f) {
  // An empty text would match at every position; here it matches nowhere, so Conta gives 0 and
  // ProcuraUltimo -1.
  if (texto.empty()) return;
  std::size_t pos = s.find(texto, 0);
  while (pos != std::string::npos) {
    f(pos);
    // Going on by one and not by the match's length finds "aa" in "aaaa" at 0, 1 and 2.
    pos = s.find(texto, pos + 1);
  }
}

}  // namespace

CVQString::CVQString(const char16_t* texto)
    : std::string(texto ? vq::platform::Cp1252FromUtf16(std::u16string_view(texto, TamanhoUtf16(texto))) : "") {}

// Takes exactly n units without stopping at a zero, so the caller must have that many readable.
CVQString::CVQString(const char16_t* texto, int n)
    : std::string(texto && n > 0 ? vq::platform::Cp1252FromUtf16(std::u16string_view(texto, static_cast<std::size_t>(n)))
                                 : "") {}

int CVQString::ProcuraUltimo(std::string_view texto) const {
  int ultimo = -1;
  ParaCadaOcorrencia(*this, texto, [&](std::size_t pos) { ultimo = static_cast<int>(pos); });
  return ultimo;
}

int CVQString::Conta(std::string_view texto) const {
  int n = 0;
  ParaCadaOcorrencia(*this, texto, [&](std::size_t) { ++n; });
  return n;
}

void CVQString::ProcuraTodos(char c, CVQArray<UINT>& posicoes) const {
  ProcuraTodos(std::string_view(&c, 1), posicoes);
}

// Adds to what the array already holds; Divide, in contrast, empties its array first.
void CVQString::ProcuraTodos(std::string_view texto, CVQArray<UINT>& posicoes) const {
  ParaCadaOcorrencia(*this, texto, [&](std::size_t pos) { posicoes.Add(static_cast<UINT>(pos)); });
}

// "a;;b" gives "a", "" and "b", or "a" and "b" when empties are skipped. A separator at the end
// yields a last empty part, and an empty text yields one empty part unless empties are skipped.
void CVQString::Divide(char separador, bool bPulaVazios, CVQArray<CVQString>& partes) const {
  partes.RemoveAll();
  std::size_t inicio = 0;
  for (;;) {
    std::size_t pos = find(separador, inicio);
    CVQString parte(substr(inicio, pos == npos ? npos : pos - inicio));
    if (!(bPulaVazios && parte.empty())) partes.Add(parte);
    if (pos == npos) break;
    inicio = pos + 1;
  }
}

bool CVQString::ComecaCom(std::string_view texto) const { return std::string_view(*this).substr(0, texto.size()) == texto; }

bool CVQString::TerminaCom(std::string_view texto) const {
  // The size test must come first: the unsigned subtraction would wrap for a longer `texto`, and
  // substr would throw.
  return size() >= texto.size() && std::string_view(*this).substr(size() - texto.size()) == texto;
}

void CVQString::CompletaEsquerda(int tamanho, char c) {
  // Compares as int, so a negative size adds nothing instead of turning into a huge unsigned
  // number.
  if (tamanho > static_cast<int>(size())) insert(0, static_cast<std::size_t>(tamanho) - size(), c);
}

void CVQString::CompletaDireita(int tamanho, char c) {
  if (tamanho > static_cast<int>(size())) append(static_cast<std::size_t>(tamanho) - size(), c);
}

// Without bSempre the separator goes in only between two non-empty texts: "a" joined with "" stays
// "a". With it, even two empty texts produce the separator.
void CVQString::Junta(std::string_view separador, std::string_view parte, bool bSempre) {
  if (bSempre || (!empty() && !parte.empty())) append(separador);
  append(parte);
}

CVQString& CVQString::Trunca(int limite) {
  if (limite < 0) limite = 0;
  if (static_cast<int>(size()) > limite) {
    resize(static_cast<std::size_t>(limite));
    // The marks count towards the limit: "abcdefgh" cut at 5 becomes "abcde" and then "ab...".
    if (limite >= 3) replace(size() - 3, 3, "...");
  }
  return *this;
}

CVQString ExtraiTrecho(std::string_view texto, int primeiro, int fim) {
  CVQString trecho;
  for (int i = primeiro; i < fim; ++i) {
    // Throws a pointer, so a handler must catch CInvalidArgException*. When primeiro >= fim the
    // loop does not run, and the result is empty even for indexes outside the text.
    if (i < 0 || i >= static_cast<int>(texto.size())) throw new CInvalidArgException;
    trecho.push_back(texto[static_cast<std::size_t>(i)]);
  }
  return trecho;
}

CVQString CVQString::Trecho(int primeiro, int fim) const { return ExtraiTrecho(*this, primeiro, fim); }

// Reads the leading number and ignores the rest: "12abc" gives 12 and "abc" gives 0.
int CVQString::ComoInteiro() const { return empty() ? 0 : static_cast<int>(std::strtol(c_str(), nullptr, 10)); }

// The :: is needed: without it the name would find this member and not the free function.
void CVQString::RemoveBrancosFinais() { *this = ::RemoveBrancosFinais(*this); }

void CVQString::ApenasDigitos() { *this = ::ApenasDigitos(*this); }

void CVQString::RemoveAspas() {
  // The free function edits a C string in place, so it gets a copy with the terminator. Reading it
  // back stops at the first NUL.
  std::vector<char> buffer(c_str(), c_str() + size() + 1);
  ::RemoveAspas(buffer.data());
  assign(buffer.data());
}

// The pointer holds until the text next changes its length, so LiberaBuffer comes after the last
// write.
char* CVQString::ObtemBuffer(int tamanhoMinimo) {
  if (tamanhoMinimo > static_cast<int>(size())) resize(static_cast<std::size_t>(tamanhoMinimo), '\0');
  return data();
}

void CVQString::LiberaBuffer(int tamanho) {
  if (tamanho < 0) {
    resize(std::strlen(c_str()));
  } else if (static_cast<std::size_t>(tamanho) <= size()) {
    resize(static_cast<std::size_t>(tamanho));
  }
}

CVQString CVQString::Formata(const char* formato, ...) {
  va_list valores;
  va_start(valores, formato);
  CVQString texto = FormataLista(formato, valores);
  va_end(valores);
  return texto;
}

// The first pass counts and the second writes. Each pass uses up its argument list, hence the
// copy. For "%d" with 42, n is 2, the buffer has 3 bytes for the terminator, and the final resize
// drops that byte. A format error and an empty result both give "".
CVQString CVQString::FormataLista(const char* formato, va_list valores) {
  if (!formato) return {};
  va_list copia;
  va_copy(copia, valores);
  int n = std::vsnprintf(nullptr, 0, formato, copia);
  va_end(copia);
  if (n <= 0) return {};
  std::string texto(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(texto.data(), texto.size(), formato, valores);
  texto.resize(static_cast<std::size_t>(n));
  return texto;
}

CVQString CVQString::CarregaTexto(UINT id) { return CarregaTextoRecurso(id); }
