// CSaldo: the realised balance of one accounting account before a period
// and its debits and credits month by month within it, for the reports. A
// title account stands for the accounts its chart lists under it (not for
// itself); an analytic account for itself. Entries come from the report
// context's walk (so only those the user may see count), opening balances
// from the accounting module's opening-balance server (only those of
// branches the user may see).
//
// The two monthly runs hold twelve months from iMesAnoInicial; entries of
// other months within the period are left out, never written past the runs.
// Accounts keep their full numbers.
// REQUIRES: SetContexto with a context whose Inicializa succeeded, before
// the first call; COM initialised on the calling thread; one caller at a time.
#pragma once

#include "platform/currency.h"
#include "platform/win_types.h"

class CContextoRelatorio;

struct SALDOS_CONTA {
  ULONG iConta = 0;           // in: the account
  USHORT iDiaLeitura = 0;     // in: first day of the walk (its month is the first read)
  USHORT iDiaInicial = 0;     // in: entries before this day form the opening balance
  USHORT iDiaFinal = 0;       // in: later entries are left out
  USHORT iMesAnoInicial = 0;  // in: month of element 0 of the runs
  CY vSaldoAnterior{};        // out
  CY vDebito[12]{};           // out
  CY vCredito[12]{};          // out
};

// The account and a period, then five amounts.
struct SALDOS_PERIODO {
  ULONG iConta = 0;
  USHORT iDiaInicial = 0;
  USHORT iDiaFinal = 0;
  CY vValores[5]{};
};

// An account, then two runs of 31 daily amounts.
struct SALDOS_DIARIOS {
  ULONG iConta = 0;
  CY vDebito[31]{};
  CY vCredito[31]{};
};

class CSaldo {
 public:
  static constexpr int kMeses = 12;

  CSaldo() = default;
  virtual ~CSaldo() = default;

  void SetContexto(CContextoRelatorio* contexto) { m_pContexto = contexto; }

  // 0, or the first failure (of the chart, of a month's entry file, of the
  // opening-balance server; 0x80043F59 for a company without an accounting
  // folder; E_UNEXPECTED without a ready context); the block's amounts are
  // then 0.
  HRESULT CalculaSaldos(SALDOS_CONTA* saldos);
  // Zero the block's amounts; the result of opening the accounting chart.
  HRESULT CalculaSaldoPeriodo(SALDOS_PERIODO* saldos);
  HRESULT CalculaSaldosDiarios(SALDOS_DIARIOS* saldos);

 private:
  HRESULT AbrePlano() const;

  CContextoRelatorio* m_pContexto = nullptr;
};
