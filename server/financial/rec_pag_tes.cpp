/*
 * Keeps the financial documents of a request in memory as raw server records and hands out copies
 * by position. SetTitulos and SetLancamentos fetch whole lists; settlements and splits are fetched
 * on the first call that asks for their number and cached under a key of position, settlement,
 * split and managerial split. The order is therefore Inicializa, a Set call, the GetQuantidade
 * methods, the other getters, then the Remove methods. Failed server calls go to the error
 * reporter and leave records missing instead of being returned, while a position outside a list
 * throws.
 */
#include "server/financial/rec_pag_tes.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include "foundation/dates/mes_ano.h"
#include "foundation/errors/cexception.h"
#include "platform/text_encoding.h"
#include "server/financial/conta_fin.h"
#include "server/financial/registro_financeiro.h"

namespace {

constexpr LONG kComponenteRecPag = 200;
constexpr LONG kComponenteTesouraria = 201;
// What the error reporter is told of the failing place.
constexpr const char* kArquivoFonte = "RecPagTes.cpp";
constexpr const char* kDataCompilacao = __DATE__ " " __TIME__;

// Message number and line of each failing call.
struct Falha {
  // Both numbers are fixed identifiers passed to the reporter. The line is not taken from
  // __LINE__, so it does not follow edits made here.
  LONG mensagem;
  LONG linha;
};
constexpr Falha kCriaRecPag{268623, 53};
constexpr Falha kInicializaRecPag{268631, 61};
constexpr Falha kFiltroInicial{285153, 72};
constexpr Falha kCriaTesouraria{268721, 80};
constexpr Falha kInicializaTesouraria{268739, 88};
constexpr Falha kBuscaContas{268755, 338};
constexpr Falha kFiltroTitulos{268640, 465};
constexpr Falha kBaixas{268704, 786};

// Type codes of IRecPag::BuscaContas.
constexpr SHORT kTipoLancamento = 1;
constexpr SHORT kTipoTituloPagar = 2;
constexpr SHORT kTipoBaixaPagar = 3;
constexpr SHORT kTipoTituloReceber = 4;
constexpr SHORT kTipoBaixaReceber = 5;

// The three failures of one BuscaDocumentos run, which lets titles and treasury entries share the
// fetching code and still report their own numbers.
struct FalhasBusca {
  Falha quantidade;
  Falha ponteiros;
  Falha registros;
};
constexpr FalhasBusca kBuscaTitulos{{268658, 474}, {268666, 485}, {268674, 494}};
constexpr FalhasBusca kBuscaLancamentos{{268771, 926}, {268780, 937}, {268798, 946}};

// The count, position and record calls of a request: the records of
// `tamanho` bytes each, or none when a call fails or selects nothing.
std::vector<BYTE> BuscaDocumentos(const std::function<HRESULT(LONG*)>& quantidade,
                                  const std::function<HRESULT(LONG, BYTE*)>& ponteiros,
                                  const std::function<HRESULT(LONG, const BYTE*, BYTE*)>& registros,
                                  std::size_t tamanho, const FalhasBusca& falhas,
                                  const std::function<void(HRESULT, const Falha&)>& relata) {
  // Starts at 0 so that a failed count call that writes nothing selects no records.
  LONG n = 0;
  HRESULT hr = quantidade(&n);
  if (hr != S_OK) relata(hr, falhas.quantidade);
  if (n <= 0) return {};
  // The positions are passed to the record call exactly as received. Widening n before the
  // multiplication keeps the size out of 32-bit arithmetic where size_t is wider, and n is known
  // to be positive here.
  std::vector<BYTE> posicoes(static_cast<std::size_t>(n) * kTamanhoPosicao);
  hr = ponteiros(n, posicoes.data());
  if (hr != S_OK) {
    relata(hr, falhas.ponteiros);
    return {};
  }
  std::vector<BYTE> documentos(static_cast<std::size_t>(n) * tamanho);
  hr = registros(n, posicoes.data(), documentos.data());
  if (hr != S_OK) {
    relata(hr, falhas.registros);
    return {};
  }
  return documentos;
}

// A title is receivable on 'R' alone; any other type byte is treated as payable when the type code
// is chosen.
bool Receber(const BYTE* titulo) { return LeCampo<char>(titulo, kTituloTipo) == 'R'; }

}  // namespace

// The three small numbers get 16 bits each, so they do not overlap: settlement 1, split 2,
// managerial 3 pack into 0x100020003. The position is mixed in through its own multiplier, and the
// final shift brings high bits down to the low ones. Equal hashes cost time only, since the map
// still compares the keys.
std::size_t CRecPagTes::HashChave::operator()(const Chave& c) const noexcept {
  const std::uint64_t numeros = (static_cast<std::uint64_t>(c.baixa) << 32) |
                                (static_cast<std::uint64_t>(c.rateio) << 16) | c.gerencial;
  std::uint64_t h = (numeros * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.posicao)) * 0xC2B2AE3D27D4EB4Full);
  return static_cast<std::size_t>(h ^ (h >> 31));
}

// Also frees the split texts, so any REG_CONTA copied out earlier holds a dangling bstrTexto
// afterwards.
void CRecPagTes::Rateios::Limpa() {
  contabeis.clear();
  gerenciais.clear();
}

// Room for about one split per document, which avoids early rehashing; the maps still grow beyond
// n.
void CRecPagTes::Rateios::Reserva(std::size_t n) {
  contabeis.reserve(n);
  gerenciais.reserve(n);
}

CRecPagTes::CRecPagTes(IServidoresFinanceiros& servidores) : m_servidores(&servidores) {}

CRecPagTes::~CRecPagTes() {
  m_pITesouraria.reset();
  m_pIRecPag.reset();
}

// Adds the company, source name and build time to each report, which is why Inicializa stores the
// company before it creates a server.
void CRecPagTes::Relata(HRESULT hr, LONG mensagem, LONG componente, LONG linha) const {
  m_servidores->RelataErro(hr, mensagem, componente, m_empresa, kArquivoFonte, linha, kDataCompilacao);
}

void CRecPagTes::Inicializa(const std::string& empresa, WORD usuario, LONG sessao) {
  // The servers are bound to the user's session as well as to the company.
  if (m_inicializado && empresa == m_empresa && usuario == m_usuario && sessao == m_sessao) return;
  // Set before the servers are created, so a repeated call with the same three values returns at
  // once whatever came of the creation. A change in any of them drops both servers and creates new
  // ones.
  m_inicializado = true;
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_pITesouraria.reset();
  m_pIRecPag.reset();

  HRESULT hr = m_servidores->CriaRecPag(&m_pIRecPag);
  if (hr != S_OK || !m_pIRecPag) {
    m_pIRecPag.reset();
    Relata(hr, kCriaRecPag.mensagem, kComponenteRecPag, kCriaRecPag.linha);
  } else {
    vq::platform::UniqueBstr nome(vq::platform::BstrFromCp1252(empresa));
    hr = m_pIRecPag->Inicializa(nome.get(), usuario, sessao);
    // A failure here is reported but the server is kept, and the initial filter is still sent to
    // it.
    if (hr != S_OK) Relata(hr, kInicializaRecPag.mensagem, kComponenteRecPag, kInicializaRecPag.linha);
    BYTE filtro[kTamanhoFiltroTitulo] = {};
    filtro[kFiltroAtivo] = 'S';
    hr = m_pIRecPag->SetFiltro(filtro);
    if (hr != S_OK) Relata(hr, kFiltroInicial.mensagem, kComponenteRecPag, kFiltroInicial.linha);
  }

  // Created whether or not the first server exists. Treasury entries can then be listed, but their
  // splits come through m_pIRecPag and stay at 0 without it.
  hr = m_servidores->CriaTesouraria(&m_pITesouraria);
  if (hr != S_OK || !m_pITesouraria) {
    m_pITesouraria.reset();
    Relata(hr, kCriaTesouraria.mensagem, kComponenteTesouraria, kCriaTesouraria.linha);
  } else {
    vq::platform::UniqueBstr nome(vq::platform::BstrFromCp1252(empresa));
    hr = m_pITesouraria->Inicializa(nome.get(), usuario, sessao);
    if (hr != S_OK) Relata(hr, kInicializaTesouraria.mensagem, kComponenteTesouraria, kInicializaTesouraria.linha);
  }
}

// Takes the request by value, so marking the filter active does not touch the caller's copy.
// Without a server the titles already held stay as they are.
void CRecPagTes::SetTitulos(PEDIDO_TITULOS pedido) {
  if (!m_pIRecPag) return;
  pedido.filtro[kFiltroAtivo] = 'S';
  // The count call takes no filter argument, so the filter has to be set on the server before it.
  HRESULT hr = m_pIRecPag->SetFiltro(pedido.filtro);
  if (hr != S_OK) Relata(hr, kFiltroTitulos.mensagem, kComponenteRecPag, kFiltroTitulos.linha);

  vq::platform::UniqueBstr tipo(vq::platform::BstrFromCp1252(pedido.tipo));
  IRecPagServidor& servidor = *m_pIRecPag;
  const std::vector<BYTE> registros = BuscaDocumentos(
      [&](LONG* n) {
        return servidor.BuscaQuantidade(tipo.get(), pedido.iDiaInicial, pedido.iDiaFinal, pedido.iValor,
                                        pedido.iValor1, pedido.iValor2, n);
      },
      [&](LONG n, BYTE* p) { return servidor.BuscaPonteiros(n, p); },
      [&](LONG n, const BYTE* p, BYTE* r) { return servidor.BuscaRegistros(n, p, r); }, kTamanhoTitulo,
      kBuscaTitulos, [&](HRESULT hr, const Falha& f) { Relata(hr, f.mensagem, kComponenteRecPag, f.linha); });
  const std::size_t n = registros.size() / kTamanhoTitulo;
  // An empty answer leaves the earlier list in place, and a new one replaces the titles but not
  // the settlements and splits cached by position. RemoveTitulos must therefore come between two
  // requests, or position 0 of the new list could answer with data of the old one.
  if (n == 0) return;
  m_titulos.assign(n, REG_TITULO{});
  for (std::size_t i = 0; i < n; ++i)
    std::memcpy(m_titulos[i].registro, registros.data() + i * kTamanhoTitulo, kTamanhoTitulo);
  m_baixas.reserve(n);
  m_rateiosTitulos.Reserva(n);
  m_rateiosBaixas.Reserva(n);
}

// Here the filter travels with the count call itself, with no separate call to set it. As with
// titles, an empty answer keeps the earlier list, so RemoveLancamentos belongs before a new
// request.
void CRecPagTes::SetLancamentos(PEDIDO_LANCAMENTOS pedido) {
  if (!m_pITesouraria) return;
  ITesourariaServidor& servidor = *m_pITesouraria;
  const std::vector<BYTE> registros = BuscaDocumentos(
      [&](LONG* n) { return servidor.BuscaQuantidade(pedido.filtro, pedido.iValor1, pedido.iValor2, n); },
      [&](LONG n, BYTE* p) { return servidor.BuscaPonteiros(n, p); },
      [&](LONG n, const BYTE* p, BYTE* r) { return servidor.BuscaRegistros(n, p, r); },
      kTamanhoLancamentoTesouraria, kBuscaLancamentos,
      [&](HRESULT hr, const Falha& f) { Relata(hr, f.mensagem, kComponenteTesouraria, f.linha); });
  const std::size_t n = registros.size() / kTamanhoLancamentoTesouraria;
  if (n == 0) return;
  m_lancamentos.assign(n, REG_LANCAMENTO{});
  for (std::size_t i = 0; i < n; ++i) {
    std::memcpy(m_lancamentos[i].registro, registros.data() + i * kTamanhoLancamentoTesouraria,
                kTamanhoLancamentoTesouraria);
  }
  m_rateiosLancamentos.Reserva(n);
}

// Negative positions are tested before the cast, which would turn them into huge indexes. The
// exception is thrown by pointer, so a handler has to catch a pointer.
template <class T>
const T& CRecPagTes::Documento(const std::vector<T>& lista, LONG posicao) {
  if (posicao < 0 || static_cast<std::size_t>(posicao) >= lista.size()) throw new CInvalidArgException();
  return lista[static_cast<std::size_t>(posicao)];
}

// Reuses the range check of the const overload; casting the const away is valid because the list
// passed in is not const.
template <class T>
T& CRecPagTes::Documento(std::vector<T>& lista, LONG posicao) {
  return const_cast<T&>(Documento(static_cast<const std::vector<T>&>(lista), posicao));
}

// The caller's buffer must hold kTamanhoTitulo bytes; the same pointer comes back so that the call
// can be used in an expression.
BYTE* CRecPagTes::GetTitulo(BYTE* registro, LONG posicao) const {
  std::memcpy(registro, Documento(m_titulos, posicao).registro, kTamanhoTitulo);
  return registro;
}

BYTE* CRecPagTes::GetLancamento(BYTE* registro, LONG posicao) const {
  std::memcpy(registro, Documento(m_lancamentos, posicao).registro, kTamanhoLancamentoTesouraria);
  return registro;
}

// Reads the cache without fetching, so GetQuantidadeBaixas must have run for the title. An unknown
// settlement gives a zeroed record instead of an exception.
BYTE* CRecPagTes::GetBaixa(BYTE* registro, LONG posicao, WORD baixa) const {
  const auto it = m_baixas.find(Chave{posicao, baixa});
  if (it == m_baixas.end()) {
    std::memset(registro, 0, kTamanhoBaixa);
  } else {
    std::memcpy(registro, it->second.registro, kTamanhoBaixa);
  }
  return registro;
}

WORD CRecPagTes::GetQuantidadeBaixas(LONG posicao) {
  REG_TITULO& titulo = Documento(m_titulos, posicao);
  if (titulo.cBaixasBuscadas) return titulo.iQuantidadeBaixas;
  // Marked before the outcome is known: a title with nothing settled, or one whose fetch fails, is
  // not asked about again.
  titulo.cBaixasBuscadas = 1;
  if (LeCampo<CY>(titulo.registro, kTituloBaixado).int64 <= 0 || !m_pIRecPag) return titulo.iQuantidadeBaixas;

  // The number comes from the title's own record and sizes the buffer for the server. If the fetch
  // fails it is still returned, with nothing cached: GetBaixa then gives zeros and
  // GetQuantidadeContabeisBaixa gives 0.
  const WORD n = LeCampo<WORD>(titulo.registro, kTituloBaixas);
  titulo.iQuantidadeBaixas = n;
  std::vector<BYTE> registros(static_cast<std::size_t>(n) * kTamanhoBaixa);
  const HRESULT hr =
      m_pIRecPag->BuscaRegistrosBaixa(DMAcomoMA(LeCampo<WORD>(titulo.registro, kTituloDia)),
                                      LeCampo<DWORD>(titulo.registro, kTituloDocumento), n, registros.data());
  if (hr != S_OK) {
    Relata(hr, kBaixas.mensagem, kComponenteRecPag, kBaixas.linha);
    return n;
  }
  for (WORD d = 0; d < n; ++d) {
    REG_BAIXA baixa{};
    std::memcpy(baixa.registro, registros.data() + static_cast<std::size_t>(d) * kTamanhoBaixa, kTamanhoBaixa);
    m_baixas[Chave{posicao, d}] = baixa;
  }
  return n;
}

// Picks the document number, type code and cache by kind of document, fetches the split text, and
// stores each split with its managerial splits under zero-based numbers. On an early return the
// document's number of splits is left unchanged.
void CRecPagTes::BuscaContas(LONG posicao, WORD baixa, SHORT tipo) {
  const BYTE* registro = nullptr;
  DWORD documento = 0;
  SHORT tipoServidor = 0;
  WORD dia = 0;
  WORD filial = 0;
  Rateios* rateios = nullptr;
  REG_BAIXA* baixaGuardada = nullptr;
  switch (tipo) {
    case kTitulo:
    case kBaixa: {
      const REG_TITULO& titulo = Documento(m_titulos, posicao);
      // A title whose record says it has no splits costs no server call. A settlement goes on to
      // the request without such a test.
      if (tipo == kTitulo && LeCampo<WORD>(titulo.registro, kTituloContas) == 0) return;
      const bool receber = Receber(titulo.registro);
      // A settlement uses the date and branch of its title but its own document number. Settlement
      // 900 of a receivable is asked for with the month of the title's date, 900 and code 5.
      dia = LeCampo<WORD>(titulo.registro, kTituloDia);
      filial = LeCampo<WORD>(titulo.registro, kTituloFilial);
      if (tipo == kTitulo) {
        registro = titulo.registro;
        documento = LeCampo<DWORD>(registro, kTituloDocumento);
        tipoServidor = receber ? kTipoTituloReceber : kTipoTituloPagar;
        rateios = &m_rateiosTitulos;
      } else {
        // A settlement that was never fetched has no document to ask about.
        const auto it = m_baixas.find(Chave{posicao, baixa});
        if (it == m_baixas.end()) return;
        // The pointer stays valid to the end of the method, because nothing below inserts into or
        // erases from m_baixas.
        baixaGuardada = &it->second;
        registro = baixaGuardada->registro;
        documento = LeCampo<DWORD>(registro, kBaixaDocumento);
        tipoServidor = receber ? kTipoBaixaReceber : kTipoBaixaPagar;
        rateios = &m_rateiosBaixas;
      }
      break;
    }
    case kLancamento: {
      const REG_LANCAMENTO& lancamento = Documento(m_lancamentos, posicao);
      if (LeCampo<WORD>(lancamento.registro, kLancamentoContas) == 0) return;
      registro = lancamento.registro;
      documento = LeCampo<DWORD>(registro, kLancamentoDocumento);
      tipoServidor = kTipoLancamento;
      dia = LeCampo<WORD>(registro, kLancamentoDia);
      filial = LeCampo<WORD>(registro, kLancamentoFilial);
      rateios = &m_rateiosLancamentos;
      break;
    }
    default:
      return;
  }
  if (!m_pIRecPag) return;

  vq::platform::UniqueBstr texto;
  const HRESULT hr = m_pIRecPag->BuscaContas(DMAcomoMA(dia), documento, tipoServidor, texto.receive());
  // Only negative results count as failures, unlike the tests against S_OK elsewhere. Any text
  // received with one is dropped, so none of it is read as splits.
  if (hr < 0) {
    Relata(hr, kBuscaContas.mensagem, kComponenteRecPag, kBuscaContas.linha);
    texto.reset();
  }
  CContaFin contas;
  contas.LeTexto(texto.get());
  texto.reset();
  // Gives the document's branch to the splits that name none and returns the number of splits. It
  // has to precede the loop, which copies the branch of each split.
  const WORD quantidade = contas.SetFilialPadrao(filial);

  const WORD numeroBaixa = tipo == kBaixa ? baixa : 0;
  // Title and entry keys leave the settlement part 0.
  auto chave = [&](WORD g, WORD u) {
    return tipo == kBaixa ? Chave{posicao, numeroBaixa, g, u} : Chave{posicao, 0, g, u};
  };
  for (WORD g = 0; g < quantidade; ++g) {
    const CContaFin::RATEIO_CONTABIL r = contas.GetContabeis()[g];
    ContaGuardada guardada;
    guardada.conta.iConta = static_cast<DWORD>(r.iContaContabil);
    guardada.conta.vValor = r.vValor;
    guardada.conta.iFilial = r.iFilial;
    guardada.conta.iCodigo = r.iCodigo;
    guardada.conta.iReservado = 0;
    const std::string secao = contas.GetTextoConta(g);
    if (!secao.empty()) guardada.texto.reset(vq::platform::BstrFromCp1252(secao));
    // The stored split owns the text and conta only points to it. Moving guardada into the map
    // hands the same string over, so the pointer remains good.
    guardada.conta.bstrTexto = guardada.texto.get();
    for (WORD k = 0; k < contas.GetQuantidadeGerenciais(); ++k) {
      const CContaFin::RATEIO_GERENCIAL m = contas.GetGerenciais()[k];
      // Parents are numbered from 1 and g from 0, so a managerial split with parent 2 belongs to g
      // = 1. The whole list is scanned for each split, so the order of the managerial splits
      // between parents does not matter.
      if (m.iRateioPai != g + 1) continue;
      REG_CONTA_GERENCIAL gerencial{};
      gerencial.iContaGerencial = static_cast<DWORD>(m.iContaGerencial);
      gerencial.vValor = m.vValor;
      // The running count serves as the key, so the managerial numbers restart at 0 in each split
      // and run without gaps up to the number QuantidadeGerenciais returns.
      rateios->gerenciais[chave(g, guardada.iQuantidadeGerenciais)] = gerencial;
      ++guardada.iQuantidadeGerenciais;
    }
    rateios->contabeis[chave(g, 0)] = std::move(guardada);
  }

  if (tipo == kBaixa) {
    // Settlements are marked here, while titles and treasury entries are marked by their
    // GetQuantidadeContabeis methods after this call.
    baixaGuardada->cContasBuscadas = 1;
    baixaGuardada->iQuantidadeContabeis = quantidade;
  } else if (tipo == kTitulo) {
    Documento(m_titulos, posicao).iQuantidadeContabeis = quantidade;
  } else {
    Documento(m_lancamentos, posicao).iQuantidadeContabeis = quantidade;
  }
}

WORD CRecPagTes::GetQuantidadeContabeisTitulo(LONG posicao) {
  REG_TITULO& titulo = Documento(m_titulos, posicao);
  if (!titulo.cContasBuscadas) {
    BuscaContas(posicao, 0, kTitulo);
    // Set even when BuscaContas returned early, so the server is asked at most once per title
    // until the list is replaced. The reference is still valid, as BuscaContas does not resize
    // m_titulos.
    titulo.cContasBuscadas = 1;
  }
  return titulo.iQuantidadeContabeis;
}

WORD CRecPagTes::GetQuantidadeContabeisLancamento(LONG posicao) {
  REG_LANCAMENTO& lancamento = Documento(m_lancamentos, posicao);
  if (!lancamento.cContasBuscadas) {
    BuscaContas(posicao, 0, kLancamento);
    lancamento.cContasBuscadas = 1;
  }
  return lancamento.iQuantidadeContabeis;
}

WORD CRecPagTes::GetQuantidadeContabeisBaixa(LONG posicao, WORD baixa) {
  // Called for its range check alone: a bad position throws, while a settlement that is not cached
  // merely has 0 splits.
  Documento(m_titulos, posicao);
  const auto it = m_baixas.find(Chave{posicao, baixa});
  if (it == m_baixas.end()) return 0;
  if (!it->second.cContasBuscadas) BuscaContas(posicao, baixa, kBaixa);
  return it->second.iQuantidadeContabeis;
}

// The record is cleared first, so a split that is not cached reads as zeros. The bstrTexto in the
// copy still belongs to the cache: the caller must not free it, nor use it after the splits are
// removed.
void CRecPagTes::CopiaConta(const Rateios& rateios, const Chave& chave, REG_CONTA* conta) {
  *conta = REG_CONTA{};
  const auto it = rateios.contabeis.find(chave);
  if (it != rateios.contabeis.end()) *conta = it->second.conta;
}

WORD CRecPagTes::QuantidadeGerenciais(const Rateios& rateios, const Chave& chave) {
  const auto it = rateios.contabeis.find(chave);
  return it == rateios.contabeis.end() ? 0 : it->second.iQuantidadeGerenciais;
}

// Needs all four parts of the key to match; a number past the last managerial split gives a zeroed
// record.
void CRecPagTes::CopiaGerencial(const Rateios& rateios, const Chave& chave, REG_CONTA_GERENCIAL* gerencial) {
  *gerencial = REG_CONTA_GERENCIAL{};
  const auto it = rateios.gerenciais.find(chave);
  if (it != rateios.gerenciais.end()) *gerencial = it->second;
}

// Does not fetch: GetQuantidadeContabeisTitulo must have run for this position, and splits count
// from 0. The getters for settlements and treasury entries below depend on their own
// GetQuantidadeContabeis methods in the same way.
void CRecPagTes::GetContabilTitulo(REG_CONTA* conta, LONG posicao, WORD rateio) const {
  CopiaConta(m_rateiosTitulos, Chave{posicao, 0, rateio}, conta);
}

WORD CRecPagTes::GetQuantidadeGerenciaisTitulo(LONG posicao, WORD rateio) const {
  return QuantidadeGerenciais(m_rateiosTitulos, Chave{posicao, 0, rateio});
}

void CRecPagTes::GetGerencialTitulo(REG_CONTA_GERENCIAL* gerencial, LONG posicao, WORD rateio, WORD numero) const {
  CopiaGerencial(m_rateiosTitulos, Chave{posicao, 0, rateio, numero}, gerencial);
}

// The settlement number is part of the key here, so split 0 of settlement 0 and split 0 of
// settlement 1 are separate records.
void CRecPagTes::GetContabilBaixa(REG_CONTA* conta, LONG posicao, WORD baixa, WORD rateio) const {
  CopiaConta(m_rateiosBaixas, Chave{posicao, baixa, rateio}, conta);
}

WORD CRecPagTes::GetQuantidadeGerenciaisBaixa(LONG posicao, WORD baixa, WORD rateio) const {
  return QuantidadeGerenciais(m_rateiosBaixas, Chave{posicao, baixa, rateio});
}

void CRecPagTes::GetGerencialBaixa(REG_CONTA_GERENCIAL* gerencial, LONG posicao, WORD baixa, WORD rateio,
                                   WORD numero) const {
  CopiaGerencial(m_rateiosBaixas, Chave{posicao, baixa, rateio, numero}, gerencial);
}

// Entries and titles can have equal keys, such as position 0 and split 0, and are kept apart by
// having separate caches.
void CRecPagTes::GetContabilLancamento(REG_CONTA* conta, LONG posicao, WORD rateio) const {
  CopiaConta(m_rateiosLancamentos, Chave{posicao, 0, rateio}, conta);
}

WORD CRecPagTes::GetQuantidadeGerenciaisLancamento(LONG posicao, WORD rateio) const {
  return QuantidadeGerenciais(m_rateiosLancamentos, Chave{posicao, 0, rateio});
}

void CRecPagTes::GetGerencialLancamento(REG_CONTA_GERENCIAL* gerencial, LONG posicao, WORD rateio,
                                        WORD numero) const {
  CopiaGerencial(m_rateiosLancamentos, Chave{posicao, 0, rateio, numero}, gerencial);
}

// The four go together because the settlements and splits are keyed by position in m_titulos; any
// of them left behind would attach to whichever title takes that position next.
void CRecPagTes::RemoveTitulos() {
  m_titulos.clear();
  m_baixas.clear();
  m_rateiosTitulos.Limpa();
  m_rateiosBaixas.Limpa();
}

// Leaves the titles and their caches alone, so either list can be emptied and requested again
// without the other.
void CRecPagTes::RemoveLancamentos() {
  m_lancamentos.clear();
  m_rateiosLancamentos.Limpa();
}
