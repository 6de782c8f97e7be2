#include "family/realised_balance_server.h"

#include <gtest/gtest.h>

#include <map>

#include "family/fixture_values.h"
#include "foundation/dates/mes_ano.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

class FakeEntries : public EntrySource {
 public:
  HRESULT ReadMonth(const std::string&, WORD month, std::vector<AccountingEntryRecord>* entries) override {
    ++reads[month];
    *entries = months[month];
    return S_OK;
  }
  void Add(const char* date, ULONG debit, ULONG credit, const char* amount, BYTE deleted = 0) {
    WORD day = *ParseDate(date);
    WORD d = 0, m = 0, y = 0;
    DMAcomoDiaMesAno(day, &d, &m, &y);
    AccountingEntryRecord e{};
    e.amount.int64 = *ParseAmount(amount);
    e.debit_account = debit;
    e.credit_account = credit;
    e.day = static_cast<BYTE>(d);
    e.deleted = deleted;
    months[DMAcomoMA(day)].push_back(e);
  }
  std::map<WORD, std::vector<AccountingEntryRecord>> months;
  std::map<WORD, int> reads;
};

class RealisedBalanceServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(root_.error(), "");
    entries_->Add("2025-01-05", 4, 12, "100.00");          // sale in cash
    entries_->Add("2025-01-20", 22, 5, "200.00");          // salaries paid from the bank
    entries_->Add("2025-02-03", 5, 4, "50.00");            // cash to the bank: inside the title 3
    entries_->Add("2025-02-10", 4, 13, "30.00", 1);        // deleted
    entries_->Add("2025-03-01", 4, 12, "70.00");
    ASSERT_EQ(server_.Inicializa("TESTE", 1, 7, 0), S_OK);
  }
  std::int64_t Balance(ULONG account, const char* day, const char* first = nullptr) {
    _SALDO_REALIZADOPS r{};
    r.iConta = account;
    r.iPeriodo1 = first ? *ParseDate(first) : 0;
    r.iDia = *ParseDate(day);
    EXPECT_EQ(server_.BuscaSaldo(&r), S_OK);
    return r.vSaldo.int64;
  }

  vq::test::TestCompanyRoot root_;
  std::shared_ptr<FakeEntries> entries_ = std::make_shared<FakeEntries>();
  RealisedBalanceServer server_{entries_};
};

TEST_F(RealisedBalanceServerTest, BalanceAtTheEndOfADayWithOpeningBalances) {
  // Cash: opening 1500.00, +100.00 on 5 January.
  EXPECT_EQ(Balance(4, "2025-01-31"), 16000000);
  EXPECT_EQ(Balance(4, "2025-01-04"), 15000000);
  // The title 1.1.01 holds cash and bank: 1500 + 3000 - 250 + 100 - 200; the
  // transfer between them nets to 0 and the deleted entry never counts.
  EXPECT_EQ(Balance(3, "2025-02-28"), 41500000);
  // Revenue: credits come out negative.
  EXPECT_EQ(Balance(12, "2025-03-31"), -1700000);
  // From a later first day, earlier entries are left out (the opening balance stays).
  EXPECT_EQ(Balance(4, "2025-03-31", "2025-02-01"), 15000000 - 500000 + 700000);
}

TEST_F(RealisedBalanceServerTest, TwelveMonthsOfDebitsAndCredits) {
  _SALDO_MENSALPS block{};
  block.iConta = 4;
  block.iMesAnoInicial = DMAcomoMA(*ParseDate("2025-01-01"));
  block.iDiaInicial = *ParseDate("2025-01-01");
  block.iDiaFinal = *ParseDate("2025-02-28");
  ASSERT_EQ(server_.BuscaSaldosMensais(&block), S_OK);
  EXPECT_EQ(static_cast<std::int64_t>(block.vDebito[0].int64), 1000000);
  EXPECT_EQ(static_cast<std::int64_t>(block.vCredito[1].int64), 500000);
  EXPECT_EQ(static_cast<std::int64_t>(block.vDebito[2].int64), 0);  // after the last day
  EXPECT_EQ(entries_->reads.size(), 12u);
}

TEST_F(RealisedBalanceServerTest, UnknownAccountFails) {
  _SALDO_REALIZADOPS r{};
  r.iConta = 999;
  r.iDia = *ParseDate("2025-01-31");
  EXPECT_EQ(server_.BuscaSaldo(&r), MakeHresult(0x8004D004));
}

}  // namespace
}  // namespace vq::family
