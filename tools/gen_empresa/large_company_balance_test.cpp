// The realised monthly balance over the large company's 1,000,000 entries
// against a reference that walks the month files record by record through
// the record-file class, with its account sets searched, as the balance was
// computed before it read each file whole: the amounts must be the same for
// analytic accounts, titles of every level and managerial accounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/family_class_table.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "server/entries/gerencial_realizado.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "testing/com_thread.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_company.h"

namespace vq::gen {
namespace {

constexpr char kCompany[] = "GRANDE";

// The result is sorted because In searches it by halves. The classification must exist in the
// chart: the account found is used without a null check.
std::vector<ULONG> Subtree(const vq::family::Chart& chart, const char* classification) {
  std::vector<ULONG> out;
  for (const vq::family::ChartAccount* a : chart.Subtree(chart.FindClassification(classification)->number))
    out.push_back(a->number);
  std::sort(out.begin(), out.end());
  return out;
}

// REQUIRES: set is sorted in ascending order, as Subtree leaves it.
bool In(const std::vector<ULONG>& set, ULONG account) { return std::binary_search(set.begin(), set.end(), account); }

// One month by the record-file class: every record read with Le until it fails.
LONGLONG ReferenceMonth(const std::string& folder, WORD month, const std::vector<ULONG>& accounts,
                        const std::vector<ULONG>* centres) {
  CVQArqEx entries, apportionments;
  // Both files must open, even when no managerial account is asked for; otherwise the month counts
  // as 0.
  if (entries.Abre(folder + NomeArquivoMensal(kPrefixoLancamentos, month), 'L', sizeof(REG_LANCAMENTO_CONTABIL), 0,
                   true) != 0 ||
      apportionments.Abre(folder + NomeArquivoMensal(kPrefixoRateios, month), 'L', sizeof(REG_LANCAMENTO_GERENCIAL),
                          0, true) != 0)
    return 0;
  const int last_entry = entries.QuantidadeRegistros();
  LONGLONG sum = 0;
  // Without managerial accounts the entries alone give the balance: debits add, credits subtract.
  if (!centres) {
    REG_LANCAMENTO_CONTABIL e;
    for (int n = 1; n <= last_entry && entries.Le(n, &e) == 0; ++n) {
      // Deleted entries stay in the file with this mark, so they are read and passed over.
      if (e.cExcluido == 1) continue;
      const ULONG debit = e.iContaDebito, credit = e.iContaCredito;
      const LONGLONG amount = CyEm(&e.vValor).int64;
      if (In(accounts, debit)) sum += amount;
      // An entry between two different accounts of the set adds and subtracts, giving 0. One with
      // the same account on both sides counts as a debit only.
      if (credit != debit && In(accounts, credit)) sum -= amount;
    }
    return sum;
  }
  const int last_apportionment = apportionments.QuantidadeRegistros();
  REG_LANCAMENTO_GERENCIAL a;
  // With managerial accounts the amounts come from the apportionments, and each one that matches
  // both sets leads back to its entry for the side and the deletion mark.
  for (int n = 1; n <= last_apportionment && apportionments.Le(n, &a) == 0; ++n) {
    const ULONG accounting = a.iContaContabil;
    if (!In(*centres, a.iContaGerencial) || !In(accounts, accounting)) continue;
    const int entry = static_cast<int>(NumeroLancamentoRateio(a.iLancamento));
    REG_LANCAMENTO_CONTABIL e;
    // Records are numbered from 1. An apportionment whose entry is out of range, unreadable or
    // deleted adds nothing.
    if (entry < 1 || entry > last_entry || entries.Le(entry, &e) != 0 || e.cExcluido == 1) continue;
    const LONGLONG amount = CyEm(&a.vValor).int64;
    // The apportionment holds no side of its own here: it adds if its accounting account is the
    // entry's debit account and subtracts otherwise.
    sum += accounting == e.iContaDebito ? amount : -amount;
  }
  return sum;
}

// The company is registered and its month files written before the servers start. The reference
// and the class under test then read the same files.
TEST(LargeCompanyBalance, EveryKindOfAccountAddsUpAsTheRecordByRecordWalk) {
  vq::test::ScopedMachineRoot root;
  vq::test::ScopedComThread com;
  const vq::family::CompanyFixture fixture = LargeCompany(kCompany);
  ASSERT_EQ(vq::family::RegisterCompany(kCompany, "C:\\VQ\\GRANDE", fixture), "");
  std::string error;
  LargeCompanyEntries(fixture, [&](std::uint16_t month, const MonthEntries& m) {
    // The first error is kept and stops further writing, though the remaining months are still
    // generated.
    if (error.empty()) error = WriteMonthFiles(kCompany, month, m);
  });
  ASSERT_EQ(error, "");
  vq::family::InProcessFamilyServers servers;
  ASSERT_EQ(servers.result(), S_OK);
  const std::string folder = "C:\\VQ\\GRANDE\\CN\\";
  // The month numbers must be consecutive, since first + i below names each of the 60 months.
  const WORD first = MesAnoComoMA(1, kLargeFirstYear);

  struct Case {
    const char* accounting;
    const char* managerial;  // null: none
  };
  const Case cases[] = {
      {"3.1.01.001", nullptr}, {"3.1.01", nullptr},       {"3.1", nullptr},       {"3", nullptr},
      {"1.2.07.013", nullptr}, {"4", nullptr},            {"3.1", "1"},           {"3", "1.05"},
      {"4.3.02", "1.02.07"}, {"2.5", "1.10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.accounting) + (c.managerial ? std::string(" / ") + c.managerial : ""));
    const std::vector<ULONG> accounts = Subtree(fixture.accounting, c.accounting);
    std::vector<ULONG> centres;
    if (c.managerial) centres = Subtree(fixture.managerial, c.managerial);
    std::vector<LONGLONG> expected;
    for (int i = 0; i < kLargeMonths; ++i)
      expected.push_back(ReferenceMonth(folder, static_cast<WORD>(first + i), accounts, c.managerial ? &centres : nullptr));

    CGerencialRealizado realised;
    realised.Inicializa(kCompany, 1, 1, 0);
    std::vector<CY> amounts(kLargeMonths);
    // A case without a managerial account passes 0 here, while the reference gets a null set.
    const ULONG managerial = c.managerial ? fixture.managerial.FindClassification(c.managerial)->number : 0;
    ASSERT_EQ(realised.BuscaSaldoMensal(first, kLargeMonths, fixture.accounting.FindClassification(c.accounting)->number,
                                        managerial, amounts.data()),
              S_OK);
    std::vector<LONGLONG> got;
    for (const CY& a : amounts) got.push_back(a.int64);
    // Whole series are compared, so amounts that fall in the wrong month fail even if the totals
    // agree.
    EXPECT_EQ(got, expected);
    EXPECT_NE(std::count(expected.begin(), expected.end(), 0), kLargeMonths) << "a case that sums nothing shows nothing";
  }
}

}  // namespace
}  // namespace vq::gen
