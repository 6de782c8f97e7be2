/*
 * Checks the chart server against small test companies set up for each test. Records are read
 * through raw byte offsets as well as fields, so a shifted layout fails here even if the code
 * still compiles. One fixture opens the accounting chart before each test; another adds very deep
 * classifications and lets the test choose the chart. The last tests build their own company to
 * see which data and which company names the session slot refuses.
 */
#include "family/chart_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "family/family_results.h"
#include "foundation/numbers/bcd.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

class ChartServerTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on an open
  // session on the accounting chart.
  void SetUp() override {
    ASSERT_EQ(root_.error(), "");
    _SESSAO_PLANOPS block{};
    std::strcpy(block.szEmpresa, "TESTE");
    block.iUsuario = 1;
    block.lNumeroSecao = 7;
    block.cPlano = 'C';
    ASSERT_EQ(chart_.Inicializa(block), S_OK);
  }
  // Runs the two listing calls in their required order and returns the raw numbers, flag bit
  // included.
  std::vector<ULONG> List(const char* group, ULONG account) {
    // If the count is never written, -1 makes the vector size 0 and the loop below runs no times,
    // so the helper returns an empty list.
    LONG n = -1;
    EXPECT_EQ(chart_.BuscaQuantidade(group, account, &n), S_OK);
    // One entry more than the count keeps data() pointing at real storage when the listing is
    // empty.
    std::vector<_REGCON_INDEXPS> entries(static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(chart_.BuscaIndice(n, entries.data()), S_OK);
    std::vector<ULONG> out;
    // The cast copies the number out of the packed entry, since push_back would otherwise bind a
    // reference to a possibly misaligned field.
    for (LONG i = 0; i < n; ++i) out.push_back(static_cast<ULONG>(entries[static_cast<std::size_t>(i)].iConta));
    return out;
  }

  // Declared before the server, so the company is set up first and taken down last.
  vq::test::TestCompanyRoot root_;
  ChartServer chart_;
};

TEST_F(ChartServerTest, AccountRecordHasItsFieldsAtTheirOffsets) {
  _RegContaPS r;
  // A nonzero fill exposes any byte the server fails to write; zeros would hide it.
  std::memset(&r, 0xEE, sizeof r);
  ASSERT_EQ(chart_.LeConta(12, &r), S_OK);
  const auto* b = reinterpret_cast<const unsigned char*>(&r);
  ULONG number, parent;
  // Copying bytes reads the numbers at fixed offsets without relying on alignment or on the
  // struct's own fields.
  std::memcpy(&number, b + 0, 4);
  std::memcpy(&parent, b + 4, 4);
  EXPECT_EQ(number, 12u);
  EXPECT_EQ(parent, 11u);
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 14), "3.1.01");
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 58), "Vendas de mercadorias");
  EXPECT_EQ(b[110], 'A');
  // Only the two expected characters are compared, so the check does not depend on a terminator in
  // this padded field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 132), 2), "12");
  EXPECT_EQ(b[172], 'S');  // a revenue account sits on the credit side
  EXPECT_EQ(b[173], 'N');
  EXPECT_EQ(b[175], 'C');  // nature of its group
  EXPECT_EQ(b[177], 0);
  // Bytes without a field are zero, not what the caller's buffer held.
  EXPECT_EQ(b[8 + 2], 0);
  EXPECT_EQ(b[207], 0);
  ASSERT_EQ(chart_.LeConta(3, &r), S_OK);
  EXPECT_EQ(b[110], 'T');
  EXPECT_EQ(chart_.LeConta(99, &r), kContaInexistente);
}

TEST_F(ChartServerTest, ListingsComeInChartOrderWithEachTitleBeforeItsAccounts) {
  // The expected values carry the flag: analytic account 4 appears as 0x10000004, title 3 as plain
  // 3. The account argument plays no part for "X".
  EXPECT_EQ(List("X", 0), (std::vector<ULONG>{1, 2, 3, 4 | kContaNaoTitulo, 5 | kContaNaoTitulo, 10, 11,
                                              12 | kContaNaoTitulo, 13 | kContaNaoTitulo, 20, 21,
                                              22 | kContaNaoTitulo, 23 | kContaNaoTitulo}));
  EXPECT_EQ(List("G", 2), (std::vector<ULONG>{2, 3, 4 | kContaNaoTitulo, 5 | kContaNaoTitulo}));
  EXPECT_EQ(List("G", 12), std::vector<ULONG>{});  // an analytic account lists nothing
  // An unknown account is an error, unlike the analytic account above, which succeeds with nothing
  // listed.
  LONG n = 0;
  EXPECT_EQ(chart_.BuscaQuantidade("G", 99, &n), kContaInexistente);
}

TEST_F(ChartServerTest, ListingEntryCarriesThePackedClassification) {
  LONG n = 0;
  // Title 3 lists itself and then accounts 4 and 5, so the entry at index 2 is account 5.
  ASSERT_EQ(chart_.BuscaQuantidade("G", 3, &n), S_OK);
  ASSERT_EQ(n, 3);
  _REGCON_INDEXPS entries[4];
  std::memset(entries, 0xEE, sizeof entries);
  // The caller's room for one more than the count: the extra entry is zeroed.
  ASSERT_EQ(chart_.BuscaIndice(4, entries), S_OK);
  // Fourteen packed bytes unpack to at most 28 characters, and the last place is for the
  // terminator.
  char text[29];
  DescompactaBCD(text, entries[2].ClassificacaoCompactada, 14);
  EXPECT_STREQ(text, "1.1.01.002");
  EXPECT_EQ(static_cast<ULONG>(entries[3].iConta), 0u);
}

TEST_F(ChartServerTest, ParameterRecordGivesNatureAndBalanceByGroup) {
  _PARAMETROS_PLANOPS p;
  ASSERT_EQ(chart_.LeParametros(&p), S_OK);
  const auto* b = reinterpret_cast<const unsigned char*>(&p);
  // The index is the character's code, not the digit: '1' is 49, so this reads byte 281, which is
  // cNatureza[1].
  EXPECT_EQ(b[232 + '1'], 'D');
  EXPECT_EQ(b[232 + '2'], 'C');
  EXPECT_EQ(b[232 + '3'], 'C');
  EXPECT_EQ(b[708 + '1'], 'S');
  EXPECT_EQ(b[708 + '3'], 'N');
  // Masks are 28 bytes each, so the one for '1' starts one mask after that for '0'.
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 28), "9.9.99.999");  // mask of the group '1'
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 292 + 28), "9.99");  // managerial mask of '1'
}

TEST_F(ChartServerTest, BoundAndClassificationLookUp) {
  LONG bound = 0;
  ASSERT_EQ(chart_.BuscaLimite(&bound), S_OK);
  // The highest account number in this chart is 23, and the bound is one above it.
  EXPECT_EQ(bound, 24);
  ULONG account = 99;
  ASSERT_EQ(chart_.BuscaContaClassificacao("4.1.02", &account), S_OK);
  EXPECT_EQ(account, 23u);
  // A text that matches no account still answers S_OK; only the zero tells.
  ASSERT_EQ(chart_.BuscaConta("9.9", &account), S_OK);
  EXPECT_EQ(account, 0u);
}

TEST_F(ChartServerTest, InjectedFailureAnswersTheSlotAndIsLogged) {
  // The final 1 limits the failure to one call, so the second BuscaIndice succeeds with the
  // listing made before the failure.
  FaultPlan::Instance().FailSlot("chart", 15, E_OUTOFMEMORY, 1);
  LONG n = 0;
  ASSERT_EQ(chart_.BuscaQuantidade("X", 0, &n), S_OK);
  std::vector<_REGCON_INDEXPS> entries(static_cast<std::size_t>(n));
  EXPECT_EQ(chart_.BuscaIndice(n, entries.data()), E_OUTOFMEMORY);
  EXPECT_EQ(chart_.BuscaIndice(n, entries.data()), S_OK);
  // The failed call is logged as well, hence two entries for slot 15.
  EXPECT_EQ(CallLog::Instance().Count("chart", 15), 2u);
  EXPECT_EQ(CallLog::Instance().Count("chart", 14), 1u);
}

// The slots the managerial reports call, on the managerial chart and on
// classifications longer than a listing entry packs.
class ChartServerLongTest : public ::testing::Test {
 protected:
  // Adds title 30 under title 20 with two analytic accounts, 31 and 32, whose classifications
  // differ only in the part after the last dot.
  static CompanyFixture Fixture() {
    CompanyFixture f = vq::test::SmallCompanyFixture("TESTE");
    auto account = [](std::uint32_t number, std::uint32_t parent, const char* classification, char kind) {
      ChartAccount a;
      a.number = number;
      a.parent = parent;
      a.classification = classification;
      a.name = classification;
      a.kind = kind;
      return a;
    };
    f.accounting.accounts.push_back(account(30, 20, "4.1.01.01.01.01.01.01.01", 'T'));
    // 29 and 31 characters: the record holds them, the listing packs 28.
    f.accounting.accounts.push_back(account(31, 30, "4.1.01.01.01.01.01.01.01.0001", 'A'));
    f.accounting.accounts.push_back(account(32, 30, "4.1.01.01.01.01.01.01.01.000002", 'A'));
    f.accounting.Index();
    return f;
  }
  // A failed ASSERT leaves only this helper; the calling test carries on.
  void Open(ChartServer& chart, char which) {
    _SESSAO_PLANOPS block{};
    std::strcpy(block.szEmpresa, "TESTE");
    block.iUsuario = 1;
    block.lNumeroSecao = 7;
    block.cPlano = which;
    ASSERT_EQ(chart.Inicializa(block), S_OK);
  }

  vq::test::TestCompanyRoot root_{Fixture(), "TESTE"};
};

TEST_F(ChartServerLongTest, ManagerialChartAnswersItsOwnAccounts) {
  ASSERT_EQ(root_.error(), "");
  ChartServer chart;
  Open(chart, 'G');
  LONG bound = 0;
  ASSERT_EQ(chart.BuscaLimite(&bound), S_OK);
  EXPECT_EQ(bound, 4);
  LONG n = 0;
  ASSERT_EQ(chart.BuscaQuantidade("G", 1, &n), S_OK);
  std::vector<_REGCON_INDEXPS> entries(static_cast<std::size_t>(n) + 1);
  ASSERT_EQ(chart.BuscaIndice(n, entries.data()), S_OK);
  std::vector<ULONG> accounts;
  for (LONG i = 0; i < n; ++i) {
    const ULONG account = entries[static_cast<std::size_t>(i)].iConta;  // a packed field, copied
    accounts.push_back(account);
  }
  // Account 2 is a title in the accounting chart but analytic here, so its flag shows that the
  // managerial chart answered.
  EXPECT_EQ(accounts, (std::vector<ULONG>{1, 2 | kContaNaoTitulo, 3 | kContaNaoTitulo}));
  ULONG account = 0;
  ASSERT_EQ(chart.BuscaContaClassificacao("1.2", &account), S_OK);
  EXPECT_EQ(account, 3u);
  EXPECT_EQ(chart.Prepara(0, 0), S_OK);
  EXPECT_EQ(CallLog::Instance().Count("chart", 27), 1u);
}

TEST_F(ChartServerLongTest, LongClassificationsKeepTheirTextAndShareTheirPackedForm) {
  ASSERT_EQ(root_.error(), "");
  ChartServer chart;
  Open(chart, 'C');
  _RegContaPS r{};
  ASSERT_EQ(chart.LeConta(32, &r), S_OK);
  EXPECT_STREQ(r.szClassificacao, "4.1.01.01.01.01.01.01.01.000002");
  LONG n = 0;
  ASSERT_EQ(chart.BuscaQuantidade("G", 30, &n), S_OK);
  ASSERT_EQ(n, 3);
  _REGCON_INDEXPS entries[4];
  ASSERT_EQ(chart.BuscaIndice(4, entries), S_OK);
  // The first 24 characters are equal, and the four places left take ".000" from both ".0001" and
  // ".000002", so the packed forms match.
  EXPECT_EQ(std::memcmp(entries[1].ClassificacaoCompactada, entries[2].ClassificacaoCompactada, 14), 0);
  char text[29];
  DescompactaBCD(text, entries[1].ClassificacaoCompactada, 14);
  EXPECT_STREQ(text, "4.1.01.01.01.01.01.01.01.000");
  ULONG account = 0;
  // The lookup compares the full text, so account 31 is still found although its packed form is
  // shared.
  ASSERT_EQ(chart.BuscaContaClassificacao("4.1.01.01.01.01.01.01.01.0001", &account), S_OK);
  EXPECT_EQ(account, 31u);
}

TEST(ChartServerFixtureTest, AClassificationLongerThanTheRecordHoldsIsRefused) {
  CompanyFixture f = vq::test::SmallCompanyFixture("TESTE");
  ChartAccount a;
  a.number = 40;
  a.parent = 20;
  // The record's field has 32 bytes including the terminator, so this text is one character too
  // long.
  a.classification = "4.1.01.01.01.01.01.01.01.0000001";  // 32 characters
  a.name = "Longa";
  f.accounting.accounts.push_back(a);
  f.accounting.Index();
  vq::test::TestCompanyRoot root(f, "TESTE");
  ChartServer chart;
  _SESSAO_PLANOPS block{};
  std::strcpy(block.szEmpresa, "TESTE");
  block.cPlano = 'C';
  // The refusal comes when the session opens, before any account is read, and the reason is found
  // in the arguments of the last log entry.
  EXPECT_EQ(chart.Inicializa(block), kDadosInvalidos);
  std::vector<CallRecord> log = CallLog::Instance().Records();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().arguments.find("is longer than 31 characters"), std::string::npos) << log.back().arguments;
}

TEST(ChartServerSessionTest, UnknownCompanyOrBadDataFailsTheSessionSlot) {
  vq::test::TestCompanyRoot root;
  ChartServer chart;
  _SESSAO_PLANOPS block{};
  std::strcpy(block.szEmpresa, "OUTRA");
  block.cPlano = 'C';
  EXPECT_EQ(chart.Inicializa(block), kEmpresaNaoCadastrada);
  _RegContaPS r;
  // The failed opening left no session, so the lookup is refused before the account is even
  // sought.
  EXPECT_EQ(chart.LeConta(1, &r), kSessaoNaoAberta);
  // The temporary stream closes at the end of this statement, so the broken file is on disk before
  // the next Inicializa reads it.
  std::ofstream(root.Folder("ZB") + "/branches.json") << "{";
  std::strcpy(block.szEmpresa, "TESTE");
  EXPECT_EQ(chart.Inicializa(block), kDadosInvalidos);
  std::vector<CallRecord> log = CallLog::Instance().Records();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().arguments.find("branches.json: not valid JSON"), std::string::npos) << log.back().arguments;
}

}  // namespace
}  // namespace vq::family
