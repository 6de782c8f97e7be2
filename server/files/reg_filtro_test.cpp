/*
 * The tests fix the record layout by literal offsets, so a change to a map shows up here even when
 * writing and reading still agree with each other. Records and filters are filled with a known
 * byte beforehand, which makes an untouched byte differ from a written one. Round trips are then
 * compared over the whole structure, padding included.
 */
#include "server/files/reg_filtro.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Sets each byte, padding too, so that memcmp over whole structures is meaningful; T must be a
// plain structure without constructors of its own.
template <typename T>
T Cheio(BYTE valor) {
  T t;
  std::memset(&t, valor, sizeof t);
  return t;
}

TEST(FiltroContabil, CamposNasPosicoesDoRegistro) {
  _OR_FILTRO_CONTABILPS f{};
  // Nearly every field gets a value of its own, so two exchanged offsets would be noticed.
  f.iContaContabil = 0x01020304;
  f.iMesAnoInicial = 0x1111;
  f.iMesAnoFinal = 0x2222;
  f.iMesAnoPeridoOrcadoInicial = 0x3333;
  f.iMesAnoPeridoOrcadoFinal = 0x4444;
  f.MesInicial = 0x5555;
  for (int i = 0; i < 15; ++i) f.Contas[i] = 100u + static_cast<ULONG>(i);
  f.PaginaInicial = 0x6666;
  f.GrauSintetico = 1;
  f.bListarTotalPeriodo = 13;
  f.cOrdemAlfabetica = 14;
  f.cConsiderarAbertos = 21;
  f.cListarContasVinculadas = 22;

  std::array<BYTE, kTamanhoRegFiltro> reg{};
  GravaFiltroContabil(f, reg.data());
  // Puts the low byte first, as the record stores it.
  auto u16 = [&](int o) { return static_cast<int>(reg[o] | reg[o + 1] << 8); };
  auto u32 = [&](int o) { ULONG v; std::memcpy(&v, &reg[o], 4); return v; };
  EXPECT_EQ(u16(2), 0x1111);
  EXPECT_EQ(u16(4), 0x2222);
  EXPECT_EQ(u16(6), 0x3333);
  EXPECT_EQ(u16(8), 0x4444);
  EXPECT_EQ(u16(10), 0x5555);
  EXPECT_EQ(u16(42), 0x6666);
  EXPECT_EQ(reg[44], 1);
  EXPECT_EQ(reg[56], 13);
  EXPECT_EQ(reg[57], 14);
  EXPECT_EQ(reg[64], 21);
  EXPECT_EQ(reg[65], 22);
  EXPECT_EQ(u32(736), 100u);
  // The last of the 15 accounts: 14 * 4 = 56 bytes after the first.
  EXPECT_EQ(u32(736 + 56), 114u);
  EXPECT_EQ(u32(796), 0x01020304u);
}

TEST(FiltroContabil, IdaEVoltaGuardaSoOsCamposDoMapa) {
  _OR_FILTRO_CONTABILPS f = Cheio<_OR_FILTRO_CONTABILPS>(0x5A);
  std::array<BYTE, kTamanhoRegFiltro> reg{};
  GravaFiltroContabil(f, reg.data());

  // Zero differs from the 0x5A that was written, so a field still at zero was not read back.
  _OR_FILTRO_CONTABILPS lido = Cheio<_OR_FILTRO_CONTABILPS>(0x00);
  LeFiltroContabil(reg.data(), lido);
  // The four fields that are not stored keep the caller's values.
  EXPECT_EQ(+lido.iMesAnoPeriodoContabilFinal, 0);
  EXPECT_EQ(+lido.iMesAnoPeriodoContabilInicial, 0);
  EXPECT_EQ(+lido.cRelatorioHorizontal, 0);
  EXPECT_EQ(+lido.bListarRealizadoTotalizadora, 0);
  // Filling in the four fields by hand lets the memcmp below cover the rest of the structure at
  // once.
  lido.iMesAnoPeriodoContabilFinal = f.iMesAnoPeriodoContabilFinal;
  lido.iMesAnoPeriodoContabilInicial = f.iMesAnoPeriodoContabilInicial;
  lido.cRelatorioHorizontal = f.cRelatorioHorizontal;
  lido.bListarRealizadoTotalizadora = f.bListarRealizadoTotalizadora;
  EXPECT_EQ(std::memcmp(&lido, &f, sizeof f), 0);

  // Record bytes outside the map are left as they were.
  for (int o : {0, 1, 12, 41, 66, 735, 800, 803}) EXPECT_EQ(reg[o], 0) << o;
}

TEST(FiltroGerencial, CamposNasPosicoesDoRegistroEZerosDe714a795) {
  _OR_FILTRO_GERENCIALPS f{};
  f.iMesInicial = 0x0102;
  f.iRelacionamento = 0x0304;
  f.MascaraCruzada[0] = 'M';
  f.bAno4Casas = 0x1234;
  f.bSoUltimoNivel = 0x56;
  f.cTipoValor = 'V';
  f.cMascaraInvertida[0] = 'I';
  f.cOpcaoNivel[31] = 'O';
  f.tab_niveis[15][31] = 'N';
  f.bNaoListarNaoOrcadas = 0x0A0B0C0D;
  f.iFormato = 0x0E0F;
  f.cListarDiferenca = 'D';
  f.cNaoConsiderarSaldoAnterior = 'A';
  f.ContaContabil = 0x11223344;
  f.ContaGerencial = 0x55667788;

  std::array<BYTE, kTamanhoRegFiltro> reg;
  // With 0xFF beforehand, the zeros expected in 714 to 795 can only come from the function, and
  // bytes it leaves alone stay visible.
  reg.fill(0xFF);
  GravaFiltroGerencial(f, reg.data());
  EXPECT_EQ(reg[0], 0x02);
  EXPECT_EQ(reg[12], 0x04);
  EXPECT_EQ(reg[14], 'M');
  EXPECT_EQ(reg[78], 0x34);
  EXPECT_EQ(reg[79], 0x56);
  EXPECT_EQ(reg[80], 'V');
  EXPECT_EQ(reg[81], 'I');
  // The last of 32 bytes: 145 + 31 = 176.
  EXPECT_EQ(reg[176], 'O');
  // The last byte of the table: 193 + 15 * 32 + 31 = 704, next to the unmapped byte 705.
  EXPECT_EQ(reg[704], 'N');
  EXPECT_EQ(reg[705], 0xFF);  // not in the map
  EXPECT_EQ(reg[706], 0x0D);
  EXPECT_EQ(reg[710], 0x0F);
  EXPECT_EQ(reg[712], 'D');
  EXPECT_EQ(reg[713], 'A');
  for (int o = 714; o < 796; ++o) ASSERT_EQ(reg[o], 0) << o;
  EXPECT_EQ(reg[796], 0x44);
  EXPECT_EQ(reg[800], 0x88);
  EXPECT_EQ(reg[8], 0xFF);  // iPeriodoContabilInicial is not stored

  _OR_FILTRO_GERENCIALPS lido = Cheio<_OR_FILTRO_GERENCIALPS>(0x77);
  LeFiltroGerencial(reg.data(), lido);
  // 0x1234 went in, but record 2 holds one byte of it; the 0x77 that filled the field before is
  // gone too.
  EXPECT_EQ(+lido.bAno4Casas, 0x34);  // the low byte, widened
  EXPECT_EQ(+lido.bSoUltimoNivel, 0x56);
  EXPECT_EQ(+lido.ContaGerencial, 0x55667788u);
  EXPECT_EQ(+lido.tab_niveis[15][31], 'N');
  EXPECT_EQ(+lido.iPeriodoContabilInicial, 0x7777);  // left as it was
  EXPECT_EQ(+lido.RazaoSocial[0], 0x77);
}

TEST(FiltroGerencial, OsRegistros2E3JuntosDevolvemOFiltroInteiro) {
  _OR_FILTRO_GERENCIALPS f;
  auto* bytes = reinterpret_cast<BYTE*>(&f);
  // Since 7 is odd, 256 neighbouring bytes all differ, so a byte restored to a nearby wrong place
  // would be caught.
  for (std::size_t i = 0; i < sizeof f; ++i) bytes[i] = static_cast<BYTE>(i * 7 + 3);

  std::array<BYTE, kTamanhoRegFiltro> reg2;
  std::array<BYTE, kTamanhoRegFiltro> reg3;
  reg2.fill(0xFF);
  reg3.fill(0xFF);
  GravaFiltroGerencial(f, reg2.data());
  GravaComplementoGerencial(f, reg3.data());
  // Record 3 holds the fields record 2 has no room for.
  EXPECT_EQ(reg3[0], bytes[offsetof(_OR_FILTRO_GERENCIALPS, iPeriodoContabilInicial)]);
  // The packed bytes end before the record does, and the 0xFF that was there has been replaced by
  // zero.
  EXPECT_EQ(reg3[kTamanhoRegFiltro - 1], 0);

  _OR_FILTRO_GERENCIALPS lido = Cheio<_OR_FILTRO_GERENCIALPS>(0x77);
  LeFiltroGerencial(reg2.data(), lido);
  // Record 3 comes second because reading record 2 overwrites the higher bytes of bAno4Casas.
  LeComplementoGerencial(reg3.data(), lido);
  EXPECT_EQ(std::memcmp(&lido, &f, sizeof f), 0);

  // Record 2 alone leaves the others as they were.
  _OR_FILTRO_GERENCIALPS so2 = Cheio<_OR_FILTRO_GERENCIALPS>(0x77);
  LeFiltroGerencial(reg2.data(), so2);
  // Four bytes of the 0x77 fill, which shows that this field is stored in record 3 alone.
  EXPECT_EQ(+so2.ContaContabilMultiplo[3], 0x77777777u);
}

}  // namespace
