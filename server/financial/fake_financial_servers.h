// Test double of the financial module's servers for CRecPagTes and CFinanceiro:
// in-memory titles, settlements, treasury entries, split texts and chart
// records, a log of every call by server and slot, failures injected per slot,
// and the error reports received.
//
// Titles are selected by the request: the selection letter of the last title
// filter (offset 246, ' ' for none) followed by the document type text, so
// " R" holds the receivables by competence, "SP" the payables by competence,
// "B" the titles of a cash load and "V" those of its open totals.
// REQUIRES: one thread; the fake outlives the objects that use it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bstr.h"
#include "platform/currency.h"
#include "platform/text_encoding.h"
#include "server/financial/registro_financeiro.h"
#include "server/financial/servidores_financeiros.h"

namespace vq::test {

// Adds half a unit away from zero before the cast, because the cast truncates: -1.5 becomes
// -15000.5 and then -15000. Without it, a product landing just below a whole number would lose one
// ten-thousandth.
inline CY Cy(double valor) {
  CY cy;
  cy.int64 = static_cast<LONGLONG>(valor * 10000 + (valor < 0 ? -0.5 : 0.5));
  return cy;
}

// Amounts are plain doubles here so tests can write them directly, and they become CY only in
// Registro. The counts contas and baixas are copied as given and are not checked against the maps
// of the fake, so a test has to keep them in step with the data it puts there.
struct Titulo {
  DWORD documento = 0;
  double valor = 0;
  double baixado = 0;
  WORD filial = 0;
  WORD dia = 0;
  WORD vencimento = 0;
  WORD competencia = 0;
  WORD contas = 1;
  WORD baixas = 0;
  char tipo = 'R';
  char financeiro = 'N';

  // The vector starts zeroed, so bytes of the record that no field below covers read as zero.
  // Offsets come from the shared constants, which keeps this layout the one CFinanceiro decodes.
  std::vector<BYTE> Registro() const {
    std::vector<BYTE> r(kTamanhoTitulo);
    EscreveCampo(r.data(), kTituloDocumento, documento);
    EscreveCampo(r.data(), kTituloValor, Cy(valor));
    EscreveCampo(r.data(), kTituloBaixado, Cy(baixado));
    EscreveCampo(r.data(), kTituloFilial, filial);
    EscreveCampo(r.data(), kTituloDia, dia);
    EscreveCampo(r.data(), kTituloVencimento, vencimento);
    EscreveCampo(r.data(), kTituloCompetencia, competencia);
    EscreveCampo(r.data(), kTituloContas, contas);
    EscreveCampo(r.data(), kTituloBaixas, baixas);
    EscreveCampo(r.data(), kTituloTipo, tipo);
    EscreveCampo(r.data(), kTituloFinanceiro, financeiro);
    return r;
  }
};

// One settlement of a title. For a title of type 'P', CFinanceiro subtracts the four acrescimos
// from valor before it shares the amount out; for other types it uses valor whole.
struct Baixa {
  DWORD documento = 0;
  WORD dia = 0;
  double valor = 0;
  double acrescimos[4] = {0, 0, 0, 0};

  std::vector<BYTE> Registro() const {
    std::vector<BYTE> r(kTamanhoBaixa);
    EscreveCampo(r.data(), kBaixaDocumento, documento);
    EscreveCampo(r.data(), kBaixaDia, dia);
    EscreveCampo(r.data(), kBaixaValor, Cy(valor));
    // The offsets come from the same table the settlement load walks, so amount i here is the i-th
    // one subtracted there.
    for (int i = 0; i < 4; ++i) EscreveCampo(r.data(), kBaixaAcrescimos[i], Cy(acrescimos[i]));
    return r;
  }
};

// CFinanceiro only tests the two sides for being nonzero, and it passes over entries whose
// situacao is 2 or 3. The defaults therefore give an entry that is loaded but has neither side
// filled.
struct LancamentoTesouraria {
  DWORD documento = 0;
  DWORD primeiroLado = 0;
  DWORD segundoLado = 0;
  WORD dia = 0;
  WORD filial = 0;
  WORD contas = 1;
  BYTE situacao = 0;
  char financeiro = 'N';

  std::vector<BYTE> Registro() const {
    std::vector<BYTE> r(kTamanhoLancamentoTesouraria);
    EscreveCampo(r.data(), kLancamentoDocumento, documento);
    EscreveCampo(r.data(), kLancamentoPrimeiroLado, primeiroLado);
    EscreveCampo(r.data(), kLancamentoSegundoLado, segundoLado);
    EscreveCampo(r.data(), kLancamentoDia, dia);
    EscreveCampo(r.data(), kLancamentoFilial, filial);
    EscreveCampo(r.data(), kLancamentoContas, contas);
    EscreveCampo(r.data(), kLancamentoSituacao, situacao);
    EscreveCampo(r.data(), kLancamentoFinanceiro, financeiro);
    return r;
  }
};

// A chart record whose amounts go to the credit ('C') or debit ('D') side, or neither (0).
inline std::array<BYTE, kTamanhoRegContaPS> ContaPlano(char lado) {
  // The braces zero the record, so a side that is not set here never reads as 'S'. Letters other
  // than 'C' and 'D' have the same effect as 0.
  std::array<BYTE, kTamanhoRegContaPS> r{};
  if (lado == 'C') r[kContaLadoCredito] = 'S';
  if (lado == 'D') r[kContaLadoDebito] = 'S';
  return r;
}

// One call of RelataErro, with fields in the order of its parameters. The two C strings are copied
// into std::string, so the record does not depend on the caller's buffers and neither pointer may
// be null.
struct Relato {
  HRESULT hr;
  LONG mensagem;
  LONG componente;
  std::string empresa;
  std::string arquivo;
  LONG linha;
  std::string data;
};

// One logged call. Creations are logged under slot -1 with the text "cria"; other calls carry
// their arguments in decimal, separated by single spaces, or an empty text when the slot logs
// none.
struct Chamada {
  std::string servidor;  // "RecPag", "Tesouraria" or "Plano"
  int slot;
  std::string argumentos;
};

// The servers handed out by the Cria methods hold only a reference back to this object. Data,
// injected failures, the log and the current title selection are thus shared by all of them, and a
// second RecPag continues from the selection the first one left.
class FakeFinancialServers : public IServidoresFinanceiros {
 public:
  // Data.
  std::map<std::string, std::vector<Titulo>> titulos;  // by selection
  // The position in the vector is the index under which a settlement is returned.
  std::map<DWORD, std::vector<Baixa>> baixas;          // by title document
  // The month that BuscaContas receives is logged but is not part of this key, so one text answers
  // for a document whatever the month.
  std::map<std::pair<SHORT, DWORD>, std::string> contas;  // split texts by (type code, document)
  std::vector<LancamentoTesouraria> lancamentos;
  // An account absent from this map is answered with E_INVALIDARG.
  std::map<DWORD, std::array<BYTE, kTamanhoRegContaPS>> plano;  // accounts the chart knows

  // Failures: creation results, and per (server, slot) a result and how many calls fail (-1 all).
  HRESULT falhaCriaRecPag = S_OK;
  // Creation failures last until the field is set back to S_OK; they are not counted down as those
  // of Falha are.
  HRESULT falhaCriaTesouraria = S_OK;
  HRESULT falhaCriaPlano = S_OK;
  // A second call for the same server and slot replaces the first. With vezes 2 the next two calls
  // return hr and the third succeeds; 0 injects nothing.
  void Falha(const std::string& servidor, int slot, HRESULT hr, int vezes = -1) {
    falhas_[{servidor, slot}] = {hr, vezes};
  }

  // What happened.
  std::vector<Chamada> chamadas;
  std::vector<Relato> relatos;
  // Filters are stored before the result of the call is decided, so those of failed calls are here
  // too.
  std::vector<std::array<BYTE, kTamanhoFiltroTitulo>> filtros;  // every title filter received
  std::vector<std::array<BYTE, kTamanhoFiltroTesouraria>> filtrosTesouraria;
  std::vector<std::array<BYTE, kTamanhoInicializacaoPlano>> blocosPlano;
  // Counts failed calls as well as successful ones, since logging comes before the failure is
  // applied. Slot -1 counts creations.
  std::size_t Conta(const std::string& servidor, int slot) const {
    std::size_t n = 0;
    for (const Chamada& c : chamadas) n += c.servidor == servidor && c.slot == slot;
    return n;
  }
  // The text must match the logged one exactly, including the order of the arguments and the
  // single spaces.
  std::size_t Conta(const std::string& servidor, int slot, const std::string& argumentos) const {
    std::size_t n = 0;
    for (const Chamada& c : chamadas) n += c.servidor == servidor && c.slot == slot && c.argumentos == argumentos;
    return n;
  }

  // The attempt is logged first, so it counts even when it fails. On failure the caller's pointer
  // is left as it was.
  HRESULT CriaRecPag(std::unique_ptr<IRecPagServidor>* servidor) override {
    chamadas.push_back({"RecPag", -1, "cria"});
    if (falhaCriaRecPag != S_OK) return falhaCriaRecPag;
    *servidor = std::make_unique<RecPag>(*this);
    return S_OK;
  }
  HRESULT CriaTesouraria(std::unique_ptr<ITesourariaServidor>* servidor) override {
    chamadas.push_back({"Tesouraria", -1, "cria"});
    if (falhaCriaTesouraria != S_OK) return falhaCriaTesouraria;
    *servidor = std::make_unique<Tesouraria>(*this);
    return S_OK;
  }
  HRESULT CriaPlanoContas(std::unique_ptr<IPlanoContasServidor>* servidor) override {
    chamadas.push_back({"Plano", -1, "cria"});
    if (falhaCriaPlano != S_OK) return falhaCriaPlano;
    *servidor = std::make_unique<Plano>(*this);
    return S_OK;
  }
  void RelataErro(HRESULT hr, LONG mensagem, LONG componente, const std::string& empresa, const char* arquivo,
                  LONG linha, const char* data) override {
    relatos.push_back({hr, mensagem, componente, empresa, arquivo, linha, data});
  }

 private:
  // Logs the call; the injected failure of the slot, or S_OK.
  HRESULT Chama(const std::string& servidor, int slot, std::string argumentos) {
    chamadas.push_back({servidor, slot, std::move(argumentos)});
    auto it = falhas_.find({servidor, slot});
    // The second number is the count of failures left. An entry that has run down to 0 stays in
    // the map and means success.
    if (it == falhas_.end() || it->second.second == 0) return S_OK;
    // Only positive counts go down; -1 stays as it is, so the failure never wears off.
    if (it->second.second > 0) --it->second.second;
    return it->second.first;
  }

  // Returns a reference, so an unknown selection needs a list that outlives the call; the static
  // empty one serves for that. Using find keeps a mere query from adding an empty selection to
  // titulos.
  const std::vector<Titulo>& Selecionados() const {
    static const std::vector<Titulo> nenhum;
    const auto it = titulos.find(selecao_);
    return it == titulos.end() ? nenhum : it->second;
  }

  // Serves titles in steps that depend on each other: SetFiltro keeps the letter, BuscaQuantidade
  // joins it to the type and fixes the selection, and BuscaRegistros reads from that selection.
  class RecPag : public IRecPagServidor {
   public:
    explicit RecPag(FakeFinancialServers& f) : f_(f) {}
    HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override {
      return f_.Chama("RecPag", 5,
                      platform::Cp1252FromBstr(empresa) + " " + std::to_string(usuario) + " " + std::to_string(sessao));
    }
    HRESULT SetFiltro(const BYTE* filtro) override {
      std::array<BYTE, kTamanhoFiltroTitulo> copia;
      std::copy(filtro, filtro + kTamanhoFiltroTitulo, copia.begin());
      f_.filtros.push_back(copia);
      const HRESULT hr = f_.Chama("RecPag", 9, "");
      // A zero byte counts as no letter and becomes a space, to agree with keys such as " R". The
      // letter changes only on success, so a failed filter leaves the earlier one in force.
      if (hr == S_OK) f_.letra_ = filtro[kFiltroSelecao] == 0 ? ' ' : static_cast<char>(filtro[kFiltroSelecao]);
      return hr;
    }
    // Writes at most quantidade records. When fewer are stored, the rest of the buffer keeps its
    // contents and the result is still S_OK.
    HRESULT BuscaRegistrosBaixa(WORD mesAno, DWORD titulo, WORD quantidade, BYTE* registros) override {
      const HRESULT hr = f_.Chama("RecPag", 16, std::to_string(mesAno) + " " + std::to_string(titulo) + " " +
                                                    std::to_string(quantidade));
      if (hr != S_OK) return hr;
      const auto it = f_.baixas.find(titulo);
      // The iterator test comes first because the last condition dereferences it; a title without
      // settlements skips the loop.
      for (WORD d = 0; it != f_.baixas.end() && d < quantidade && d < it->second.size(); ++d) {
        const std::vector<BYTE> r = it->second[d].Registro();
        std::copy(r.begin(), r.end(), registros + static_cast<std::size_t>(d) * kTamanhoBaixa);
      }
      return S_OK;
    }
    // The days and values are only logged, not applied: every title under the selection is
    // counted, so a test must store just those that the request should find.
    HRESULT BuscaQuantidade(BSTR tipo, WORD diaInicial, WORD diaFinal, WORD valor, LONG valor1, LONG valor2,
                            LONG* quantidade) override {
      const std::string t = platform::Cp1252FromBstr(tipo);
      const HRESULT hr = f_.Chama("RecPag", 21,
                                  t + " " + std::to_string(diaInicial) + " " + std::to_string(diaFinal) + " " +
                                      std::to_string(valor) + " " + std::to_string(valor1) + " " +
                                      std::to_string(valor2));
      if (hr != S_OK) return hr;
      // Letter 'S' and type "P" give the key "SP". After a failed count the previous selection
      // remains.
      f_.selecao_ = std::string(1, f_.letra_) + t;
      *quantidade = static_cast<LONG>(f_.Selecionados().size());
      return S_OK;
    }
    // Slot i simply receives the index i, without a check against the size of the selection.
    HRESULT BuscaPonteiros(LONG quantidade, BYTE* posicoes) override {
      const HRESULT hr = f_.Chama("RecPag", 22, std::to_string(quantidade));
      if (hr != S_OK) return hr;
      for (LONG i = 0; i < quantidade; ++i) EscreveCampo(posicoes, static_cast<std::size_t>(i) * kTamanhoPosicao, i);
      return S_OK;
    }
    // Follows the positions it is given rather than counting from zero, so a subset or another
    // order works. A position outside the selection makes at() throw std::out_of_range.
    HRESULT BuscaRegistros(LONG quantidade, const BYTE* posicoes, BYTE* registros) override {
      const HRESULT hr = f_.Chama("RecPag", 23, std::to_string(quantidade));
      if (hr != S_OK) return hr;
      const std::vector<Titulo>& lista = f_.Selecionados();
      for (LONG i = 0; i < quantidade; ++i) {
        const LONG p = LeCampo<LONG>(posicoes, static_cast<std::size_t>(i) * kTamanhoPosicao);
        const std::vector<BYTE> r = lista.at(static_cast<std::size_t>(p)).Registro();
        std::copy(r.begin(), r.end(), registros + static_cast<std::size_t>(i) * kTamanhoTitulo);
      }
      return S_OK;
    }
    HRESULT BuscaContas(WORD mesAno, DWORD documento, SHORT tipo, BSTR* texto) override {
      const HRESULT hr = f_.Chama("RecPag", 37, std::to_string(mesAno) + " " + std::to_string(documento) + " " +
                                                    std::to_string(tipo));
      // Only negative results stop here, unlike in the other slots: an injected S_FALSE still
      // delivers the text and is returned along with it. A missing text yields an empty one, not
      // an error.
      if (hr < 0) return hr;
      const auto it = f_.contas.find({tipo, documento});
      *texto = platform::BstrFromCp1252(it == f_.contas.end() ? std::string() : it->second);
      return hr;
    }

   private:
    FakeFinancialServers& f_;
  };

  // Unlike RecPag it keeps no selection: the filter arrives with the count and is only recorded,
  // and the whole of lancamentos is the answer.
  class Tesouraria : public ITesourariaServidor {
   public:
    explicit Tesouraria(FakeFinancialServers& f) : f_(f) {}
    HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override {
      return f_.Chama("Tesouraria", 3,
                      platform::Cp1252FromBstr(empresa) + " " + std::to_string(usuario) + " " + std::to_string(sessao));
    }
    HRESULT BuscaQuantidade(const BYTE* filtro, LONG valor1, LONG valor2, LONG* quantidade) override {
      std::array<BYTE, kTamanhoFiltroTesouraria> copia;
      std::copy(filtro, filtro + kTamanhoFiltroTesouraria, copia.begin());
      f_.filtrosTesouraria.push_back(copia);
      const HRESULT hr = f_.Chama("Tesouraria", 17, std::to_string(valor1) + " " + std::to_string(valor2));
      if (hr != S_OK) return hr;
      *quantidade = static_cast<LONG>(f_.lancamentos.size());
      return S_OK;
    }
    HRESULT BuscaPonteiros(LONG quantidade, BYTE* posicoes) override {
      const HRESULT hr = f_.Chama("Tesouraria", 18, std::to_string(quantidade));
      if (hr != S_OK) return hr;
      for (LONG i = 0; i < quantidade; ++i) EscreveCampo(posicoes, static_cast<std::size_t>(i) * kTamanhoPosicao, i);
      return S_OK;
    }
    // Positions index lancamentos directly, so the vector must not be changed between the count
    // and this call. A position past its end throws std::out_of_range.
    HRESULT BuscaRegistros(LONG quantidade, const BYTE* posicoes, BYTE* registros) override {
      const HRESULT hr = f_.Chama("Tesouraria", 19, std::to_string(quantidade));
      if (hr != S_OK) return hr;
      for (LONG i = 0; i < quantidade; ++i) {
        const LONG p = LeCampo<LONG>(posicoes, static_cast<std::size_t>(i) * kTamanhoPosicao);
        const std::vector<BYTE> r = f_.lancamentos.at(static_cast<std::size_t>(p)).Registro();
        std::copy(r.begin(), r.end(), registros + static_cast<std::size_t>(i) * kTamanhoLancamentoTesouraria);
      }
      return S_OK;
    }

   private:
    FakeFinancialServers& f_;
  };

  class Plano : public IPlanoContasServidor {
   public:
    explicit Plano(FakeFinancialServers& f) : f_(f) {}
    HRESULT Inicializa(const BYTE* bloco) override {
      std::array<BYTE, kTamanhoInicializacaoPlano> copia;
      std::copy(bloco, bloco + kTamanhoInicializacaoPlano, copia.begin());
      f_.blocosPlano.push_back(copia);
      return f_.Chama("Plano", 3, "");
    }
    // An injected failure comes before the lookup. In both error cases the caller's record is not
    // touched.
    HRESULT LeConta(DWORD conta, BYTE* registro) override {
      const HRESULT hr = f_.Chama("Plano", 4, std::to_string(conta));
      if (hr != S_OK) return hr;
      const auto it = f_.plano.find(conta);
      if (it == f_.plano.end()) return E_INVALIDARG;
      std::copy(it->second.begin(), it->second.end(), registro);
      return S_OK;
    }

   private:
    FakeFinancialServers& f_;
  };

  std::map<std::pair<std::string, int>, std::pair<HRESULT, int>> falhas_;
  // A count made before a filter was accepted therefore selects a space plus the type.
  char letra_ = ' ';
  std::string selecao_;
};

}  // namespace vq::test
