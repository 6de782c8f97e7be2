// Fields of the financial servers' records read and written by offset: the
// records are carried byte for byte, and only the fields named by the callers
// have a meaning here.
//
// REQUIRES: offset + sizeof(T) lies within the record.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/currency.h"
#include "platform/win_types.h"

template <class T>
T LeCampo(const BYTE* registro, std::size_t offset) {
  T valor;
  std::memcpy(&valor, registro + offset, sizeof(T));
  return valor;
}

template <class T>
void EscreveCampo(BYTE* registro, std::size_t offset, T valor) {
  std::memcpy(registro + offset, &valor, sizeof(T));
}

// Title (676 bytes).
inline constexpr std::size_t kTituloDocumento = 0;     // 32-bit identifier
inline constexpr std::size_t kTituloValor = 12;        // CY total
inline constexpr std::size_t kTituloBaixado = 220;     // CY; above 0: the title has settlements
inline constexpr std::size_t kTituloFilial = 332;      // 16-bit branch of splits that name none
inline constexpr std::size_t kTituloDia = 336;         // day number; its month keys the title's calls
inline constexpr std::size_t kTituloVencimento = 338;  // day number of the open-amount totals
inline constexpr std::size_t kTituloCompetencia = 350; // day number of a payable title by competence
inline constexpr std::size_t kTituloContas = 362;      // 16-bit; 0: no account splits
inline constexpr std::size_t kTituloBaixas = 382;      // 16-bit number of settlements
inline constexpr std::size_t kTituloTipo = 497;        // 'R' receivable, 'P' payable
inline constexpr std::size_t kTituloFinanceiro = 500;  // 'S': a flagged source document

// Settlement (352 bytes).
inline constexpr std::size_t kBaixaDocumento = 6;  // 32-bit identifier
inline constexpr std::size_t kBaixaDia = 36;       // day number
inline constexpr std::size_t kBaixaValor = 38;     // CY settled
// CY amounts a payable title's settlement carries on top of what it settles.
inline constexpr std::size_t kBaixaAcrescimos[] = {166, 174, 182, 190};

// Treasury entry (186 bytes).
inline constexpr std::size_t kLancamentoDocumento = 34;     // 32-bit identifier
inline constexpr std::size_t kLancamentoPrimeiroLado = 86;  // 32-bit; nonzero: it has a first side
inline constexpr std::size_t kLancamentoSegundoLado = 90;   // 32-bit; nonzero: it has a second side
inline constexpr std::size_t kLancamentoDia = 94;           // day number
inline constexpr std::size_t kLancamentoFilial = 106;       // 16-bit branch of splits that name none
inline constexpr std::size_t kLancamentoContas = 130;       // 16-bit; 0: no account splits
inline constexpr std::size_t kLancamentoSituacao = 136;     // byte; 2 or 3: left out
inline constexpr std::size_t kLancamentoFinanceiro = 144;   // 'S': a flagged source document

// Title filter (416 bytes) and treasury filter (144 bytes).
inline constexpr std::size_t kFiltroDiaInicial = 50;  // 16-bit day numbers
inline constexpr std::size_t kFiltroDiaFinal = 52;
inline constexpr std::size_t kFiltroSelecao = 246;    // selection letter
inline constexpr std::size_t kFiltroSoTotais = 249;   // 'S': amounts only
inline constexpr std::size_t kFiltroAtivo = 308;      // 'S' on every filter sent
inline constexpr std::size_t kFiltroTesourariaDiaInicial = 66;  // 32-bit day numbers
inline constexpr std::size_t kFiltroTesourariaDiaFinal = 70;

// Chart account record _RegContaPS (208 bytes).
inline constexpr std::size_t kContaLadoCredito = 172;  // 'S': the account's amounts go to the credit side
inline constexpr std::size_t kContaLadoDebito = 173;   // 'S': to the debit side
