#include "family/family_objects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "family/family_class_table.h"
#include "family/family_results.h"
#include "family/fixture_values.h"
#include "family/session_table.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

using vq::platform::UniqueBstr;

// Copies the bytes out with memcpy because many offsets are not aligned for T, such as a ULONG at
// 6 or a LONGLONG at 38. T decides how many bytes are read, and offset plus sizeof(T) must stay
// within the record.
template <class T>
T Read(const void* record, std::size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
  return value;
}
// Reads up to the first zero byte, so the field must be terminated. The std::string result makes
// EXPECT_EQ compare the characters and not the pointers.
std::string TextAt(const void* record, std::size_t offset) {
  return reinterpret_cast<const char*>(record) + offset;
}
// The caller owns the string and lends it to a server with get(), so the UniqueBstr must outlive
// that call.
UniqueBstr Bstr(const char* text) { return UniqueBstr(vq::platform::BstrFromCp1252(text)); }
// The parse result is dereferenced without a check, so the text must be a date that ParseDate
// accepts.
WORD Day(const char* text) { return *ParseDate(text); }

// Holds one COM reference and releases it at the end of the scope, also when an assertion leaves
// the test early. It is passed by pointer, since a copy would release the same reference a second
// time.
template <class I>
struct Created {
  I* p = nullptr;
  ~Created() {
    if (p) p->Release();
  }
  I* operator->() const { return p; }
};

class FamilyObjectsTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, so COM is already initialised when the servers_
  // member is constructed.
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  static void TearDownTestSuite() { CoUninitialize(); }
  // The members do their work in their constructors, where ASSERT cannot be used, and keep the
  // outcome. Checking it here stops the test body from running on a half-built setup.
  void SetUp() override {
    ASSERT_EQ(root_.error(), "");
    ASSERT_EQ(servers_.result(), S_OK);
  }
  template <class I>
  void Create(const CLSID& clsid, Created<I>* out) {
    // The interface pointer goes straight into the holder, which must be empty: a pointer already
    // there would be overwritten without its Release.
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, 23, vq::com::UuidOf<I>(), reinterpret_cast<void**>(&out->p)), S_OK);
  }

  // Declared before servers_, so the company root exists while the servers are set up and is
  // removed after them. The objects a test creates are locals of its body and are released earlier
  // still.
  vq::test::TestCompanyRoot root_;
  InProcessFamilyServers servers_;
};

// The table holds one byte per branch number from offset 2, so branch 1 is at byte 3. The user
// asked about is the argument, not the user of the session: the session is user 2, yet the table
// for user 1 can be read.
TEST_F(FamilyObjectsTest, BranchPermissionsByUser) {
  Created<IVQZB_PermissaoFilial> server;
  Create(CLSID_VQZB_PermissaoFilial, &server);
  _IDENTIFICACAO_PERMISSAOPS id{};
  std::strcpy(id.szEmpresa, "TESTE");
  id.iUsuario = 2;
  id.lNumeroSecao = 7;
  ASSERT_EQ(server->Inicializa(id), S_OK);
  _PERMISSAO_FILIAISPS table;
  ASSERT_EQ(server->BuscaPermissoes(2, &table), S_OK);
  EXPECT_EQ(Read<BYTE>(&table, 2 + 1), 1);
  EXPECT_EQ(Read<BYTE>(&table, 2 + 2), 0);
  EXPECT_EQ(Read<BYTE>(&table, 2 + 0), 0);
  ASSERT_EQ(server->BuscaPermissoes(1, &table), S_OK);
  EXPECT_EQ(Read<BYTE>(&table, 2 + 2), 1);
  EXPECT_EQ(Read<BYTE>(&table, 2 + 3), 0);
  // An unknown user is an error of its own and not a table full of zeros.
  EXPECT_EQ(server->BuscaPermissoes(9, &table), kUsuarioInexistente);
}

TEST_F(FamilyObjectsTest, AccountingParametersGiveThePeriodWords) {
  Created<IVQCN_Parametros> server;
  Create(CLSID_VQCN_Parametros, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get(), 1, 7), S_OK);
  _PARAMETROS_CONTABEISPS p;
  // The 0xEE fill makes the zero expected at byte 91, the last of the record, show that the server
  // wrote it.
  std::memset(&p, 0xEE, sizeof p);
  ASSERT_EQ(server->LeParametros(&p), S_OK);
  EXPECT_EQ(Read<WORD>(&p, 10), Day("2025-01-01"));
  EXPECT_EQ(Read<WORD>(&p, 12), Day("2025-12-31"));
  EXPECT_EQ(Read<BYTE>(&p, 91), 0);
  EXPECT_EQ(server->Prepara(), S_OK);
  LONG four = 0;
  ASSERT_EQ(server->BuscaFormatoAno(&four), S_OK);
  EXPECT_EQ(four, 1);
  // The single-day calls must give the same period as the words at 10 and 12 of the record.
  USHORT first = 0, last = 0;
  ASSERT_EQ(server->BuscaDiaInicial(&first), S_OK);
  ASSERT_EQ(server->BuscaDiaFinal(&last), S_OK);
  EXPECT_EQ(first, Day("2025-01-01"));
  EXPECT_EQ(last, Day("2025-12-31"));
}

TEST_F(FamilyObjectsTest, OpeningBalancesEndWithAZeroRecord) {
  Created<IVQCN_SaldoInicial> server;
  Create(CLSID_VQCN_SaldoInicial, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get()), S_OK);
  ASSERT_EQ(server->Prepara(), S_OK);
  _SALDO_INICIALPS r;
  ASSERT_EQ(server->LeSaldo(2, &r), S_OK);
  // Amounts are integers in ten-thousandths, so 30000000 is 3000.00 and the 2500000 at offset 8 is
  // 250.00.
  EXPECT_EQ(Read<LONGLONG>(&r, 0), 30000000);
  EXPECT_EQ(Read<LONGLONG>(&r, 8), 2500000);
  EXPECT_EQ(Read<ULONG>(&r, 32), 5u);
  EXPECT_EQ(Read<USHORT>(&r, 36), 2);
  // Reading past the last record gives S_FALSE, which SUCCEEDED accepts. A reading loop must
  // therefore compare with S_OK or look for the zero account, and the record is cleared so that
  // the values of position 2 do not remain.
  EXPECT_EQ(server->LeSaldo(3, &r), S_FALSE);
  EXPECT_EQ(Read<LONGLONG>(&r, 0), 0);
  EXPECT_EQ(Read<ULONG>(&r, 32), 0u);
  EXPECT_EQ(server->Finaliza(), S_OK);
}

TEST_F(FamilyObjectsTest, BranchesAndTheirPeriod) {
  Created<IVQCN_Filial> server;
  Create(CLSID_VQCN_Filial, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get(), 1, 7), S_OK);
  USHORT count = 0;
  ASSERT_EQ(server->BuscaQuantidade(&count), S_OK);
  EXPECT_EQ(count, 2);
  _REG_FILIALPS b;
  ASSERT_EQ(server->LeFilial(2, &b, 1), S_OK);
  // The branch is asked for by its number, 2, while its code is 20; the two must not be confused.
  EXPECT_EQ(Read<USHORT>(&b, 4), 20);
  EXPECT_EQ(TextAt(&b, 372), "Filial Centro");
  // Numbers run up to the count of 2 given above, so 3 is the first one refused.
  EXPECT_EQ(server->LeFilial(3, &b, 1), kFilialInexistente);
  _PARAMETROS_FILIALPS p;
  ASSERT_EQ(server->LeParametros(&p), S_OK);
  EXPECT_EQ(Read<WORD>(&p, 0), Day("2025-01-01"));
  EXPECT_EQ(Read<WORD>(&p, 2), Day("2025-12-31"));
  EXPECT_EQ(Read<WORD>(&p, 4), Day("2025-01-01"));
  EXPECT_EQ(Read<WORD>(&p, 6), Day("2025-12-31"));
}

TEST_F(FamilyObjectsTest, RelationshipsByNumber) {
  Created<IVQCN_Filial> server;
  Create(CLSID_VQCN_Filial, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get(), 1, 7), S_OK);
  _RELACIONAMENTOPS list[100];
  // Filled with 0xEE so that the zeros checked for numbers without a relationship must come from
  // the server.
  std::memset(list, 0xEE, sizeof list);
  ASSERT_EQ(server->BuscaRelacionamentos(100, list), S_OK);
  // Expected rows by relationship number. Number n is at list[n - 1] and gaps keep their place: 3
  // and 4 are zero records, and 5 is still found at list[4] with accounts 10 and 1.
  struct Entry {
    int number;
    ULONG accounting, managerial;
    WORD start;
  } entries[] = {{1, 12, 2, Day("2025-01-01")}, {2, 22, 3, Day("2025-01-01")}, {3, 0, 0, 0},
                 {4, 0, 0, 0},                  {5, 10, 1, Day("2025-03-01")}, {100, 0, 0, 0}};
  for (const Entry& e : entries) {
    // Adds the relationship number to a failure message, as the loop checks the same lines for
    // each row.
    SCOPED_TRACE(e.number);
    const _RELACIONAMENTOPS* r = &list[e.number - 1];
    EXPECT_EQ(Read<ULONG>(r, 0), e.accounting);
    EXPECT_EQ(Read<ULONG>(r, 4), e.managerial);
    EXPECT_EQ(Read<WORD>(r, 8), 0);
    EXPECT_EQ(Read<WORD>(r, 10), e.start);
    EXPECT_EQ(Read<WORD>(r, 12), 0);
  }
  // A shorter list holds the numbers up to its count only.
  _RELACIONAMENTOPS two[2];
  ASSERT_EQ(server->BuscaRelacionamentos(2, two), S_OK);
  EXPECT_EQ(Read<ULONG>(&two[1], 0), 22u);
}

// Lists come back as two task-memory blocks, a header and the array it points to, and the caller
// frees both. The array goes first because its address is held in the header.
TEST_F(FamilyObjectsTest, AlternativePlanListsAndLinks) {
  Created<IVQZB_PlanoAlternativo> server;
  Create(CLSID_VQZB_PlanoAlternativo, &server);
  _SESSAO_PLANO_ALTPS s{};
  // Five bytes are copied without a terminator; the zero-initialised record supplies it.
  std::memcpy(s.szEmpresa, "TESTE", 5);
  ASSERT_EQ(server->Inicializa(s), S_OK);
  _LISTA_PLANOS_ALTPS* plans = nullptr;
  ASSERT_EQ(server->BuscaPlanos(&plans), S_OK);
  ASSERT_EQ(Read<USHORT>(plans, 0), 1);
  EXPECT_EQ(TextAt(plans->pPlanos, 0), "Plano");
  EXPECT_EQ(Read<ULONG>(plans->pPlanos, 50), 1u);
  CoTaskMemFree(plans->pPlanos);
  CoTaskMemFree(plans);
  // Plan 2 is not in the list of one plan read above, so choosing it fails. Plan 1 is then
  // selected on the object before its accounts are read.
  EXPECT_EQ(server->SelecionaPlano(2), kRegistroInexistente);
  ASSERT_EQ(server->SelecionaPlano(1), S_OK);
  UniqueBstr x = Bstr("X");
  _LISTA_ITENS_PLANO_ALTPS* items = nullptr;
  ASSERT_EQ(server->BuscaContas(x.get(), 0, &items), S_OK);
  ASSERT_EQ(items->iQuantidade, 3);
  // Items are 20 bytes long, so the third starts at byte 40. The mask keeps the low 24 bits, where
  // the account number is; the high byte may carry flags.
  EXPECT_EQ(Read<ULONG>(items->pItens, 20 * 2) & 0xFFFFFF, 3u);
  CoTaskMemFree(items->pItens);
  CoTaskMemFree(items);
  ASSERT_EQ(server->BuscaVinculos(3, &items), S_OK);
  ASSERT_EQ(items->iQuantidade, 1);
  // Account 3 of the plan is linked to account 21, with 2 in the iIndicador word at offset 4.
  EXPECT_EQ(Read<ULONG>(items->pItens, 0) & 0xFFFFFF, 21u);
  EXPECT_EQ(Read<USHORT>(items->pItens, 4), 2);
  CoTaskMemFree(items->pItens);
  CoTaskMemFree(items);
  tagREG_PLANO_ALT_PS account;
  ASSERT_EQ(server->LeConta(2, &account), S_OK);
  EXPECT_EQ(account.szNome, std::string("Receitas"));
  EXPECT_EQ(Read<char>(&account, 146), 0);
  // Id, parent, name, classification, code text and kind where the reports read them.
  EXPECT_EQ(Read<ULONG>(&account, 8), 2u);
  EXPECT_EQ(Read<USHORT>(&account, 12), 1);
  EXPECT_EQ(TextAt(&account, 16), "Receitas");
  EXPECT_EQ(TextAt(&account, 68), "1.1");
  EXPECT_EQ(TextAt(&account, 112), "2");
  EXPECT_EQ(Read<char>(&account, 144), 'A');
  // Account 1 is the top of the tree, with parent 0 and kind 'T', while account 2 below it has
  // parent 1 and kind 'A'.
  ASSERT_EQ(server->LeConta(1, &account), S_OK);
  EXPECT_EQ(Read<USHORT>(&account, 12), 0);
  EXPECT_EQ(Read<char>(&account, 144), 'T');
  _NOME_PLANOPS name;
  ASSERT_EQ(server->BuscaNomePlano(1, &name), S_OK);
  EXPECT_EQ(TextAt(&name, 0), "Plano");
}

TEST_F(FamilyObjectsTest, TitlesBySelectionWithTheirFieldsAtTheirOffsets) {
  Created<IRecPag> server;
  Create(CLSID_VQFN_RecPag, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get(), 1, 7), S_OK);
  // Sets a filter, counts the titles and returns the count. The period travels either in the
  // filter or in the arguments of BuscaQuantidade, and the way not used gets zeros, so both are
  // tested apart. An empty type takes in receivables and payables.
  auto count = [&](char selection, const char* type, WORD first, WORD last, bool in_filter) {
    _FILTRO_TITULOPS f{};
    f.cAtivo = 'S';
    f.cSelecao = selection;
    if (in_filter) {
      f.iDiaInicial = first;
      f.iDiaFinal = last;
    }
    EXPECT_EQ(server->SetFiltro(f), S_OK);
    UniqueBstr t = Bstr(type);
    // Starts at -1 so that a count the server never wrote is not taken for a true 0.
    LONG n = -1;
    EXPECT_EQ(server->BuscaQuantidade(t.get(), in_filter ? 0 : first, in_filter ? 0 : last, 0, 0, 0, &n), S_OK);
    return n;
  };
  WORD jan1 = Day("2025-01-01"), jan31 = Day("2025-01-31"), feb1 = Day("2025-02-01"), feb28 = Day("2025-02-28");
  EXPECT_EQ(count(0, "R", jan1, jan31, false), 1);    // receivable issued in January
  EXPECT_EQ(count('S', "P", jan1, jan31, true), 1);   // payable of January's competence
  EXPECT_EQ(count('S', "P", feb1, feb28, true), 0);
  EXPECT_EQ(count('B', "", feb1, feb28, true), 2);    // both settled in February
  EXPECT_EQ(count('B', "", jan1, jan31, true), 0);
  EXPECT_EQ(count('V', "", jan1, feb28, true), 0);    // nothing left open

  // Counting also makes the selection that BuscaPonteiros and BuscaRegistros read. The last count
  // above selected nothing, so the January receivable is selected again.
  ASSERT_EQ(count(0, "R", jan1, jan31, false), 1);
  _POSICAO_REGISTROPS position;
  // Records are fetched in two steps: BuscaPonteiros gives the positions of the selection, and
  // BuscaRegistros turns those positions into records.
  ASSERT_EQ(server->BuscaPonteiros(1, &position), S_OK);
  _REG_TITULOPS t;
  ASSERT_EQ(server->BuscaRegistros(1, &position, &t), S_OK);
  EXPECT_EQ(Read<ULONG>(&t, 0), 1u);
  EXPECT_EQ(Read<LONGLONG>(&t, 12), 10000000);
  // vBaixado equals the vValor of 1000.00, so the title is fully settled, which agrees with the
  // count of 0 for 'V' above.
  EXPECT_EQ(Read<LONGLONG>(&t, 220), 10000000);
  EXPECT_EQ(Read<USHORT>(&t, 332), 1);
  EXPECT_EQ(Read<WORD>(&t, 336), Day("2025-01-10"));
  EXPECT_EQ(Read<WORD>(&t, 338), Day("2025-02-10"));
  EXPECT_EQ(Read<USHORT>(&t, 362), 1);
  EXPECT_EQ(Read<USHORT>(&t, 382), 1);
  EXPECT_EQ(Read<char>(&t, 497), 'R');
  EXPECT_EQ(Read<char>(&t, 500), 'N');

  _REG_BAIXAPS settlements[2];
  // Title 2 has one settlement and the array has room for two, so the second record comes back
  // zeroed and marks the end.
  ASSERT_EQ(server->BuscaRegistrosBaixa(0, 2, 2, settlements), S_OK);
  EXPECT_EQ(Read<ULONG>(&settlements[0], 6), 102u);
  EXPECT_EQ(Read<WORD>(&settlements[0], 36), Day("2025-02-05"));
  // The 510.00 received is the title's 500.00 plus the 10.00 in vJuros.
  EXPECT_EQ(Read<LONGLONG>(&settlements[0], 38), 5100000);
  EXPECT_EQ(Read<LONGLONG>(&settlements[0], 166), 100000);
  EXPECT_EQ(Read<ULONG>(&settlements[1], 6), 0u);
  // A title that does not exist is an error, unlike a title with fewer settlements than the room
  // given.
  EXPECT_EQ(server->BuscaRegistrosBaixa(0, 77, 1, settlements), kRegistroInexistente);
}

// The third argument is the document type and decides where the number is looked up: number 1
// gives 1000,00 under type 4 and 200,00 under type 1. Fields end with a line feed and the whole
// text with one carriage return.
TEST_F(FamilyObjectsTest, SplitsComeAsTheirTextByDocumentType) {
  Created<IRecPag> server;
  Create(CLSID_VQFN_RecPag, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get(), 1, 7), S_OK);
  UniqueBstr text;
  ASSERT_EQ(server->BuscaContas(0, 1, 4, text.receive()), S_OK);
  // One account, 12, with 1000,00, shared by two G groups of 600,00 and 400,00 that add up to it.
  EXPECT_EQ(vq::platform::Cp1252FromBstr(text.get()),
            "1\n1000,00\n0,00\n0\n12\n0\n0\n0\n0\n"
            "G\n600,00\n0,00\n0,00\n2\n12\n1\n1\n"
            "G\n400,00\n0,00\n0,00\n3\n12\n1\n1\r");
  ASSERT_EQ(server->BuscaContas(0, 2, 2, text.receive()), S_OK);
  // The \xBA is the Windows-1252 ordinal sign. The space after it ends the hex escape, which would
  // otherwise take in a following hex digit.
  EXPECT_EQ(vq::platform::Cp1252FromBstr(text.get()), "1\n500,00\n0,00\n0\n23\n0\n0\n0\n0\nC\nContrato n\xBA 12\r");
  // A document without a split succeeds with an empty text. SysStringLen gives 0 for a null string
  // as well, so both forms pass.
  ASSERT_EQ(server->BuscaContas(0, 101, 5, text.receive()), S_OK);
  EXPECT_EQ(SysStringLen(text.get()), 0u);
  EXPECT_EQ(server->BuscaContas(0, 1, 2, text.receive()), kRegistroInexistente);  // title 1 is not payable
  ASSERT_EQ(server->BuscaContas(0, 1, 1, text.receive()), S_OK);
  EXPECT_EQ(vq::platform::Cp1252FromBstr(text.get()),
            "1\n200,00\n0,00\n0\n22\n0\n0\n0\n0\nG\n200,00\n0,00\n0,00\n3\n22\n1\n1\r");
}

TEST_F(FamilyObjectsTest, TreasuryEntriesByPeriod) {
  Created<ITesouraria> server;
  Create(CLSID_VQFN_Tesouraria, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get(), 1, 7), S_OK);
  _FILTRO_TESOURARIAPS f{};
  f.lDiaInicial = Day("2025-01-01");
  // The only entry is dated 20 January, so a period ending on the 19th must miss it and one ending
  // on the 31st must find it.
  f.lDiaFinal = Day("2025-01-19");
  LONG n = -1;
  ASSERT_EQ(server->BuscaQuantidade(f, 0, 0, &n), S_OK);
  EXPECT_EQ(n, 0);
  f.lDiaFinal = Day("2025-01-31");
  // This second count also replaces the empty selection, so that BuscaPonteiros below has one
  // position to give.
  ASSERT_EQ(server->BuscaQuantidade(f, 0, 0, &n), S_OK);
  ASSERT_EQ(n, 1);
  _POSICAO_REGISTROPS position;
  ASSERT_EQ(server->BuscaPonteiros(1, &position), S_OK);
  _REG_TESOURARIAPS e;
  ASSERT_EQ(server->BuscaRegistros(1, &position, &e), S_OK);
  EXPECT_EQ(Read<ULONG>(&e, 34), 1u);
  EXPECT_EQ(Read<ULONG>(&e, 86), 5u);
  EXPECT_EQ(Read<ULONG>(&e, 90), 0u);
  EXPECT_EQ(Read<WORD>(&e, 94), Day("2025-01-20"));
  EXPECT_EQ(Read<USHORT>(&e, 106), 1);
  EXPECT_EQ(Read<USHORT>(&e, 130), 1);
  EXPECT_EQ(Read<BYTE>(&e, 136), 0);
  EXPECT_EQ(Read<char>(&e, 144), 'N');
}

TEST_F(FamilyObjectsTest, RestrictedCodesEndWithZeros) {
  Created<IVQZB_RestricaoUsuario> server;
  Create(CLSID_VQZB_RestricaoUsuario, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get()), S_OK);
  // Left uninitialised on purpose of the check: the call returns no count, so the zeros after the
  // last code are what ends the list and must be written by the server.
  USHORT codes[100];
  ASSERT_EQ(server->BuscaCodigos(2, 100, codes), S_OK);
  EXPECT_EQ(codes[0], 7);
  EXPECT_EQ(codes[1], 0);
  EXPECT_EQ(codes[99], 0);
}

TEST_F(FamilyObjectsTest, SessionReleaseEndsTheSession) {
  // Opens the session directly in the table of the ZB folder, so the test can see there that
  // LiberaSecao on the server ended it.
  SessionTable table(root_.Folder("ZB"));
  LONG session = table.Open(1, 0);
  ASSERT_GT(session, 0);
  Created<IVQZB_Sessao> server;
  Create(CLSID_VQZB_Sessao, &server);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(server->Inicializa(company.get()), S_OK);
  ASSERT_EQ(server->LiberaSecao(session), S_OK);
  EXPECT_TRUE(table.Active().empty());
  _REG_SESSAOPS r{};
  r.lValor[0] = 3;
  EXPECT_EQ(server->EnviaRegistro(r), S_OK);
  EXPECT_EQ(CallLog::Instance().Count("session", 14), 1u);
}

TEST_F(FamilyObjectsTest, ChartThroughItsInterface) {
  Created<IVQZB_Plano> chart;
  Create(CLSID_VQZB_Plano, &chart);
  _SESSAO_PLANOPS s{};
  std::strcpy(s.szEmpresa, "TESTE");
  s.cPlano = 'G';
  ASSERT_EQ(chart->Inicializa(s), S_OK);
  UniqueBstr g = Bstr("G");
  LONG n = 0;
  // The count gives the length the array for BuscaIndice needs, here 3.
  ASSERT_EQ(chart->BuscaQuantidade(g.get(), 1, &n), S_OK);
  EXPECT_EQ(n, 3);
  _REGCON_INDEXPS entries[3];
  ASSERT_EQ(chart->BuscaIndice(3, entries), S_OK);
  // The entry joins the number and a flag: account 3 that is not a title reads 0x10000003, so the
  // number must be masked before use.
  EXPECT_EQ(Read<ULONG>(&entries[2], 0), 3u | kContaNaoTitulo);
  _RegContaPS r;
  ASSERT_EQ(chart->LeConta(2, &r), S_OK);
  EXPECT_EQ(TextAt(&r, 58), "Comercial");
  // A slot the stand-in does not serve.
  EXPECT_EQ(chart->VqUnusedSlot6(), E_NOTIMPL);
}

TEST_F(FamilyObjectsTest, InjectedFailureComesBackOnTheSlotItWasToldToFail) {
  // Both faults are set before the objects exist and are keyed by component and slot, not by
  // object.
  FaultPlan::Instance().FailSlot("treasury", 17, MakeHresult(0x80004005));
  FaultPlan::Instance().FailSlot("branch_permission", 3, MakeHresult(0x80070005));
  Created<ITesouraria> treasury;
  Create(CLSID_VQFN_Tesouraria, &treasury);
  UniqueBstr company = Bstr("TESTE");
  ASSERT_EQ(treasury->Inicializa(company.get(), 1, 7), S_OK);
  _FILTRO_TESOURARIAPS f{};
  LONG n = 0;
  EXPECT_EQ(treasury->BuscaQuantidade(f, 0, 0, &n), MakeHresult(0x80004005));
  _POSICAO_REGISTROPS p;
  // Only the slot named in the rule fails; another method of the same object still answers.
  EXPECT_EQ(treasury->BuscaPonteiros(0, &p), S_OK);
  Created<IVQZB_PermissaoFilial> permissions;
  Create(CLSID_VQZB_PermissaoFilial, &permissions);
  _IDENTIFICACAO_PERMISSAOPS id{};
  std::strcpy(id.szEmpresa, "TESTE");
  EXPECT_EQ(permissions->Inicializa(id), MakeHresult(0x80070005));
  // A call that fails by injection is still logged, so a test can count it.
  EXPECT_EQ(CallLog::Instance().Count("branch_permission", 3), 1u);
}

}  // namespace
}  // namespace vq::family
