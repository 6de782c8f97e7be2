/*
 * Reorders a list of account entries by giving each one a sort key of two parts, a classification
 * and a name, sorting the keys and writing the entries anew from the chart records. One pass in
 * chart order builds the keys, because an account's key depends on the titles and the group met
 * before it. The list must therefore arrive in chart order, and the reader is called twice for
 * each account.
 */
#include "reports/ordem_alfabetica.h"

#include <algorithm>
#include <cstring>

#include "foundation/numbers/bcd.h"
#include "reports/base_relatorios.h"

namespace {

constexpr int kClassificacaoCompactada = sizeof(_REGCON_INDEXPS::ClassificacaoCompactada);
constexpr std::size_t kClassificacaoChave = 28;

char Dobra(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  switch (c) {
    case 0xC1: case 0xC2: case 0xC3: case 0xE1: case 0xE2: case 0xE3: return 'A';
    case 0xC7: case 0xE7: return 'C';
    case 0xC9: case 0xCA: case 0xE9: case 0xEA: return 'E';
    case 0xCD: case 0xED: return 'I';
    case 0xD3: case 0xD4: case 0xD5: case 0xF3: case 0xF4: case 0xF5: return 'O';
    case 0xDA: case 0xFA: return 'U';
    default: return static_cast<char>(c);
  }
}

template <std::size_t N>
void PoeChave(BYTE (&chave)[N], const std::string& texto, std::size_t maximo) {
  // The zero filling makes equal texts give equal keys. A text as long as the field fills it
  // without a terminator.
  std::memset(chave, 0, N);
  std::memcpy(chave, texto.data(), std::min({texto.size(), maximo, N}));
}

std::string TextoAteNul(const char* texto, std::size_t tamanho) { return std::string(texto, strnlen(texto, tamanho)); }

// Whether `classificacao` lies under the title `titulo` ("1.01" holds "1.01.05").
bool Sob(const std::string& titulo, const std::string& classificacao) {
  // The dot is required so that "1.01" does not hold "1.010".
  return classificacao.size() > titulo.size() && classificacao.compare(0, titulo.size(), titulo) == 0 &&
         classificacao[titulo.size()] == '.';
}

}  // namespace

std::string DobraNome(const std::string& nome) {
  std::string dobrado(nome);
  for (char& c : dobrado) c = Dobra(static_cast<unsigned char>(c));
  return dobrado;
}

void OrdenaContasAlfabeticamente(std::vector<_REGCON_INDEXPS>* contas,
                                 const std::function<_RegContaPS(ULONG)>& leitor) {
  std::vector<CONTA_ALFABETICA> registros(contas->size());
  std::vector<std::string> titulos;  // the enclosing titles of the account met last
  std::string grupo;
  for (std::size_t j = 0; j < contas->size(); ++j) {
    CONTA_ALFABETICA& a = registros[j];
    // The entry's number also carries the kContaNaoTitulo mark, which the reader must not get.
    a.iConta = (*contas)[j].iConta & kMascaraNumeroConta;
    char texto[2 * kClassificacaoCompactada + 1] = {};
    DescompactaBCD(texto, (*contas)[j].ClassificacaoCompactada, kClassificacaoCompactada);
    const std::string classificacao = TextoAteNul(texto, kClassificacaoChave);
    const _RegContaPS registro = leitor(a.iConta);
    const std::string nome = TextoAteNul(registro.szNome, sizeof registro.szNome);
    while (!titulos.empty() && !Sob(titulos.back(), classificacao)) titulos.pop_back();
    if (registro.cTipo == 'T') {
      PoeChave(a.szClassificacao, classificacao, kClassificacaoChave);
      PoeChave(a.szNome, nome, sizeof a.szNome);
      // Titles that do not enclose this one were popped above, so the stack is a single path: at
      // "1.01.05", "1.01.01" goes and "1.01" stays.
      titulos.push_back(classificacao);
      continue;
    }
    // In byte order 'A' follows the digits, so "1.01.A" comes after "1.01.01" and "1.01.01.A". An
    // account met before any title gets an empty key.
    const std::string chave = titulos.empty() ? std::string() : titulos.back() + ".A";
    PoeChave(a.szClassificacao, chave, sizeof a.szClassificacao);
    std::string dobrado = DobraNome(nome);
    if (registro.cTipo == 'G') grupo = dobrado;
    // Behind a group "MERCADO" the account is keyed "MERCADOA", its own name playing no part.
    if (registro.cTipo == 'S') dobrado = grupo + "A";
    PoeChave(a.szNome, dobrado, sizeof a.szNome);
  }
  std::sort(registros.begin(), registros.end(), [](const CONTA_ALFABETICA& x, const CONTA_ALFABETICA& y) {
    return CBaseRelatorios::ComparaContaAlfabetica(&x, &y) < 0;
  });
  for (std::size_t j = 0; j < registros.size(); ++j) {
    const _RegContaPS registro = leitor(registros[j].iConta);
    _REGCON_INDEXPS& entrada = (*contas)[j];
    // Clearing the entry drops what the account formerly in this place left; number, mark and
    // classification are then all set from the sorted account.
    entrada = {};
    entrada.iConta = registros[j].iConta | (registro.cTipo == 'T' ? 0u : kContaNaoTitulo);
    CompactaBCD(registro.szClassificacao, entrada.ClassificacaoCompactada, kClassificacaoCompactada);
  }
}
