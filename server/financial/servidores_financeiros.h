// The slots of the financial module's outside servers that CRecPagTes and
// CFinanceiro call, one abstract class per server, and IServidoresFinanceiros,
// which creates them and carries the family's error reporter. The program's
// own implementation reaches the real servers through COM
// (servidores_financeiros_com.h); tests give fakes.
//
// Records cross as their raw bytes; sizes are those of the servers' records:
// title filter 416, title 676, settlement 352, record position 6, treasury
// filter 144, treasury entry 186, chart initialisation block 32, chart
// account 208.
// REQUIRES: out buffers cover their counts; a BSTR handed out is the caller's
// to free.
#pragma once

#include <memory>
#include <string>

#include "platform/win_types.h"

inline constexpr std::size_t kTamanhoFiltroTitulo = 416;
inline constexpr std::size_t kTamanhoTitulo = 676;
inline constexpr std::size_t kTamanhoBaixa = 352;
inline constexpr std::size_t kTamanhoPosicao = 6;
inline constexpr std::size_t kTamanhoFiltroTesouraria = 144;
inline constexpr std::size_t kTamanhoLancamentoTesouraria = 186;
inline constexpr std::size_t kTamanhoInicializacaoPlano = 32;
inline constexpr std::size_t kTamanhoRegContaPS = 208;

// Receivables/payables server (IRecPag), by slot.
class IRecPagServidor {
 public:
  virtual ~IRecPagServidor() = default;
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // 5
  virtual HRESULT SetFiltro(const BYTE* filtro) = 0;                         // 9
  virtual HRESULT BuscaRegistrosBaixa(WORD mesAno, DWORD titulo, WORD quantidade, BYTE* baixas) = 0;  // 16
  virtual HRESULT BuscaQuantidade(BSTR tipo, WORD diaInicial, WORD diaFinal, WORD valor, LONG valor1,
                                  LONG valor2, LONG* quantidade) = 0;  // 21
  virtual HRESULT BuscaPonteiros(LONG quantidade, BYTE* posicoes) = 0;                          // 22
  virtual HRESULT BuscaRegistros(LONG quantidade, const BYTE* posicoes, BYTE* titulos) = 0;     // 23
  // Not negative on success; *contas receives the splits in their text form.
  virtual HRESULT BuscaContas(WORD mesAno, DWORD documento, SHORT tipo, BSTR* contas) = 0;     // 37
};

// Treasury server (ITesouraria), by slot.
class ITesourariaServidor {
 public:
  virtual ~ITesourariaServidor() = default;
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // 3
  virtual HRESULT BuscaQuantidade(const BYTE* filtro, LONG valor1, LONG valor2, LONG* quantidade) = 0;  // 17
  virtual HRESULT BuscaPonteiros(LONG quantidade, BYTE* posicoes) = 0;                                 // 18
  virtual HRESULT BuscaRegistros(LONG quantidade, const BYTE* posicoes, BYTE* lancamentos) = 0;        // 19
};

// Chart-of-accounts server, by slot.
class IPlanoContasServidor {
 public:
  virtual ~IPlanoContasServidor() = default;
  virtual HRESULT Inicializa(const BYTE* bloco) = 0;           // 3
  virtual HRESULT LeConta(DWORD conta, BYTE* registro) = 0;    // 4
};

class IServidoresFinanceiros {
 public:
  virtual ~IServidoresFinanceiros() = default;
  // With retries and diagnostics (receivables/payables and treasury); without
  // retries (chart). The creation's HRESULT; *servidor is set only on success.
  virtual HRESULT CriaRecPag(std::unique_ptr<IRecPagServidor>* servidor) = 0;
  virtual HRESULT CriaTesouraria(std::unique_ptr<ITesourariaServidor>* servidor) = 0;
  virtual HRESULT CriaPlanoContas(std::unique_ptr<IPlanoContasServidor>* servidor) = 0;
  // The family's error reporter: failing result, message number, component
  // (200 receivables/payables, 201 treasury), company, source file, line and
  // the build's date and time.
  virtual void RelataErro(HRESULT hr, LONG mensagem, LONG componente, const std::string& empresa,
                          const char* arquivo, LONG linha, const char* dataCompilacao) = 0;
};
