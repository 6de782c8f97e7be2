/*
 * Tests the month-range dialog's logic without a window, on a profile kept under a scoped machine
 * root. Each test puts text in the edits and calls OnInitDialog and OnOK as the window would, then
 * looks at GetPeriodo, the profile, the captured message boxes or the generated file. The last
 * test also switches the process to export mode and has to undo that at its end.
 */
#include "client/rel_horizontal_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "foundation/dates/mes_ano.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "platform/text_encoding.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::platform::Cp1252FromUtf8;

// The order of the members matters: the root exists before the profile is opened, and the profile
// before the dialog that keeps a reference to it. Destruction runs the other way round.
struct Dialogo {
  vq::test::ScopedMachineRoot raiz;
  CPerfilAplicacao perfil{"VQ Davevuzi", "Vorevovav"};
  CRelHorizontalDlg dlg{perfil};
};

TEST(CRelHorizontalDlgTest, MonthsComeBackFromTheSharedProfileSection) {
  Dialogo d;
  EXPECT_FALSE(d.dlg.OnInitDialog());
  EXPECT_EQ(d.dlg.Edit(IDC_DATA_INICIAL).GetTexto(), "");
  EXPECT_EQ(d.dlg.Caption(), "Vorevovav Horizontal");
  d.dlg.Edit(IDC_DATA_INICIAL).SetTexto("03/2025");
  d.dlg.Edit(IDC_DATA_FINAL).SetTexto("01/2024");  // before the first: accepted
  ASSERT_TRUE(d.dlg.OnOK());
  USHORT i = 0, f = 0;
  d.dlg.GetPeriodo(&i, &f);
  EXPECT_EQ(i, MesAnoComoMA(3, 2025));
  EXPECT_EQ(f, MesAnoComoMA(1, 2024));
  EXPECT_EQ(d.perfil.GetProfileInt("RelHorizontal", Cp1252FromUtf8("MêsAnoInicial"), 0), MesAnoComoMA(3, 2025));
  // Another operational command's dialog opens with them.
  CRelHorizontalDlg outro(d.perfil);
  outro.SetTitulo("Outro");
  // Reads what the first dialog's OnOK has just written, since both use the same profile object
  // and section.
  outro.OnInitDialog();
  EXPECT_EQ(outro.Edit(IDC_DATA_INICIAL).GetTexto(), "03/2025");
  EXPECT_EQ(outro.Edit(IDC_DATA_FINAL).GetTexto(), "01/2024");
  EXPECT_EQ(outro.Caption(), "Outro");
}

TEST(CRelHorizontalDlgTest, InitialMonthIsRequiredFinalMayBeEmpty) {
  Dialogo d;
  d.dlg.OnInitDialog();
  CCapturaCaixas caixas;
  // Only the final month is filled, so an OnOK that stored it before checking the initial one
  // would be caught by the profile check below.
  d.dlg.Edit(IDC_DATA_FINAL).SetTexto("12/2025");
  EXPECT_FALSE(d.dlg.OnOK());
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].texto, Cp1252FromUtf8("Mês/ano inicial deve ser informado."));
  EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
  EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(d.dlg.Foco(), IDC_DATA_INICIAL);
  EXPECT_EQ(d.perfil.GetProfileInt("RelHorizontal", Cp1252FromUtf8("MêsAnoFinal"), 99), 99u);  // nothing stored
  d.dlg.Edit(IDC_DATA_INICIAL).SetTexto("01/2025");
  d.dlg.Edit(IDC_DATA_FINAL).SetTexto("");
  EXPECT_TRUE(d.dlg.OnOK());
  // f starts at 1 so that the 0 expected below has to come from GetPeriodo.
  USHORT i = 0, f = 1;
  d.dlg.GetPeriodo(&i, &f);
  EXPECT_EQ(f, 0);
  // With 99 as the default, a 0 can only be a stored value: the empty final month was written, not
  // skipped.
  EXPECT_EQ(d.perfil.GetProfileInt("RelHorizontal", Cp1252FromUtf8("MêsAnoFinal"), 99), 0u);
}

TEST(CRelHorizontalDlgTest, ConfigurationFileKeysAndExportMode) {
  Dialogo d;
  REGISTRO_USUARIO usuario{};
  // The record starts zero-filled, so a zero byte follows each copied text and ends it.
  std::memcpy(usuario.data() + 149, "ana", 3);
  std::memcpy(usuario.data() + 167, "5e884898da", 10);
  d.dlg.SetDados("DEMO", "OPR.mod", "OperacionaisOrcCompV", usuario);
  d.dlg.OnInitDialog();
  d.dlg.Edit(IDC_DATA_INICIAL).SetTexto("01/2025");
  d.dlg.Edit(IDC_DATA_FINAL).SetTexto("12/2025");
  VQAE::CCfgFileGenerator g;
  EXPECT_EQ(d.dlg.OnGenerateCfgFile(g), 1);
  g.SetSaida(d.raiz.Folder("out") + "/r.pdf");
  const std::string caminho = d.raiz.Folder("cfg") + "/exporta.json";
  std::string erro;
  ASSERT_TRUE(g.Grava(caminho, &erro)) << erro;
  std::ifstream f(caminho);
  const std::string texto(std::istreambuf_iterator<char>(f), {});
  EXPECT_NE(texto.find("\"modulo\": 8"), std::string::npos) << texto;
  EXPECT_NE(texto.find("\"apelidoUsuario\": \"ana\""), std::string::npos);
  EXPECT_NE(texto.find("\"Data Inicial\": \"01/2025\""), std::string::npos);
  // The text at byte 167 went to the generator through SetSenhaUsuario, but the file must not show
  // it as it was given.
  EXPECT_EQ(texto.find("5e884898da"), std::string::npos);

  // The same file puts a dialog in export mode: it fills itself and confirms.
  ::setenv(VQAE::kVariavelExportacao, caminho.c_str(), 1);
  // The reset follows the change of the variable, here and again after unsetenv, so that export
  // mode is taken up now and does not stay on for later tests.
  VQAE::ReiniciaParaTeste();
  CRelHorizontalDlg exporta(d.perfil);
  EXPECT_TRUE(exporta.OnInitDialog());
  // The window makes this call by itself when OnInitDialog returns true; without a window the test
  // makes it.
  EXPECT_TRUE(exporta.OnOK());
  USHORT i = 0, fim = 0;
  exporta.GetPeriodo(&i, &fim);
  EXPECT_EQ(i, MesAnoComoMA(1, 2025));
  EXPECT_EQ(fim, MesAnoComoMA(12, 2025));
  ::unsetenv(VQAE::kVariavelExportacao);
  VQAE::ReiniciaParaTeste();
}

}  // namespace
