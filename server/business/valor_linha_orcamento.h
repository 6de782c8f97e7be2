// What one budget line adds to a budgeted value of a month, by its kind:
// - a plain line (no percentage, no base line): its value for the month;
// - a percentage of a base line (chaveOrcamento names an accounting
//   account): base x value / 100, rounded to 2 decimals;
// - a percentage of a realised balance (ipPercentualctContabil set, no base
//   line): balance x value / 100 on the older money value in 2-decimal mode
//   rounded through double.
// The running total is such a money value; plain and base amounts are added
// to it as exact currency sums, balance amounts by its own addition.
#pragma once

#include "foundation/money/vq_currency.h"
#include "platform/currency.h"
#include "server/veksrv_records.h"

enum class TipoLinhaOrcamento { Valor, PercentualLinhaBase, PercentualSaldo };

TipoLinhaOrcamento TipoDaLinha(const _OR_MANUTENCAOPS& linha);

// A total that starts at 0 in 2-decimal mode, rounding through double.
CVQCurrency TotalOrcado();

// base x percentual / 100, rounded to 2 decimals.
CY ValorPercentualLinhaBase(CY base, CY percentual);
// saldo x percentual / 100, each step in 2-decimal mode rounded through double.
CVQCurrency ValorPercentualSaldo(CY saldo, CY percentual);

// total + valor, exactly.
void SomaExata(CVQCurrency& total, CY valor);
