/*
 * Checks the eight-byte origin key by entering it through one form and leaving through another.
 * The packing test fixes the bit layout with shifts written by hand; later tests often compare
 * whole keys as 64-bit values, so that a stray bit in a field shows. The rest covers the other
 * constructors, the limits of validity, both kinds of text in each direction, and the module
 * names.
 */
#include "clientui/vq_quem_gerou.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/numbers/chave_composta.h"

namespace {

const CVQMesAno kMarco2010 = CVQMesAno().SetMesAno(3, 2010);

CVQQuemGerou Chave(DWORD numero, DWORD modulo, DWORD data, int tipo) { return CVQQuemGerou(numero, modulo, data, tipo); }

TEST(CVQQuemGerou, PacksItsFieldsIntoSixtyFourBits) {
  CVQQuemGerou q(123, 31, kMarco2010.GetValor(), CVQQuemGerou::kMesAno);
  // Written out by hand so that the expected layout does not come from the class. The month is
  // widened first, because a 32-bit value cannot be shifted by 46. The low word is 2 + 124 + 123 *
  // 16384 = 2015358; the month lies wholly in the high word.
  const std::uint64_t esperado = 2ull | (31ull << 2) | (123ull << 14) | (static_cast<std::uint64_t>(kMarco2010.GetValor()) << 46);
  EXPECT_EQ(q.GetValor(), esperado);
  EXPECT_EQ(q.GetBytes().dwPalavra1, static_cast<DWORD>(esperado));
  EXPECT_EQ(q.GetBytes().dwPalavra2, static_cast<DWORD>(esperado >> 32));

  struct Caso {
    const char* nome;
    void (*muda)(CVQQuemGerou&);
    int tipo;
    DWORD modulo, numero, data;
  };
  // Each case changes a fresh copy of q and lists all four fields, so a setter that spills into a
  // neighbour fails. Cuts keep the low bits: 7 becomes 3, 0x1234 becomes 0x234 and 0x7FFFF becomes
  // 0x3FFFF.
  const Caso casos[] = {
      {"type cut to 2 bits", [](CVQQuemGerou& c) { c.SetTipo(7); }, 3, 31, 123, kMarco2010.GetValor()},
      {"module cut to 12 bits", [](CVQQuemGerou& c) { c.SetModulo(0x1234); }, 2, 0x234, 123, kMarco2010.GetValor()},
      {"largest number", [](CVQQuemGerou& c) { c.SetNumero(0xFFFFFFFF); }, 2, 31, 0xFFFFFFFF, kMarco2010.GetValor()},
      {"date cut to 18 bits", [](CVQQuemGerou& c) { c.SetValorData(0x7FFFF); }, 2, 31, 123, 0x3FFFF},
      {"a day", [](CVQQuemGerou& c) { c.SetDiaMesAno(5, 3, 2010); }, 3, 31, 123, CVQData().Compoe(5, 3, 2010).GetValor()},
      // The field ends on day 262143: a later day is not cut into another one.
      {"a day the field cannot hold", [](CVQQuemGerou& c) { c.SetDiaMesAno(1, 1, 2600); }, 0, 31, 123, 0},
      {"the empty day", [](CVQQuemGerou& c) { c.SetDia(CVQData()); }, 0, 31, 123, 0},
      {"a year", [](CVQQuemGerou& c) { c.SetAno(2031); }, 1, 31, 123, 2031},
      {"year 0", [](CVQQuemGerou& c) { c.SetAno(0); }, 0, 31, 123, 0},
      {"an empty month", [](CVQQuemGerou& c) { c.SetMesAno(CVQMesAno()); }, 0, 31, 123, 0},
      {"compact key", [](CVQQuemGerou& c) {
         CHAVE_QUEMGEROU_COMPACTA k{};
         MontaChaveCompacta(&k, 456, 7, 2100);
         c.SetCompacta(k);
       }, 2, 7, 456, 2100},
  };
  for (const auto& c : casos) {
    CVQQuemGerou k = q;
    c.muda(k);
    EXPECT_EQ(k.GetTipo(), c.tipo) << c.nome;
    EXPECT_EQ(k.GetModulo(), c.modulo) << c.nome;
    EXPECT_EQ(k.GetNumero(), c.numero) << c.nome;
    EXPECT_EQ(k.GetValorData(), c.data) << c.nome;
  }
}

TEST(CVQQuemGerou, ConstructsFromItsOtherForms) {
  const CVQQuemGerou mes(CompoeChave(kMarco2010.GetValor(), 123), 5);
  EXPECT_EQ(mes.GetNumero(), 123u);
  EXPECT_EQ(mes.GetMesAno(), kMarco2010);
  EXPECT_EQ(mes.GetModulo(), 5u);
  EXPECT_EQ(mes.GetTipo(), 2);
  EXPECT_EQ(mes.ChaveMesNumero(), CompoeChave(kMarco2010.GetValor(), 123));
  EXPECT_TRUE(CVQQuemGerou(DWORD{0}, DWORD{5}).EhVazia()) << "a zero packed key gives the empty key";

  CHAVE_QUEMGEROU_COMPACTA compacta = mes.GetCompacta();
  // In the compact form the number starts at bit 8 of the first word, above the module: 123 * 256
  // + 5 = 31493.
  EXPECT_EQ(compacta.dwPalavra1, (123u << 8) | 5u);
  EXPECT_EQ(CVQQuemGerou(compacta).GetValor(), mes.GetValor());

  const CVQQuemGerou dia(77, CVQData().Compoe(1, 1, 2030));
  EXPECT_EQ(dia.GetTipo(), 3);
  EXPECT_EQ(dia.GetModulo(), 0u);
  EXPECT_EQ(dia.GetDia().Texto(1, '/'), "01/01/2030");
  EXPECT_EQ(CVQQuemGerou(dia.GetBytes()).GetValor(), dia.GetValor());

  // The field itself still holds 1; only its reading as a date is empty.
  EXPECT_TRUE(Chave(1, 2, 1, 3).GetDia().EhNula()) << "a day value of 1 reads as empty";
  EXPECT_TRUE(Chave(1, 2, 34441, 2).GetMesAno().EhNulo());
}

TEST(CVQQuemGerou, Validation) {
  struct Caso {
    CVQQuemGerou chave;
    bool valida;
    int situacao;
  };
  // Several cases sit on either side of a limit: modules 66 and 67, months 34440 and 34441, day
  // values 2 and 1. Number 0 beside a module is invalid, not empty, while the last case is empty
  // in spite of its type 3.
  const Caso casos[] = {
      {CVQQuemGerou(), false, 2},                      {Chave(1, 66, 0, 0), true, 0},
      {Chave(1, 67, 0, 0), false, 1},                  {Chave(0, 5, 2000, 2), false, 1},
      {Chave(1, 5, 1847, 1), false, 1},                {Chave(1, 5, 4717, 1), true, 0},
      {Chave(1, 5, 34440, 2), true, 0},                {Chave(1, 5, 34441, 2), false, 1},
      {Chave(1, 5, 1, 3), false, 1},                   {Chave(1, 5, 2, 3), true, 0},
      {Chave(0, 0, 0, 3), false, 2},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.chave.EhValida(), c.valida) << c.chave.GetValor();
    EXPECT_EQ(c.chave.Situacao(), c.situacao) << c.chave.GetValor();
  }
  CVQQuemGerou q = Chave(9, 9, 2000, 2);
  EXPECT_FALSE(q.SetValor(Chave(1, 67, 0, 0).GetValor()));
  EXPECT_TRUE(q.EhVazia()) << "a refused value empties the key";
  EXPECT_FALSE(q.SetValor(Chave(0, 5, 2000, 2).GetValor()));
  EXPECT_TRUE(q.SetValor(Chave(3, 5, 2000, 2).GetValor()));
  EXPECT_EQ(q.GetNumero(), 3u);
}

TEST(CVQQuemGerou, ShortTexts) {
  EXPECT_EQ(CVQQuemGerou(123, kMarco2010).TextoCurto(), "0310-000123");
  // Six digits is the least width, not a limit: a seventh makes twelve characters, a length
  // LeTextoCurto refuses.
  EXPECT_EQ(Chave(1234567, 0, kMarco2010.GetValor(), 2).TextoCurto(), "0310-1234567");
  struct Caso {
    const char* texto;
    bool lido;
    DWORD numero;
    WORD mes;
  };
  // The refused texts break one rule each: ten characters, twelve characters, number 0 beside a
  // real month, month 13. The two-digit year 49 reads as 2049.
  const Caso casos[] = {
      {"0310-000123", true, 123, kMarco2010.GetValor()}, {"", true, 0, 0},
      {"0000-000000", true, 0, 0},                       {"0310-00012", false, 0, 0},
      {"0310-0001234", false, 0, 0},                     {"0310-000000", false, 0, 0},
      {"1310-000123", false, 0, 0},                      {"0349-999999", true, 999999, CVQMesAno().SetMesAno(3, 2049).GetValor()},
  };
  for (const auto& c : casos) {
    CVQQuemGerou q = Chave(5, 5, 5, 1);
    EXPECT_EQ(q.LeTextoCurto(c.texto), c.lido) << c.texto;
    EXPECT_EQ(q.GetNumero(), c.numero) << c.texto;
    EXPECT_EQ(q.GetMesAno().GetValor(), c.mes) << c.texto;
    EXPECT_EQ(q.GetModulo(), 0u) << c.texto;
    if (c.lido && c.numero) {
      EXPECT_EQ(q.GetTipo(), 2) << c.texto;
    }
  }
  CVQQuemGerou q = Chave(5, 5, 5, 1);
  EXPECT_FALSE(q.LeTextoCurto(nullptr));
  EXPECT_TRUE(q.EhVazia());
}

TEST(CVQQuemGerou, LongTextsAndTheirReading) {
  struct Caso {
    CVQQuemGerou chave;
    std::string texto;
  };
  // Module 62 has no name, so its text ends without parentheses; 40000 is past the last month and
  // is written as a bare number. The second literal is split because b is a hexadecimal digit and
  // would join the escape before it.
  const Caso casos[] = {
      {Chave(123, 31, kMarco2010.GetValor(), 2), "MA - 03/2010 - 123 - 31 (Gerenciador - Faturamento)"},
      {Chave(7, 45, CVQData().Compoe(5, 3, 2031).GetValor(), 3), "DMA - 05/03/2031 - 7 - 45 (Cont\xE1" "bil)"},
      {Chave(8, 62, 2010, 1), "Ano - 2010 - 8 - 62"},
      {Chave(9, 3, 0, 0), "Nenhum - 0 - 9 - 3 (XJ Patrimonial)"},
      {Chave(9, 3, 40000, 2), "MA - 40000 - 9 - 3 (XJ Patrimonial)"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CVQQuemGerou::Texto(c.chave.GetBytes()), c.texto);
    // A month the key cannot show as a month does not read back.
    if (c.chave.GetTipo() != 2 || c.chave.GetMesAno().EhValido()) {
      // The name in the first text holds a hyphen between blanks of its own, and the module must
      // still read back as 31.
      EXPECT_EQ(CVQQuemGerou(CVQQuemGerou::LeTexto(c.texto.c_str())).GetValor(), c.chave.GetValor()) << c.texto;
    }
  }
  struct Leitura {
    const char* texto;
    CVQQuemGerou chave;
  };
  // The parts are type, date, number and module; those missing at the end read as 0. An unknown
  // type word gives type 0 with the date's digits run together: 03/2010 becomes 032010, that is
  // 32010. The type may also be given as its number.
  const Leitura leituras[] = {
      // The type word keeps its case: type 0, whose date is the value of its digits.
      {"ma - 03/2010 - 123 - 31", Chave(123, 31, 32010, 0)},
      {"2-1947-5-4", Chave(5, 4, 1947, 2)},
      {"2 - 0 - 5 - 4", Chave(5, 4, 0, 0)},                // month 0 sets type 0 again
      {"3 - 99999999 - 5 - 4", Chave(5, 4, 0, 3)},         // not a day number
      {"3 - 300000 - 5 - 4", Chave(5, 4, 0, 3)},           // a day the field cannot hold
      {"DMA - 31/12/2026 - 5", Chave(5, 0, CVQData().Compoe(31, 12, 2026).GetValor(), 3)},
      {"1 - 2031", Chave(0, 0, 2031, 1)},
      {"", CVQQuemGerou()},
  };
  for (const auto& l : leituras)
    EXPECT_EQ(CVQQuemGerou(CVQQuemGerou::LeTexto(l.texto)).GetValor(), l.chave.GetValor()) << l.texto;
}

TEST(CVQQuemGerou, DescriptionsAndModuleNames) {
  struct Caso {
    CVQQuemGerou chave;
    std::string descricao;
  };
  // Module 24 leaves the date out, 21 and 22 open with Origem, and type 0 has no date part. Number
  // 0xFFFFFFFF prints as -1 because it is written signed; module 99 has no name, which leaves two
  // blanks in a row.
  const Caso casos[] = {
      {Chave(123, 31, kMarco2010.GetValor(), 2), "M\xF3" "dulo Gerenciador - Faturamento - M\xEAs/Ano: 03/10 - Chave: 123"},
      {Chave(123, 24, kMarco2010.GetValor(), 2), "M\xF3" "dulo Concilia\xE7\xE3o - Chave: 123"},
      {Chave(5, 21, 2010, 1), "Origem: Importa\xE7\xE3o - Ano: 2010 - Chave: 5"},
      {Chave(5, 22, CVQData().Compoe(5, 3, 2030).GetValor(), 3), "Origem: Lote - Data: 05/03/2030 - Chave: 5"},
      {Chave(0xFFFFFFFF, 99, 0, 0), "M\xF3" "dulo  - Chave: -1"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.chave.Descricao(), c.descricao);
  EXPECT_EQ(Chave(2, 5, 0, 0).TextoValor(), std::to_string(Chave(2, 5, 0, 0).GetValor()));

  EXPECT_EQ(CVQQuemGerou::NomeModulo(31), CVQQuemGerou::NomeModulo(36));
  EXPECT_EQ(CVQQuemGerou::NomeModulo(62), "");
  EXPECT_EQ(CVQQuemGerou::NomeModulo(67), "");
  EXPECT_EQ(CVQQuemGerou::NomeModulo(66), "NFC-e - Nota Fiscal de Consumidor Eletr\xF4nica");
  int comNome = 0;
  // Of these 72 numbers, from below 0 to past 66, 65 must have a name, so adding or removing one
  // changes the count.
  for (int m = -1; m <= 70; ++m) comNome += !CVQQuemGerou::NomeModulo(m).empty();
  EXPECT_EQ(comNome, 65);
  // Room for seven characters and the ending zero: Estoque just fits, the longer name is cut.
  char curto[8];
  EXPECT_STREQ(NomeModuloQuemGerou(7, curto, sizeof curto), "Estoque");
  EXPECT_STREQ(NomeModuloQuemGerou(4, curto, sizeof curto), "Finance") << "cut to the buffer";
}

}  // namespace
