// CGerencialRealizado: the realised amount of an accounting account (a title
// account stands for the accounts its chart lists under it), optionally
// narrowed to a managerial account (the same with the managerial chart),
// month by month over a range. Budgets by competence (kind 0) read the
// accounting module's monthly files; cash budgets (kind 1) read the entries
// that CFinanceiro builds from the financial module's settlements.
//
// Amounts are debits minus credits of the months asked for; there is no
// opening balance. Every branch and every entry code counts. Accounts keep
// their full numbers.
//
// One object serves one call of the maintenance object's
// GetSaldoMensalGerencial.
// REQUIRES: COM initialised on the calling thread; Inicializa first.
#pragma once

#include <memory>
#include <string>

#include "family/conexao_plano.h"
#include "platform/currency.h"
#include "server/entries/conjunto_contas.h"
#include "server/financial/financeiro.h"
#include "server/financial/servidores_financeiros_com.h"

class CGerencialRealizado {
 public:
  CGerencialRealizado();
  virtual ~CGerencialRealizado();
  CGerencialRealizado(const CGerencialRealizado&) = delete;
  CGerencialRealizado& operator=(const CGerencialRealizado&) = delete;

  // Stores the context; 0.
  HRESULT Inicializa(const std::string& empresa, USHORT usuario, LONG sessao, BYTE tipoOrcamento);

  // pCurrency[i] = the realised amount of month iMesAnoInicial + i, for i <
  // lQuantidade; lContaGerencial 0 for none. E_INVALIDARG for a negative
  // count or a range that does not lie within month numbers 1 to 65535;
  // otherwise 0 or the first failure (of a chart, of the financial data, of
  // a month's file; 0x80043F59 for a competence budget of a company without
  // an accounting folder). On failure the amounts are 0.
  HRESULT BuscaSaldoMensal(WORD iMesAnoInicial, LONG lQuantidade, ULONG lContaContabil, ULONG lContaGerencial,
                           CY* pCurrency);

 private:
  // The account itself, or the accounts the chart lists under a title.
  static HRESULT ConjuntoDaConta(CConexaoPlano& conexao, ULONG conta, CConjuntoContas* conjunto);
  HRESULT SomaArquivosContabeis(WORD iMesAnoInicial, LONG lQuantidade, const CConjuntoContas& contabeis,
                                const CConjuntoContas* gerenciais, CY* pCurrency);

  std::string m_strEmpresa;
  USHORT m_iUsuario = 0;
  LONG m_lNumeroSecao = 0;
  BYTE m_cTipoOrcamento = 0;
  CServidoresFinanceirosCom m_servidores;  // what m_financeiro reaches the financial servers through
  CFinanceiro m_financeiro;
};
