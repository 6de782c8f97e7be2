// The journal of a company for ledger and hledger: every visible entry of the
// accounting module's monthly files as a transaction (the amount on its debit
// account, its negation on its credit account), and the plain budget lines of
// the company's budget by competence as periodic transactions, one per month,
// each balanced by the account "Orcamento".
//
// Accounts are named by their classification with ':' between its parts
// ("1.1.01.001" is "1:1:01:001"), so that both programs total them up the
// chart's titles. Amounts keep every decimal they have (two, or four when the
// ten-thousandths are not zero); dates are YYYY/MM/DD. Lines whose values are
// percentages (of a base line or of a realised balance) are left out: the peers
// have nothing to take them from.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "family/company_fixture.h"
#include "platform/currency.h"
#include "platform/win_types.h"

namespace vq::tools {

// "1:1:01:001" for "1.1.01.001"; "Conta:<number>" for an account the chart does not know.
std::string NomeContaLedger(const vq::family::Chart& plano, std::uint32_t conta);
// An amount as the journal writes it: "-1234.50", "0.1234".
std::string ValorLedger(CY valor);

// One transaction of the day; a missing side goes to "Sem:contrapartida".
void EscreveLancamento(std::ostream& saida, WORD mesAno, int dia, const std::string& debito,
                       const std::string& credito, CY valor);
// One periodic transaction: every month from `primeiro` to `ultimo`, the
// accounts' amounts (account -> amount).
void EscreveOrcamento(std::ostream& saida, WORD primeiro, WORD ultimo, const std::map<std::string, CY>& valores);
// The budget of accounts month by month (account -> month -> amount) as
// periodic transactions: the months in which an account keeps one amount go
// into one transaction, so a steady budget is one transaction, not one a month.
void EscreveOrcamentos(std::ostream& saida, const std::map<std::string, std::map<WORD, CY>>& orcamento);

struct ResumoExportacao {
  long lancamentos = 0;
  long linhasOrcamento = 0;
  long linhasPercentuais = 0;  // left out
};

// The company's months from the first to the last of its accounting period,
// at most `maximo` entries (all when negative). "" or what failed.
// REQUIRES: the family's servers reachable (in-process or registered); COM
// initialised on the calling thread.
std::string ExportaEmpresa(const std::string& empresa, std::ostream& saida, long maximo, ResumoExportacao* resumo);

}  // namespace vq::tools
