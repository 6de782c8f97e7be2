/*
 * Finds a product's message by its code in a text file and builds the text of error boxes from it.
 * GetMensagem loads the whole file, walks it line by line and compares each leading number with
 * the code. TextoDoErro puts a generic text in place of an empty one and appends the system's text
 * of the OS error; MostraErro chains the two and shows the result. No state is kept between calls,
 * so an edited file takes effect at the next lookup.
 */
#include "foundation/errors/vq_mensagem.h"

#include <climits>
#include <cstdio>
#include <optional>

#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/errors/vq_tabela_erros_so.h"
#include "foundation/registry/vq_pastas.h"
#include "foundation/registry/vq_produtos.h"
#include "foundation/system/vq_caminhos.h"
#include "platform/file.h"

namespace {

// Lines are read with at most this many characters; a longer line is read in pieces.
constexpr std::size_t kMaiorLinha = 1023;
// The text of a line starts after its code and padding.
constexpr std::size_t kInicioTexto = 8;

// The whole file, with its line ends as text mode gives them ("\r\n" read as "\n").
std::optional<std::string> LeArquivoTexto(const std::string& caminho) {
  // Sharing for writing as well lets the file be opened while another process holds it open for
  // writing.
  HANDLE arquivo = CreateFileA(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (arquivo == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bruto;
  char bloco[4096];
  DWORD lidos = 0;
  bool ok = true;
  // A successful read of zero bytes marks the end of the file. A failed read leaves ok false, and
  // the part already read is discarded rather than searched.
  while ((ok = ReadFile(arquivo, bloco, sizeof bloco, &lidos, nullptr) != FALSE) && lidos > 0)
    bruto.append(bloco, lidos);
  CloseHandle(arquivo);
  if (!ok) return std::nullopt;
  std::string texto;
  texto.reserve(bruto.size());
  // A '\r' is dropped only directly before '\n'; a lone one stays in the text.
  for (std::size_t i = 0; i < bruto.size(); ++i)
    if (!(bruto[i] == '\r' && i + 1 < bruto.size() && bruto[i + 1] == '\n')) texto += bruto[i];
  return texto;
}

// The leading number of a line: blanks skipped, an optional sign, digits; 0 without.
LONG NumeroDaLinha(const std::string& linha) {
  std::size_t i = 0;
  while (i < linha.size() && (linha[i] == ' ' || (linha[i] >= '\t' && linha[i] <= '\r'))) ++i;
  bool negativo = false;
  if (i < linha.size() && (linha[i] == '+' || linha[i] == '-')) negativo = linha[i++] == '-';
  long long valor = 0;
  for (; i < linha.size() && linha[i] >= '0' && linha[i] <= '9'; ++i) {
    valor = valor * 10 + (linha[i] - '0');
    // Stopping once the value passes 2147483648 keeps valor far from overflow however many digits
    // follow, and still lets -2147483648 through exactly. Larger numbers are clamped below.
    if (valor > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negativo) valor = -valor;
  if (valor > INT_MAX) return INT_MAX;
  if (valor < INT_MIN) return INT_MIN;
  return static_cast<LONG>(valor);
}

// The message of a line: from its ninth character, "\n" pairs as line breaks, without
// one final line break.
std::string TextoDaLinha(const std::string& linha) {
  std::string texto;
  if (linha.size() > kInicioTexto) {
    for (std::size_t i = kInicioTexto; i < linha.size(); ++i) {
      if (linha[i] == '\\' && i + 1 < linha.size() && linha[i + 1] == 'n') {
        texto += '\n';
        ++i;
      } else {
        texto += linha[i];
      }
    }
  }
  // GetMensagem leaves the '\n' on the line, and this removes it. Only one goes, so an escaped
  // break just before the line end survives.
  if (!texto.empty() && texto.back() == '\n') texto.pop_back();
  return texto;
}

}  // namespace

std::string CVQMensagem::GetMensagem(LONG iCodigo, LONG iSistema) {
  std::string caminho = JuntaCaminho(GetPastaMensagens(), "VQ" + GetSiglaSistema(iSistema) + "Mens.txt");
  std::optional<std::string> conteudo = LeArquivoTexto(caminho);
  if (!conteudo) {
    CaixaMensagem("N\xE3o foi poss\xEDvel abrir o arquivo texto de Mensagens " + caminho +
                      ". Caso o caminho esteja correto, atualize o arquivo.",
                  "Erro", MB_ICONEXCLAMATION);
    return std::string();
  }
  const std::string& texto = *conteudo;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    fim = fim == std::string::npos ? texto.size() : fim + 1;
    // The rest of a long line is then treated as a line of its own, number included: 2000
    // characters are read as 1023 and 977.
    if (fim - inicio > kMaiorLinha) fim = inicio + kMaiorLinha;
    std::string linha = texto.substr(inicio, fim - inicio);
    if (NumeroDaLinha(linha) == iCodigo) return TextoDaLinha(linha);
    inicio = fim;
  }
  return std::string();
}

std::string TextoDoErro(const std::string& texto, LONG iCodigo, DWORD dwErroSO) {
  std::string resultado = texto;
  if (resultado.empty()) {
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the 'd'
    // of "digo" would become part of \xF3.
    char desconhecido[64];
    std::snprintf(desconhecido, sizeof desconhecido, "Erro desconhecido encontrado. C\xF3" "digo (%d)",
                  static_cast<int>(iCodigo));
    resultado = desconhecido;
  }
  std::string texto_so = dwErroSO != 0 ? CVQMensagem::TextoErroSO(dwErroSO) : std::string();
  if (!texto_so.empty()) resultado += "\nErro do SO: " + std::to_string(dwErroSO) + " - " + texto_so;
  return resultado;
}

void CVQMensagem::MostraErro(LONG iCodigo, LONG iSistema, DWORD dwErroSO, UINT estilo) {
  CaixaMensagem(TextoDoErro(GetMensagem(iCodigo, iSistema), iCodigo, dwErroSO), GetNomeSistema(iSistema), estilo);
}

std::string CVQMensagem::TextoErroSO(DWORD dwErroSO) { return TextoDoErroSO(dwErroSO); }
