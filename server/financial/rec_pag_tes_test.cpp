/*
 * Drives CRecPagTes against in-memory servers and checks both what it sends them and what it hands
 * back. A test fills the fake with titles, settlements, treasury entries and split texts, loads a
 * list through the adapter, then reads it by position. The fake logs its calls by server, slot and
 * arguments, so a test can show that something was asked once, or not at all. It also keeps the
 * filters it received and the failures reported to it. Lists are loaded after Inicializa, and the
 * count queries come before the reads because they trigger the lazy fetches.
 */
#include "server/financial/rec_pag_tes.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/dates/mes_ano.h"
#include "foundation/errors/cexception.h"
#include "server/financial/fake_financial_servers.h"

namespace {

using vq::test::Baixa;
using vq::test::FakeFinancialServers;
using vq::test::LancamentoTesouraria;
using vq::test::Titulo;

// A managerial part of a split. `pai` is the 1-based place of its accounting split in the text,
// while the adapter numbers splits from 0: parts with `pai` 2 are read back under split 1.
struct Gerencial {
  long conta;
  const char* valor;
  long pai;
};

// An accounting split as a test describes it. `filial` 0 means the split names no branch, which
// makes the adapter fall back to the document's.
struct Rateio {
  long conta;
  const char* valor;
  int filial = 0;
  int codigo = 0;
  std::vector<Gerencial> gerenciais = {};
  std::string texto = "";
};

// The split text the receivables/payables server hands out.
std::string Texto(const std::vector<Rateio>& rateios) {
  std::string s;
  for (const Rateio& r : rateios) {
    // Fields are separated by line feeds and their order is the format: value second, account
    // fifth, code sixth, branch seventh. A split of account 30 worth 7,00 starts
    // "1\n7,00\n0,00\n0\n30\n0\n0\n".
    s += "1\n" + std::string(r.valor) + "\n0,00\n0\n" + std::to_string(r.conta) + "\n" + std::to_string(r.codigo) +
         "\n" + std::to_string(r.filial) + "\n0\n0\n";
    // The text section ends in a carriage return of its own, and the adapter hands that character
    // out with the text.
    if (!r.texto.empty()) s += "C\n" + r.texto + "\r";
    for (const Gerencial& g : r.gerenciais)
      s += "G\n" + std::string(g.valor) + "\n0,00\n0,00\n" + std::to_string(g.conta) + "\n" +
           std::to_string(r.conta) + "\n1\n" + std::to_string(g.pai) + "\n";
  }
  // The last line feed becomes a carriage return, which closes the whole text. When the last split
  // ends in a text section the return is already there and nothing changes; an empty list gives an
  // empty text.
  if (!s.empty() && s.back() == '\n') s.back() = '\r';
  return s;
}

// A day and the month it falls in: documents carry kDia, and the requests made for them are
// expected to carry kMes.
const WORD kDia = DiaMesAnoComoDMA(15, 3, 2024);
const WORD kMes = MesAnoComoMA(3, 2024);

// One adapter over one fake for each test. Inicializa is left to the test body, so that a test can
// make the creation of the servers fail first.
class RecPagTesTest : public ::testing::Test {
 protected:
  void Inicializa() { adapter.Inicializa("EMPRESA", 7, 42); }
  // Titles selected by an empty request.
  void CarregaTitulos(const std::vector<Titulo>& titulos) {
    // The fake looks titles up by the request's selection flag and document type. A request left
    // at its defaults is found under " ", one with 'S' and "P" under "SP".
    fake.titulos[" "] = titulos;
    adapter.SetTitulos(CRecPagTes::PEDIDO_TITULOS{});
  }
  // The raw integer of a CY, which counts ten-thousandths: 100,00 is 1000000.
  static LONGLONG Valor(CY v) { return v.int64; }

  FakeFinancialServers fake;
  // Declared after the fake so that it is destroyed before it: the servers have to outlive the
  // adapter.
  CRecPagTes adapter{fake};
};

TEST_F(RecPagTesTest, InicializaBindsBothServersToCompanyUserAndSession) {
  Inicializa();
  EXPECT_EQ(fake.Conta("RecPag", 5, "EMPRESA 7 42"), 1u);
  EXPECT_EQ(fake.Conta("RecPag", 9), 1u);
  EXPECT_EQ(fake.Conta("Tesouraria", 3, "EMPRESA 7 42"), 1u);
  ASSERT_EQ(fake.filtros.size(), 1u);
  // The filter sent while binding is zero in every byte except the active flag.
  for (std::size_t i = 0; i < kTamanhoFiltroTitulo; ++i)
    EXPECT_EQ(fake.filtros[0][i], i == kFiltroAtivo ? 'S' : 0) << i;
  EXPECT_TRUE(fake.relatos.empty());

  // The size of the call log is compared instead of single slots, so that a repeated creation
  // would show up too.
  const std::size_t chamadas = fake.chamadas.size();
  Inicializa();
  EXPECT_EQ(fake.chamadas.size(), chamadas) << "the same company, user and session call nothing";

  // Another user of the same company gets servers of its own session.
  adapter.Inicializa("EMPRESA", 8, 42);
  EXPECT_EQ(fake.Conta("RecPag", 5, "EMPRESA 8 42"), 1u);
  adapter.Inicializa("EMPRESA", 8, 43);
  EXPECT_EQ(fake.Conta("Tesouraria", 3, "EMPRESA 8 43"), 1u);
  adapter.Inicializa("OUTRA", 8, 43);
  EXPECT_EQ(fake.Conta("RecPag", 5, "OUTRA 8 43"), 1u);
}

TEST_F(RecPagTesTest, FailuresOfInicializaAreReportedAndTheRestGoesOn) {
  constexpr HRESULT kErro = MakeHresult(0x80040123);
  struct Caso {
    const char* nome;
    const char* servidor;
    // For the other cases, the slot whose call returns the error.
    int slot;  // -1: the creation
    LONG mensagem;
    LONG componente;
    LONG linha;
    // Stays 2 when slot 5 fails, since the filter is still sent after a failed initialization; it
    // is 0 only when there is no server to call.
    std::size_t chamadasRecPag;  // calls of slots 5 and 9 made
    std::size_t chamadasTesouraria;
  } casos[] = {
      {"receivables/payables not created", "RecPag", -1, 268623, 200, 53, 0, 1},
      {"IRecPag::Inicializa", "RecPag", 5, 268631, 200, 61, 2, 1},
      {"IRecPag::SetFiltro", "RecPag", 9, 285153, 200, 72, 2, 1},
      {"treasury not created", "Tesouraria", -1, 268721, 201, 80, 2, 0},
      {"ITesouraria::Inicializa", "Tesouraria", 3, 268739, 201, 88, 2, 1},
  };
  for (const Caso& c : casos) {
    // A new fake and adapter for each case, so that the reports and call counts belong to that
    // case alone.
    FakeFinancialServers f;
    if (c.slot < 0) {
      (std::string(c.servidor) == "RecPag" ? f.falhaCriaRecPag : f.falhaCriaTesouraria) = kErro;
    } else {
      f.Falha(c.servidor, c.slot, kErro);
    }
    CRecPagTes a(f);
    a.Inicializa("EMPRESA", 1, 2);
    // Has to stop the test on a mismatch, because the lines below read the first report.
    ASSERT_EQ(f.relatos.size(), 1u) << c.nome;
    EXPECT_EQ(f.relatos[0].hr, kErro) << c.nome;
    EXPECT_EQ(f.relatos[0].mensagem, c.mensagem) << c.nome;
    EXPECT_EQ(f.relatos[0].componente, c.componente) << c.nome;
    EXPECT_EQ(f.relatos[0].linha, c.linha) << c.nome;
    EXPECT_EQ(f.relatos[0].empresa, "EMPRESA") << c.nome;
    EXPECT_EQ(f.relatos[0].arquivo, "RecPagTes.cpp") << c.nome;
    // The form of __DATE__ followed by __TIME__, where a day below 10 is padded with a space
    // instead of a zero.
    EXPECT_TRUE(std::regex_match(f.relatos[0].data, std::regex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} "
                                                                "[0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << f.relatos[0].data;
    EXPECT_EQ(f.Conta("RecPag", 5) + f.Conta("RecPag", 9), c.chamadasRecPag) << c.nome;
    EXPECT_EQ(f.Conta("Tesouraria", 3), c.chamadasTesouraria) << c.nome;
  }
}

TEST_F(RecPagTesTest, ServersThatWereNotCreatedAreNeverCalled) {
  fake.falhaCriaRecPag = E_FAIL;
  fake.falhaCriaTesouraria = E_FAIL;
  Inicializa();
  // Documents are waiting in the fake, so the empty lists below come from the servers not being
  // asked.
  fake.titulos[" "] = {Titulo{.documento = 1}};
  fake.lancamentos = {LancamentoTesouraria{.documento = 2}};
  adapter.SetTitulos({});
  adapter.SetLancamentos({});
  EXPECT_EQ(adapter.GetQuantidadeTitulos(), 0);
  EXPECT_EQ(adapter.GetQuantidadeLancamentos(), 0);
  EXPECT_EQ(fake.chamadas.size(), 2u) << "only the two creations";
}

TEST_F(RecPagTesTest, SetTitulosSendsTheRequestAndKeepsTheRecords) {
  Inicializa();
  CRecPagTes::PEDIDO_TITULOS pedido;
  // Each argument gets a different value, one of them negative, so that swapped arguments or a
  // lost sign would show in the logged call.
  pedido.filtro[kFiltroSelecao] = 'S';
  pedido.tipo = "P";
  pedido.iDiaInicial = 100;
  pedido.iDiaFinal = 200;
  pedido.iValor = 3;
  pedido.iValor1 = -4;
  pedido.iValor2 = 5;
  fake.titulos["SP"] = {Titulo{.documento = 11, .valor = 10}, Titulo{.documento = 12, .valor = 20.5}};
  adapter.SetTitulos(pedido);

  // The first filter is the one Inicializa sent, the second belongs to this request.
  ASSERT_EQ(fake.filtros.size(), 2u);
  // The request left this flag at 0; the adapter sets it before sending the filter.
  EXPECT_EQ(fake.filtros[1][kFiltroAtivo], 'S');
  EXPECT_EQ(fake.filtros[1][kFiltroSelecao], 'S');
  // The request takes three calls in a row: slot 21 gets the arguments and yields the count, and
  // that count, 2, is passed on to slots 22 and 23.
  EXPECT_EQ(fake.Conta("RecPag", 21, "P 100 200 3 -4 5"), 1u);
  EXPECT_EQ(fake.Conta("RecPag", 22, "2"), 1u);
  EXPECT_EQ(fake.Conta("RecPag", 23, "2"), 1u);
  ASSERT_EQ(adapter.GetQuantidadeTitulos(), 2);
  BYTE registro[kTamanhoTitulo];
  adapter.GetTitulo(registro, 1);
  const std::vector<BYTE> esperado = fake.titulos["SP"][1].Registro();
  EXPECT_TRUE(std::equal(esperado.begin(), esperado.end(), registro));
}

TEST_F(RecPagTesTest, FailuresOfARequestAreReportedAndLeaveTheListEmpty) {
  constexpr HRESULT kErro = MakeHresult(0x80040777);
  struct Caso {
    const char* servidor;
    int slot;
    LONG mensagem;
    LONG componente;
    LONG linha;
    LONG documentos;  // what the list holds afterwards
  } casos[] = {
      {"RecPag", 9, 268640, 200, 465, 2},  // the filter call fails; the request goes on
      {"RecPag", 21, 268658, 200, 474, 0},      {"RecPag", 22, 268666, 200, 485, 0},
      {"RecPag", 23, 268674, 200, 494, 0},      {"Tesouraria", 17, 268771, 201, 926, 0},
      {"Tesouraria", 18, 268780, 201, 937, 0},  {"Tesouraria", 19, 268798, 201, 946, 0},
  };
  for (const Caso& c : casos) {
    FakeFinancialServers f;
    CRecPagTes a(f);
    a.Inicializa("EMPRESA", 1, 2);
    f.titulos[" "] = {Titulo{.documento = 1}, Titulo{.documento = 2}};
    f.lancamentos = {LancamentoTesouraria{.documento = 3}, LancamentoTesouraria{.documento = 4}};
    // Set after Inicializa, which calls slot 9 as well and would otherwise add a report of its
    // own.
    f.Falha(c.servidor, c.slot, kErro);
    const bool tesouraria = std::string(c.servidor) == "Tesouraria";
    if (tesouraria) {
      a.SetLancamentos({});
    } else {
      a.SetTitulos({});
    }
    ASSERT_EQ(f.relatos.size(), 1u) << c.slot;
    EXPECT_EQ(f.relatos[0].hr, kErro);
    EXPECT_EQ(f.relatos[0].mensagem, c.mensagem);
    EXPECT_EQ(f.relatos[0].componente, c.componente);
    EXPECT_EQ(f.relatos[0].linha, c.linha);
    // Only the failed filter call leaves documents in the list. A failure in any of the three
    // later steps, even the last one, leaves it empty.
    EXPECT_EQ(tesouraria ? a.GetQuantidadeLancamentos() : a.GetQuantidadeTitulos(), c.documentos) << c.slot;
    // Slots 22 and 18 are the middle steps of their requests; when they fail, the next slot must
    // not be called.
    if (c.slot == 22 || c.slot == 18) {
      EXPECT_EQ(f.Conta(c.servidor, c.slot + 1), 0u) << "no records fetched";
    }
  }
}

TEST_F(RecPagTesTest, SettlementsAreFetchedOnceAndOnlyForTitlesWithSettledAmounts) {
  Inicializa();
  fake.baixas[1] = {Baixa{.documento = 501, .dia = 10, .valor = 5}, Baixa{.documento = 502, .dia = 11, .valor = 6}};
  fake.baixas[2] = {Baixa{.documento = 503}};
  fake.baixas[3] = {Baixa{.documento = 504}};
  // Only a settled amount above zero leads to a fetch. The second and third titles, with 0 and -1,
  // count 0 settlements although their records say 1 and the fake holds one for each.
  CarregaTitulos({Titulo{.documento = 1, .baixado = 11, .dia = kDia, .baixas = 2},
                  Titulo{.documento = 2, .baixado = 0, .baixas = 1},
                  Titulo{.documento = 3, .baixado = -1, .baixas = 1}});
  EXPECT_EQ(adapter.GetQuantidadeBaixas(0), 2);
  EXPECT_EQ(adapter.GetQuantidadeBaixas(0), 2);
  EXPECT_EQ(adapter.GetQuantidadeBaixas(1), 0);
  EXPECT_EQ(adapter.GetQuantidadeBaixas(2), 0);
  EXPECT_EQ(fake.Conta("RecPag", 16), 1u);
  // The arguments are the month of the title's day, its document number and the number of
  // settlements its record gives.
  EXPECT_EQ(fake.Conta("RecPag", 16, std::to_string(kMes) + " 1 2"), 1u);

  BYTE registro[kTamanhoBaixa];
  adapter.GetBaixa(registro, 0, 1);
  EXPECT_EQ(LeCampo<DWORD>(registro, kBaixaDocumento), 502u);
  // The buffer still holds settlement 502 here, so the zeros must have been written by this call.
  adapter.GetBaixa(registro, 0, 5);
  EXPECT_TRUE(std::all_of(registro, registro + kTamanhoBaixa, [](BYTE b) { return b == 0; }));
}

TEST_F(RecPagTesTest, AFailedSettlementFetchIsReportedAndReadsAsZeros) {
  Inicializa();
  fake.baixas[1] = {Baixa{.documento = 501, .dia = 10}};
  fake.Falha("RecPag", 16, E_FAIL);
  CarregaTitulos({Titulo{.documento = 1, .baixado = 11, .baixas = 1}});
  // The count comes from the title's record, so it stays 1 although no settlement arrived.
  EXPECT_EQ(adapter.GetQuantidadeBaixas(0), 1);
  ASSERT_EQ(fake.relatos.size(), 1u);
  EXPECT_EQ(fake.relatos[0].mensagem, 268704);
  EXPECT_EQ(fake.relatos[0].componente, 200);
  EXPECT_EQ(fake.relatos[0].linha, 786);
  BYTE registro[kTamanhoBaixa];
  adapter.GetBaixa(registro, 0, 0);
  EXPECT_EQ(LeCampo<DWORD>(registro, kBaixaDocumento), 0u);
  // Nothing to ask the splits of.
  EXPECT_EQ(adapter.GetQuantidadeContabeisBaixa(0, 0), 0);
  EXPECT_EQ(fake.Conta("RecPag", 37), 0u);
  // A failed fetch counts as done: the next query neither tries again nor changes the count.
  EXPECT_EQ(adapter.GetQuantidadeBaixas(0), 1);
  EXPECT_EQ(fake.Conta("RecPag", 16), 1u);
}

TEST_F(RecPagTesTest, TypeCodesOfTheSplitRequests) {
  struct Caso {
    char tipo;
    SHORT titulo;
    SHORT baixa;
  } casos[] = {{'R', 4, 5}, {'P', 2, 3}, {'X', 2, 3}, {0, 2, 3}};
  // Type 'R' asks with 4 for the title and 5 for its settlement. Any other type, even a zero byte,
  // asks with 2 and 3.
  for (const Caso& c : casos) {
    FakeFinancialServers f;
    CRecPagTes a(f);
    a.Inicializa("EMPRESA", 1, 2);
    f.baixas[9] = {Baixa{.documento = 77}};
    f.titulos[" "] = {Titulo{.documento = 9, .baixado = 1, .dia = kDia, .baixas = 1, .tipo = c.tipo}};
    a.SetTitulos({});
    a.GetQuantidadeContabeisTitulo(0);
    // Has to come before the splits of the settlement are counted, because their request carries
    // the document number, 77, that this fetch brings in.
    a.GetQuantidadeBaixas(0);
    a.GetQuantidadeContabeisBaixa(0, 0);
    const std::string mes = std::to_string(kMes);
    EXPECT_EQ(f.Conta("RecPag", 37, mes + " 9 " + std::to_string(c.titulo)), 1u) << c.tipo;
    // The settlement is given no day, yet its request carries kMes: the month is taken from the
    // title.
    EXPECT_EQ(f.Conta("RecPag", 37, mes + " 77 " + std::to_string(c.baixa)), 1u) << c.tipo;
  }
  FakeFinancialServers f;
  CRecPagTes a(f);
  a.Inicializa("EMPRESA", 1, 2);
  f.lancamentos = {LancamentoTesouraria{.documento = 33, .dia = kDia}};
  a.SetLancamentos({});
  a.GetQuantidadeContabeisLancamento(0);
  // Splits of treasury entries also come from the receivables/payables server, with type code 1.
  EXPECT_EQ(f.Conta("RecPag", 37, std::to_string(kMes) + " 33 1"), 1u);
}

TEST_F(RecPagTesTest, SplitsAreFetchedOnceAndOnlyForDocumentsThatHaveThem) {
  Inicializa();
  // Keyed by type code and document number: 4 for a title, 1 for a treasury entry.
  fake.contas[{4, 1}] = Texto({{10, "100,00"}, {20, "50,00"}});
  fake.contas[{4, 2}] = Texto({{10, "1,00"}});
  fake.contas[{1, 5}] = Texto({{30, "7,00"}});
  fake.contas[{1, 6}] = Texto({{30, "8,00"}});
  // Title 2 says it has no splits, so it must not be asked about although the fake has a text for
  // it. Entry 6 below is the same case.
  CarregaTitulos({Titulo{.documento = 1}, Titulo{.documento = 2, .contas = 0}});
  fake.lancamentos = {LancamentoTesouraria{.documento = 5}, LancamentoTesouraria{.documento = 6, .contas = 0}};
  adapter.SetLancamentos({});

  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 2);
  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 2);
  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(1), 0);
  EXPECT_EQ(adapter.GetQuantidadeContabeisLancamento(0), 1);
  EXPECT_EQ(adapter.GetQuantidadeContabeisLancamento(0), 1);
  EXPECT_EQ(adapter.GetQuantidadeContabeisLancamento(1), 0);
  EXPECT_EQ(fake.Conta("RecPag", 37), 2u);
  EXPECT_EQ(fake.Conta("RecPag", 37, "0 2 4"), 0u);
  EXPECT_EQ(fake.Conta("RecPag", 37, "0 6 1"), 0u);
}

TEST_F(RecPagTesTest, SplitFieldsDefaultBranchesAndManagerialParents) {
  Inicializa();
  fake.contas[{4, 1}] = Texto({{10, "100,00", 0, 9, {{700, "60,00", 1}, {701, "40,00", 1}}, "nota"},
                               {20, "50,00", 3, 0, {{702, "50,00", 2}}}});
  fake.contas[{5, 501}] = Texto({{40, "5,00"}});
  fake.contas[{1, 5}] = Texto({{30, "7,00"}, {31, "8,00", 2}});
  fake.baixas[1] = {Baixa{.documento = 501}};
  CarregaTitulos({Titulo{.documento = 1, .baixado = 1, .filial = 6, .baixas = 1}});
  fake.lancamentos = {LancamentoTesouraria{.documento = 5, .filial = 4}};
  adapter.SetLancamentos({});

  ASSERT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 2);
  CRecPagTes::REG_CONTA conta;
  adapter.GetContabilTitulo(&conta, 0, 0);
  // The unary plus makes a copy of the field. The struct is packed, so its fields may be
  // misaligned, and EXPECT_EQ would otherwise bind a reference to them.
  EXPECT_EQ(+conta.iConta, 10u);
  EXPECT_EQ(Valor(conta.vValor), 1000000);
  EXPECT_EQ(+conta.iFilial, 6) << "the title's branch";
  EXPECT_EQ(+conta.iCodigo, 9);
  EXPECT_EQ(+conta.iReservado, 0);
  EXPECT_EQ(vq::platform::Cp1252FromBstr(conta.bstrTexto), "nota\r");
  adapter.GetContabilTitulo(&conta, 0, 1);
  EXPECT_EQ(+conta.iFilial, 3) << "a split's own branch stays";
  EXPECT_EQ(+conta.bstrTexto, nullptr);

  EXPECT_EQ(adapter.GetQuantidadeGerenciaisTitulo(0, 0), 2);
  EXPECT_EQ(adapter.GetQuantidadeGerenciaisTitulo(0, 1), 1);
  REG_CONTA_GERENCIAL g;
  adapter.GetGerencialTitulo(&g, 0, 0, 1);
  // Parts are numbered anew within each split: 701 is number 1 of split 0, and 702 is number 0 of
  // split 1.
  EXPECT_EQ(+g.iContaGerencial, 701u);
  EXPECT_EQ(Valor(g.vValor), 400000);
  adapter.GetGerencialTitulo(&g, 0, 1, 0);
  EXPECT_EQ(+g.iContaGerencial, 702u);

  ASSERT_EQ(adapter.GetQuantidadeBaixas(0), 1);
  ASSERT_EQ(adapter.GetQuantidadeContabeisBaixa(0, 0), 1);
  adapter.GetContabilBaixa(&conta, 0, 0, 0);
  EXPECT_EQ(+conta.iConta, 40u);
  EXPECT_EQ(+conta.iFilial, 6) << "a settlement takes its title's branch";
  EXPECT_EQ(adapter.GetQuantidadeContabeisBaixa(0, 0), 1);
  EXPECT_EQ(fake.Conta("RecPag", 37, "0 501 5"), 1u);

  ASSERT_EQ(adapter.GetQuantidadeContabeisLancamento(0), 2);
  adapter.GetContabilLancamento(&conta, 0, 0);
  EXPECT_EQ(+conta.iFilial, 4) << "the entry's branch";
  adapter.GetContabilLancamento(&conta, 0, 1);
  EXPECT_EQ(+conta.iFilial, 2);
}

TEST_F(RecPagTesTest, NumbersWithNothingStoredReadAsZeros) {
  Inicializa();
  fake.contas[{4, 1}] = Texto({{10, "100,00", 1, 1, {{700, "60,00", 1}}}});
  CarregaTitulos({Titulo{.documento = 1}});
  ASSERT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 1);
  CRecPagTes::REG_CONTA conta;
  // Filled with a pattern so that the zeros expected below can only come from the call.
  std::memset(&conta, 0xAB, sizeof conta);
  adapter.GetContabilTitulo(&conta, 0, 1);
  EXPECT_EQ(+conta.iConta, 0u);
  EXPECT_EQ(Valor(conta.vValor), 0);
  EXPECT_EQ(+conta.bstrTexto, nullptr);
  EXPECT_EQ(adapter.GetQuantidadeGerenciaisTitulo(0, 1), 0);
  REG_CONTA_GERENCIAL g;
  std::memset(&g, 0xAB, sizeof g);
  adapter.GetGerencialTitulo(&g, 0, 0, 1);
  EXPECT_EQ(+g.iContaGerencial, 0u);
  EXPECT_EQ(Valor(g.vValor), 0);
  // Settlement 3 was never fetched and the entry list is empty. Both queries give 0 instead of
  // throwing.
  EXPECT_EQ(adapter.GetQuantidadeGerenciaisBaixa(0, 3, 0), 0);
  EXPECT_EQ(adapter.GetQuantidadeGerenciaisLancamento(0, 0), 0);
}

TEST_F(RecPagTesTest, AFailedSplitFetchIsReportedOnceAndLeavesNoSplits) {
  Inicializa();
  fake.contas[{4, 1}] = Texto({{10, "100,00"}});
  fake.Falha("RecPag", 37, MakeHresult(0x80040999));
  CarregaTitulos({Titulo{.documento = 1}, Titulo{.documento = 2}});
  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 0);
  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 0);
  ASSERT_EQ(fake.relatos.size(), 1u);
  EXPECT_EQ(fake.relatos[0].hr, MakeHresult(0x80040999));
  EXPECT_EQ(fake.relatos[0].mensagem, 268755);
  EXPECT_EQ(fake.relatos[0].componente, 200);
  EXPECT_EQ(fake.relatos[0].linha, 338);
  // A positive result is a success.
  fake.Falha("RecPag", 37, S_FALSE);
  // Needs the second title, since the first is already marked as fetched and would not ask again.
  fake.contas[{4, 2}] = Texto({{10, "1,00"}});
  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(1), 1);
  EXPECT_EQ(fake.relatos.size(), 1u);
}

TEST_F(RecPagTesTest, KeysOfDifferentDocumentsAndSplitsNeverMeet) {
  // Joined as decimal texts, title 1 split 203 and title 102 split 3 would share a key.
  Inicializa();
  // With the unused settlement number 0 in between, "1" "0" "203" and "102" "0" "3" both join to
  // "10203". Title 1 therefore needs at least 204 splits and the list at least 103 titles.
  std::vector<Titulo> titulos;
  for (DWORD t = 0; t < 103; ++t) titulos.push_back(Titulo{.documento = 1000 + t});
  std::vector<Rateio> muitos;
  // The account tells where a split came from: split 203 of title 1 has account 5203, split 3 of
  // title 102 has account 4. If the keys met, one of the two reads below would return the other's
  // account.
  for (long g = 0; g < 204; ++g) muitos.push_back({5000 + g, "1,00"});
  fake.contas[{4, 1001}] = Texto(muitos);
  fake.contas[{4, 1102}] = Texto({{1, "1,00"}, {2, "1,00"}, {3, "1,00"}, {4, "1,00"}});
  CarregaTitulos(titulos);
  ASSERT_EQ(adapter.GetQuantidadeContabeisTitulo(1), 204);
  ASSERT_EQ(adapter.GetQuantidadeContabeisTitulo(102), 4);
  CRecPagTes::REG_CONTA conta;
  adapter.GetContabilTitulo(&conta, 1, 203);
  EXPECT_EQ(+conta.iConta, 5203u);
  adapter.GetContabilTitulo(&conta, 102, 3);
  EXPECT_EQ(+conta.iConta, 4u);
}

TEST_F(RecPagTesTest, RemoveTitulosEmptiesTitlesAndTheirSplits) {
  Inicializa();
  fake.contas[{4, 1}] = Texto({{10, "100,00", 0, 0, {}, "nota"}});
  CarregaTitulos({Titulo{.documento = 1}});
  ASSERT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 1);
  adapter.RemoveTitulos();
  EXPECT_EQ(adapter.GetQuantidadeTitulos(), 0);
  CRecPagTes::REG_CONTA conta;
  // The list is empty by now, yet reading a split of position 0 gives zeros and a null text, not
  // an exception.
  adapter.GetContabilTitulo(&conta, 0, 0);
  EXPECT_EQ(+conta.iConta, 0u);
  EXPECT_EQ(+conta.bstrTexto, nullptr);

  // A new request fetches again.
  CarregaTitulos({Titulo{.documento = 1}});
  EXPECT_EQ(adapter.GetQuantidadeContabeisTitulo(0), 1);
  // One fetch before the removal and one after: the mark that splits were fetched goes away with
  // the title.
  EXPECT_EQ(fake.Conta("RecPag", 37), 2u);
}

TEST_F(RecPagTesTest, PositionsOutsideTheListsAreRefused) {
  Inicializa();
  CarregaTitulos({Titulo{.documento = 1}});
  BYTE registro[kTamanhoTitulo];
  // The positions just outside a list of one title. The treasury list is empty, so both are
  // outside it as well.
  for (LONG posicao : {-1, 1}) {
    try {
      adapter.GetTitulo(registro, posicao);
      ADD_FAILURE() << posicao;
    } catch (CInvalidArgException* e) {
      // The exception is thrown as a pointer, so the handler has to free it.
      e->Delete();
    }
    try {
      // A count query checks the position too, before it could fetch anything.
      adapter.GetQuantidadeContabeisLancamento(posicao);
      ADD_FAILURE() << posicao;
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  }
}

}  // namespace
