/*
 * Checks the company library, the message library and the date control through what their callers
 * see: session numbers, filled buffers, shown texts and log records. Most tests run on a test
 * company root that holds the company TESTE. The chooser and the picker variables belong to the
 * whole process, so the test class clears them after each test to keep one from steering the next.
 */
#include "family/vq_empresa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "family/session_table.h"
#include "family/vq_data_ctrl.h"
#include "family/vq_mens.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/event_log.h"
#include "platform/registry.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

class VQEmpresaTest : public ::testing::Test {
 protected:
  // A root that could not be built ends the test here, before its body runs without data.
  void SetUp() override { ASSERT_EQ(root_.error(), ""); }
  void TearDown() override {
    SetCompanyChooser({});
    ::unsetenv("VQ_PICK_COMPANY");
    ::unsetenv("VQ_PICK_USER");
  }
  // Builds the parameter the way a calling program does; BuscaDados itself reads just the company,
  // the user and the session.
  CVQParametroInicializacao Parametro(const char* company, WORD user, LONG session) {
    CVQParametroInicializacao p;
    p.SetEmpresa(company);
    p.SetNumeroSecao(session);
    p.SetUsuario(user);
    p.SetReservado(0);
    p.SetLimite(999);
    return p;
  }
  vq::test::TestCompanyRoot root_;
};

TEST_F(VQEmpresaTest, InitialisationDataHandsOutSessions) {
  CVQDadosInicializacao d;
  ASSERT_EQ(d.BuscaDados(Parametro("TESTE", 1, 0), 0, 1, 0), 0);
  LONG first = d.GetNumeroSecao();
  EXPECT_GT(first, 0);
  EXPECT_TRUE(d.GetSupervisor());
  EXPECT_TRUE(d.GetTestarEnter());
  EXPECT_EQ(d.GetRazaoSocial(), "Empresa de Teste Ltda");
  TIPOS_DAVEVUZI t = d.GetTipoDavevuzi();
  // Reading by byte offset checks the binary layout of TIPOS_DAVEVUZI along with the values, so
  // moving a field fails here even if its named member is still right.
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&t)[12], 1);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&t)[20], 1);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&t)[31], 'N');
  // The object is reused on purpose: the supervisor flag of user 1 must not survive into the data
  // of user 2.
  ASSERT_EQ(d.BuscaDados(Parametro("TESTE", 2, 0), 0, 1, 0), 0);
  EXPECT_NE(d.GetNumeroSecao(), first);
  EXPECT_FALSE(d.GetSupervisor());
  // A session given by the program that started this one is kept.
  ASSERT_EQ(d.BuscaDados(Parametro("TESTE", 1, 7), 0, 1, 0), 0);
  EXPECT_EQ(d.GetNumeroSecao(), 7);
  // The two sessions handed out and the given number 7 make three; reusing the object does not
  // close its earlier sessions.
  EXPECT_EQ(SessionTable(root_.Folder("ZB")).Active().size(), 3u);
}

TEST_F(VQEmpresaTest, UnknownOrOverlongCompanyFails) {
  CVQDadosInicializacao d;
  EXPECT_EQ(d.BuscaDados(Parametro("NINGUEM", 1, 0), 0, 1, 0), MakeHresult(0x8004D001));
  // This name has 29 characters, so the length check refuses it before the catalogue is searched.
  EXPECT_EQ(d.BuscaDados(Parametro("EMPRESA COM NOME LONGO DEMAIS", 1, 0), 0, 1, 0), E_INVALIDARG);
  EXPECT_EQ(d.GetNumeroSecao(), 0);
}

TEST_F(VQEmpresaTest, PickerTakesTheChoiceOrCancels) {
  char name[24] = {};
  WORD user = 0;
  // With no chooser and no variable set, the picker counts as cancelled.
  EXPECT_FALSE(CVQEmp::GetEmpresa("OR", name, &user, false));
  ::setenv("VQ_PICK_COMPANY", "teste", 1);
  ::setenv("VQ_PICK_USER", "2", 1);
  ASSERT_TRUE(CVQEmp::GetEmpresa("OR", name, &user, false));
  EXPECT_STREQ(name, "TESTE");
  EXPECT_EQ(user, 2);
  // The variables are still set here, so getting user 5 instead of 2 shows that an installed
  // chooser takes precedence over them.
  SetCompanyChooser([](const std::vector<std::string>& companies, std::string* chosen, WORD* u) {
    EXPECT_EQ(companies, std::vector<std::string>{"TESTE"});
    *chosen = companies[0];
    *u = 5;
    return true;
  });
  ASSERT_TRUE(CVQEmp::GetEmpresa("OR", name, &user, false));
  EXPECT_EQ(user, 5);
  SetCompanyChooser([](const std::vector<std::string>&, std::string*, WORD*) { return false; });
  EXPECT_FALSE(CVQEmp::GetEmpresa("OR", name, &user, false));
}

TEST_F(VQEmpresaTest, ErrorReportsAreLogged) {
  EXPECT_EQ(VUVudezUdod2(MakeHresult(0x80040154), 239938, 0, "TESTE", "OrcamentoDoc", 308, "Jan 01 2026 10:00:00"), 0);
  std::vector<CallRecord> log = CallLog::Instance().Records();
  // Expecting exactly one record means that nothing run earlier in the test may leave a call in
  // the log.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].arguments,
            "0x80040154 message=239938 component=0 company=TESTE file=OrcamentoDoc line=308 build=Jan 01 2026 10:00:00");
  std::vector<vq::platform::EventLogEntry> events = vq::platform::ReadEventLog();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].source, "VQMENS");
  EXPECT_EQ(events[0].event_id, 239938u);
}

TEST_F(VQEmpresaTest, MessagesComeFromTheModulesFile) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const char folder[] = "C:\\VQ\\Mensagens\\";
  // sizeof on the array includes the terminating NUL, which belongs to a REG_SZ value; on a
  // pointer it would give the pointer's size.
  RegSetValueExA(key, "Mensagens", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder);
  RegCloseKey(key);
  std::string host = root_.Folder("ZB") + "/../../Mensagens";
  std::filesystem::create_directories(host);
  // The file receives a backslash followed by n, not a line break; the expected text below shows
  // that the pair is turned into one when the message is read.
  std::ofstream(host + "/VQORMens.txt") << "2201    Nenhuma linha para o relat\xF3rio.\\nVerifique o filtro.\n";
  std::string shown, caption;
  DefineCaixaMensagem([&](const std::string& text, const std::string& c, UINT) {
    shown = text;
    caption = c;
    return IDOK;
  });
  EXPECT_EQ(VQMensagem(2201, "OR"), IDOK);
  EXPECT_EQ(shown, "Nenhuma linha para o relat\xF3rio.\nVerifique o filtro.");
  EXPECT_EQ(caption, "Norvo Vorevovav");
  EXPECT_EQ(VQMensagem(1234, "OR"), IDOK);
  // The literal is split because a hex escape takes in all hex digits that follow, and the d of
  // "digo" is one.
  EXPECT_EQ(shown, "Erro desconhecido encontrado. C\xF3" "digo (1234)");
  // The handler refers to local variables of this test, so it must be removed before they go out
  // of scope.
  DefineCaixaMensagem({});
}

TEST(VQDataCtrlTest, MonthsAndDays) {
  CVQDataCtrl d;
  WORD march = MesAnoComoMA(3, 2025);
  d.SetData(march);
  EXPECT_EQ(d.GetData(), march);
  EXPECT_EQ(d.GetMAcomoDMA(1), DiaMesAnoComoDMA(1, 3, 2025));
  // The last day of February as callers take it: the first of March minus one.
  EXPECT_EQ(d.GetMAcomoDMA(1) - 1, DiaMesAnoComoDMA(28, 2, 2025));
  d.SetDiaMesAno(DiaMesAnoComoDMA(31, 12, 2026));
  EXPECT_EQ(d.GetDMAcomoMA(), MesAnoComoMA(12, 2026));
  // Setting a day also replaced the month held, which was March 2025 until then.
  EXPECT_EQ(d.GetData(), MesAnoComoMA(12, 2026));
  VQTraceNulo("%d", 1);
}

}  // namespace
}  // namespace vq::family
