/*
 * Parses the line-based text of a document's account splits into two arrays and writes the arrays
 * back as text. LeTexto converts the BSTR and LeTextoAnsi takes lines one after another off a
 * view, storing accounting splits, managerial splits and free text sections as it meets them.
 * GeraTexto walks the accounting splits and uses GetTextoConta and a single cursor over the
 * managerial ones to put each block after its split. The vectors' sizes are capacities; only the
 * entries below the two counts are splits.
 */
#include "server/financial/conta_fin.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "foundation/money/cy_texto.h"
#include "foundation/numbers/chave_composta.h"
#include "platform/text_encoding.h"

namespace {

// A field line is converted from a working buffer of 100 characters.
constexpr std::size_t kMaximoCampo = 99;
// Entries added when an array is full, and the sizes a parse starts with.
constexpr WORD kPassoContabeis = 30;
constexpr WORD kPassoGerenciais = 100;

// Takes the next line off `resto`: up to the first line feed or, when there is
// none, the first carriage return. Without either the line is empty and
// `resto` stays as it is.
std::string_view TomaLinha(std::string_view& resto) {
  std::size_t fim = resto.find('\n');
  // In CR LF text the CR stays at the end of the line; LeNumero stops at it, so 12 followed by a
  // CR still reads as 12.
  if (fim == std::string_view::npos) fim = resto.find('\r');
  if (fim == std::string_view::npos) return {};
  std::string_view linha = resto.substr(0, fim);
  resto.remove_prefix(fim + 1);
  return linha;
}

std::string_view Campo(std::string_view linha) { return linha.substr(0, kMaximoCampo); }

bool Espaco(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Leading blanks, an optional sign, digits up to the first other character;
// nothing readable gives 0. Held at the limits of a 32-bit number.
LONG LeNumero(std::string_view linha) {
  linha = Campo(linha);
  std::size_t i = 0;
  while (i < linha.size() && Espaco(linha[i])) ++i;
  bool negativo = false;
  if (i < linha.size() && (linha[i] == '+' || linha[i] == '-')) negativo = linha[i++] == '-';
  std::int64_t valor = 0;
  // One past the largest LONG, so -2147483648 can be read; a positive value is lowered to
  // 2147483647 after the sign is applied. Holding the value here at each digit also keeps the
  // product by 10 within 64 bits.
  constexpr std::int64_t kLimite = static_cast<std::int64_t>(std::numeric_limits<LONG>::max()) + 1;
  for (; i < linha.size() && linha[i] >= '0' && linha[i] <= '9'; ++i) {
    valor = valor * 10 + (linha[i] - '0');
    if (valor > kLimite) valor = kLimite;
  }
  if (negativo) valor = -valor;
  if (valor > std::numeric_limits<LONG>::max()) valor = std::numeric_limits<LONG>::max();
  return static_cast<LONG>(valor);
}

CY LeValor(std::string_view linha) {
  const std::string buffer(Campo(linha));
  CY valor;
  valor.int64 = 0;
  TextoComoCY(buffer.c_str(), valor);  // an amount beyond the range is held at its limit
  return valor;
}

void EscreveNumero(std::string& saida, long long valor) {
  saida += std::to_string(valor);
  saida += '\n';
}

void EscreveValor(std::string& saida, CY valor) {
  std::string texto;
  CYcomoTexto(valor, texto);
  saida += texto;
  saida += '\n';
}

}  // namespace

template <class T>
bool CContaFin::GarantePosicao(std::vector<T>& rateios, WORD indice, WORD passo) {
  // Index 65535 would take the count to 65536, which wraps to 0 in a WORD.
  if (indice == std::numeric_limits<WORD>::max()) return false;
  if (indice >= rateios.size()) {
    std::size_t capacidade = rateios.size() + passo;
    if (capacidade > std::numeric_limits<WORD>::max()) capacidade = std::numeric_limits<WORD>::max();
    rateios.resize(capacidade, T{});
  }
  return true;
}

void CContaFin::Reinicia(WORD capacidadeContabil, WORD capacidadeGerencial) {
  m_contabeis.assign(capacidadeContabil, RATEIO_CONTABIL{});
  m_gerenciais.assign(capacidadeGerencial, RATEIO_GERENCIAL{});
  m_qtdContabeis = 0;
  m_qtdGerenciais = 0;
  // Sections are keyed by split index, so old ones would attach to the new splits.
  m_textos.clear();
}

void CContaFin::LeTexto(BSTR texto, bool acrescenta) {
  LeTextoAnsi(vq::platform::Cp1252FromBstr(texto), acrescenta);
}

void CContaFin::LeTextoAnsi(std::string_view texto, bool acrescenta) {
  if (texto.empty()) {
    if (!acrescenta) Reinicia(0, 0);
    return;
  }
  if (!acrescenta || m_contabeis.empty()) Reinicia(kPassoContabeis, kPassoGerenciais);

  std::string_view resto = texto;
  std::string_view linha = TomaLinha(resto);
  // An empty line and a missing terminator look the same here, and both end the parse.
  while (!linha.empty()) {
    // Accounting block: the split counts before any of its fields is read.
    if (!GarantePosicao(m_contabeis, m_qtdContabeis, kPassoContabeis)) return;
    const WORD indice = m_qtdContabeis++;
    RATEIO_CONTABIL r{};
    r.cTipo = static_cast<signed char>(LeNumero(linha));
    r.vValor = LeValor(TomaLinha(resto));
    r.vValorSecundario = LeValor(TomaLinha(resto));
    // Negative numbers become the code with the same 32 bits: -1 gives 4294967295. GeraTexto
    // writes the code as a signed number, which this cast undoes.
    const DWORD chave = static_cast<DWORD>(LeNumero(TomaLinha(resto)));
    r.iChaveAlta = ParteAltaChave(chave);
    r.iChaveBaixa = static_cast<WORD>(ParteBaixaChave(chave));
    r.iContaContabil = LeNumero(TomaLinha(resto));
    r.iCodigo = static_cast<WORD>(LeNumero(TomaLinha(resto)));
    r.iFilial = static_cast<WORD>(LeNumero(TomaLinha(resto)));
    r.cMarca1 = static_cast<signed char>(LeNumero(TomaLinha(resto)));
    r.cMarca2 = static_cast<signed char>(LeNumero(TomaLinha(resto)));
    m_contabeis[indice] = r;

    linha = TomaLinha(resto);
    if (linha.empty()) return;
    if (linha.front() == 'C') {
      // The section is cut at the carriage return and not by TomaLinha, since it may hold line
      // feeds.
      const std::size_t fim = resto.find('\r');
      if (fim == std::string_view::npos) return;
      m_textos += std::to_string(indice);
      m_textos += '\n';
      m_textos += resto.substr(0, fim + 1);
      resto.remove_prefix(fim + 1);
      linha = TomaLinha(resto);
      if (linha.empty()) return;
    }

    while (linha.front() == 'G') {
      if (!GarantePosicao(m_gerenciais, m_qtdGerenciais, kPassoGerenciais)) return;
      RATEIO_GERENCIAL g{};
      g.vValor = LeValor(TomaLinha(resto));
      g.vValorSecundario = LeValor(TomaLinha(resto));
      g.vValorTerciario = LeValor(TomaLinha(resto));
      g.iContaGerencial = LeNumero(TomaLinha(resto));
      g.iContaContabil = LeNumero(TomaLinha(resto));
      g.cMarca = static_cast<signed char>(LeNumero(TomaLinha(resto)));
      const LONG pai = LeNumero(TomaLinha(resto));
      // When appending, the position in the whole set replaces the number in the text: after one
      // held split, the first new one has index 1 and parent 2.
      g.iRateioPai = acrescenta ? indice + 1 : pai;
      m_gerenciais[m_qtdGerenciais++] = g;
      // A line that is not a G line is the kind line of the next accounting block, read at the top
      // of the outer loop.
      linha = TomaLinha(resto);
      if (linha.empty()) return;
    }
  }
}

void CContaFin::GeraTexto(BSTR* texto) {
  std::string saida;
  std::size_t cursor = 0;  // managerial splits are written in order, after their split
  for (WORD j = 0; j < m_qtdContabeis; ++j) {
    const RATEIO_CONTABIL r = m_contabeis[j];
    EscreveNumero(saida, r.cTipo);
    EscreveValor(saida, r.vValor);
    EscreveValor(saida, r.vValorSecundario);
    EscreveNumero(saida, static_cast<LONG>(CompoeChave(r.iChaveBaixa, r.iChaveAlta)));
    EscreveNumero(saida, r.iContaContabil);
    EscreveNumero(saida, r.iCodigo);
    EscreveNumero(saida, r.iFilial);
    EscreveNumero(saida, r.cMarca1);
    EscreveNumero(saida, r.cMarca2);
    if (!m_textos.empty()) {
      const std::string secao = GetTextoConta(j);
      // The section ends with its own carriage return, so an empty result can only mean there is
      // none.
      if (!secao.empty()) saida += "C\n" + secao;
    }
    for (; cursor < m_qtdGerenciais; ++cursor) {
      RATEIO_GERENCIAL& g = m_gerenciais[cursor];
      const LONG pai = g.iRateioPai;
      // The first managerial split that belongs elsewhere stays at the cursor and is tried again
      // after the next accounting split. Parent 0 is matched by account alone.
      if (g.iContaContabil != r.iContaContabil || (pai != 0 && pai != j + 1)) break;
      if (g.cMarca == 0) g.cMarca = 1;
      saida += "G\n";
      EscreveValor(saida, g.vValor);
      EscreveValor(saida, g.vValorSecundario);
      EscreveValor(saida, g.vValorTerciario);
      EscreveNumero(saida, g.iContaGerencial);
      EscreveNumero(saida, r.iContaContabil);
      EscreveNumero(saida, g.cMarca);
      EscreveNumero(saida, pai);
    }
  }
  // A text that ends with a free text section already has its final carriage return; otherwise the
  // last line feed is turned into one.
  if (!saida.empty() && saida.back() != '\r') {
    const std::size_t ultima = saida.rfind('\n');
    if (ultima != std::string::npos) saida[ultima] = '\r';
  }
  *texto = vq::platform::BstrFromCp1252(saida);
}

WORD CContaFin::SetFilialPadrao(WORD filial) {
  for (WORD j = 0; j < m_qtdContabeis; ++j) {
    if (m_contabeis[j].iFilial == 0) m_contabeis[j].iFilial = filial;
  }
  return m_qtdContabeis;
}

std::string CContaFin::GetTextoConta(int n) const {
  std::string_view resto = m_textos;
  for (;;) {
    const std::size_t lf = resto.find('\n');
    if (lf == std::string_view::npos) return {};
    const std::size_t cr = resto.find('\r', lf + 1);
    if (cr == std::string_view::npos) return {};
    // cr - lf counts the carriage return too: with index 1 and text "nota", lf is 1 and cr is 6,
    // which gives 5 characters.
    if (LeNumero(resto.substr(0, lf)) == n) return std::string(resto.substr(lf + 1, cr - lf));
    resto.remove_prefix(cr + 1);
  }
}
