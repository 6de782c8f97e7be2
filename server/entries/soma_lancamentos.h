// The realised amount of a set of accounting accounts, and optionally of a
// set of managerial accounts, month by month over one source of entries.
//
// Without managerial accounts every entry counts that is not deleted: its
// amount is added for each set account that is its debit account and
// subtracted for each that is its credit account (an entry between two
// accounts of the set nets 0). With managerial accounts the apportionments
// count instead: one whose managerial and accounting accounts are both in
// their sets adds its amount when its accounting account is its entry's
// debit account and subtracts it otherwise, unless the entry is deleted.
//
// Amounts go to the element of the entry's month; months outside the range
// are left out. Every branch and every entry code counts.
// REQUIRES: `saldos` holds `quantidade` elements.
#pragma once

#include "platform/currency.h"
#include "server/entries/conjunto_contas.h"
#include "server/entries/fonte_lancamentos.h"

class CLancamentosMes;

// Adds into saldos[0 .. quantidade - 1], month primeiroMes first. 0, or the
// first failure of the source (the walk ends there).
HRESULT SomaLancamentos(CFonteLancamentos& fonte, const CConjuntoContas& contabeis,
                        const CConjuntoContas* gerenciais, WORD primeiroMes, LONG quantidade, CY* saldos);
// The same over one month's files, read in memory without a call per record.
HRESULT SomaLancamentos(CLancamentosMes& mes, const CConjuntoContas& contabeis, const CConjuntoContas* gerenciais,
                        WORD primeiroMes, LONG quantidade, CY* saldos);
