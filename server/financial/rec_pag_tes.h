// CRecPagTes: the server's client of the financial module's receivables/
// payables and treasury servers. It fetches the titles of a request, the
// settlements of each title, the treasury entries of a period and the account
// splits of each of these documents, and keeps them in memory, where the
// caller (CFinanceiro) reads them by position.
//
// Settlements and splits are fetched lazily, once per document, by the first
// count query for it. Every failed call to a server is reported through the
// family's error reporter (component 200 receivables/payables, 201 treasury)
// and processing goes on with what is there: nothing here returns a result
// code. A server that could not be created is never called; its lists stay
// empty and its counts 0.
//
// REQUIRES: Inicializa before the rest; SetTitulos and SetLancamentos on empty
// lists (a new adapter, or after RemoveTitulos / RemoveLancamentos). Title and
// entry positions below their counts (else CInvalidArgException* is thrown);
// a split or settlement number with nothing stored reads as zeros. The text of
// a split handed out stays valid until its list is removed. One thread at a
// time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bstr.h"
#include "platform/currency.h"
#include "server/financial/servidores_financeiros.h"

#pragma pack(push, 1)
// One managerial split as the adapter hands it out.
struct REG_CONTA_GERENCIAL {
  DWORD iContaGerencial;
  CY vValor;
};
#pragma pack(pop)
static_assert(sizeof(REG_CONTA_GERENCIAL) == 12);

class CRecPagTes {
 public:
#pragma pack(push, 1)
  // One accounting split as the adapter hands it out. Copy fields out by value.
  struct REG_CONTA {
    DWORD iConta;
    CY vValor;
    WORD iFilial;   // the document's branch when the split names none
    WORD iCodigo;
    WORD iReservado;
    BSTR bstrTexto;  // the split's text section, null when it has none; owned by the adapter
  };
#pragma pack(pop)

  // A title request: the server's title filter, then the arguments of its count.
  struct PEDIDO_TITULOS {
    BYTE filtro[kTamanhoFiltroTitulo] = {};
    std::string tipo;  // document type, Windows-1252
    WORD iDiaInicial = 0;
    WORD iDiaFinal = 0;
    WORD iValor = 0;
    LONG iValor1 = 0;
    LONG iValor2 = 0;
  };

  // A treasury request: the server's filter and two values.
  struct PEDIDO_LANCAMENTOS {
    BYTE filtro[kTamanhoFiltroTesouraria] = {};
    LONG iValor1 = 0;
    LONG iValor2 = 0;
  };

  // Kinds of document of BuscaContas.
  enum : SHORT { kTitulo = 0, kBaixa = 1, kLancamento = 2 };

  // Through the given servers. REQUIRES: `servidores` outlives the adapter.
  explicit CRecPagTes(IServidoresFinanceiros& servidores);
  CRecPagTes(const CRecPagTes&) = delete;
  CRecPagTes& operator=(const CRecPagTes&) = delete;
  virtual ~CRecPagTes();

  // Binds the adapter to a company, user and session; the same three again do
  // nothing, others create both servers again.
  void Inicializa(const std::string& empresa, WORD usuario, LONG sessao);

  void SetTitulos(PEDIDO_TITULOS pedido);
  LONG GetQuantidadeTitulos() const { return static_cast<LONG>(m_titulos.size()); }
  BYTE* GetTitulo(BYTE* registro, LONG posicao) const;
  WORD GetQuantidadeContabeisTitulo(LONG posicao);
  void GetContabilTitulo(REG_CONTA* conta, LONG posicao, WORD rateio) const;
  WORD GetQuantidadeGerenciaisTitulo(LONG posicao, WORD rateio) const;
  void GetGerencialTitulo(REG_CONTA_GERENCIAL* gerencial, LONG posicao, WORD rateio, WORD numero) const;

  WORD GetQuantidadeBaixas(LONG posicao);
  BYTE* GetBaixa(BYTE* registro, LONG posicao, WORD baixa) const;
  WORD GetQuantidadeContabeisBaixa(LONG posicao, WORD baixa);
  void GetContabilBaixa(REG_CONTA* conta, LONG posicao, WORD baixa, WORD rateio) const;
  WORD GetQuantidadeGerenciaisBaixa(LONG posicao, WORD baixa, WORD rateio) const;
  void GetGerencialBaixa(REG_CONTA_GERENCIAL* gerencial, LONG posicao, WORD baixa, WORD rateio,
                         WORD numero) const;

  void SetLancamentos(PEDIDO_LANCAMENTOS pedido);
  LONG GetQuantidadeLancamentos() const { return static_cast<LONG>(m_lancamentos.size()); }
  BYTE* GetLancamento(BYTE* registro, LONG posicao) const;
  WORD GetQuantidadeContabeisLancamento(LONG posicao);
  void GetContabilLancamento(REG_CONTA* conta, LONG posicao, WORD rateio) const;
  WORD GetQuantidadeGerenciaisLancamento(LONG posicao, WORD rateio) const;
  void GetGerencialLancamento(REG_CONTA_GERENCIAL* gerencial, LONG posicao, WORD rateio, WORD numero) const;

  // Fetches and stores the splits of a title (kTitulo), of settlement `baixa`
  // of a title (kBaixa) or of a treasury entry (kLancamento).
  void BuscaContas(LONG posicao, WORD baixa, SHORT tipo);

  void RemoveTitulos();
  void RemoveLancamentos();

 private:
  struct REG_TITULO {
    BYTE registro[kTamanhoTitulo];
    BYTE cContasBuscadas;
    WORD iQuantidadeContabeis;
    BYTE cBaixasBuscadas;
    WORD iQuantidadeBaixas;
  };
  struct REG_BAIXA {
    BYTE registro[kTamanhoBaixa];
    BYTE cContasBuscadas;
    WORD iQuantidadeContabeis;
  };
  struct REG_LANCAMENTO {
    BYTE registro[kTamanhoLancamentoTesouraria];
    BYTE cContasBuscadas;
    WORD iQuantidadeContabeis;
  };

  // (document position, settlement number, split number, managerial number),
  // the parts a map does not use left 0.
  struct Chave {
    LONG posicao = 0;
    WORD baixa = 0;
    WORD rateio = 0;
    WORD gerencial = 0;
    bool operator==(const Chave&) const = default;
  };
  struct HashChave {
    std::size_t operator()(const Chave& c) const noexcept;
  };
  struct ContaGuardada {
    REG_CONTA conta{};
    vq::platform::UniqueBstr texto;  // owns conta.bstrTexto
    WORD iQuantidadeGerenciais = 0;
  };
  template <class V>
  using Mapa = std::unordered_map<Chave, V, HashChave>;

  // The accounting and managerial maps of one kind of document.
  struct Rateios {
    Mapa<ContaGuardada> contabeis;
    Mapa<REG_CONTA_GERENCIAL> gerenciais;
    void Limpa();
    void Reserva(std::size_t n);
  };

  template <class T>
  static const T& Documento(const std::vector<T>& lista, LONG posicao);
  template <class T>
  static T& Documento(std::vector<T>& lista, LONG posicao);
  static void CopiaConta(const Rateios& rateios, const Chave& chave, REG_CONTA* conta);
  static WORD QuantidadeGerenciais(const Rateios& rateios, const Chave& chave);
  static void CopiaGerencial(const Rateios& rateios, const Chave& chave, REG_CONTA_GERENCIAL* gerencial);
  // Reports a failure to the family's error reporter.
  void Relata(HRESULT hr, LONG mensagem, LONG componente, LONG linha) const;

  IServidoresFinanceiros* m_servidores;
  std::unique_ptr<IRecPagServidor> m_pIRecPag;
  std::unique_ptr<ITesourariaServidor> m_pITesouraria;
  bool m_inicializado = false;
  std::string m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  std::vector<REG_TITULO> m_titulos;
  Mapa<REG_BAIXA> m_baixas;
  Rateios m_rateiosTitulos;
  Rateios m_rateiosBaixas;
  std::vector<REG_LANCAMENTO> m_lancamentos;
  Rateios m_rateiosLancamentos;
};

static_assert(offsetof(CRecPagTes::REG_CONTA, iConta) == 0);
static_assert(offsetof(CRecPagTes::REG_CONTA, vValor) == 4);
static_assert(offsetof(CRecPagTes::REG_CONTA, iFilial) == 12);
