// The stand-in programs as processes on the display.
#include <gtest/gtest.h>
#include <signal.h>

#include "foundation/registry/vq_registro_util.h"
#include "platform/process.h"
#include "testing/built_program.h"
#include "testing/display_windows.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"

namespace {

// Registers the program in one process, then starts it from the folder read back out of the
// registry, so the second half depends on what the first one wrote.
TEST(ProgramaFamiliaProcesso, RegistersAndShowsItsWindow) {
  vq::test::ScopedMachineRoot raiz;
  auto registro = vq::test::RunProgram({vq::test::BuiltProgram("KEVMIR"), "-RegServer"}, 30000);
  ASSERT_EQ(registro.start_error, ERROR_SUCCESS);
  EXPECT_EQ(registro.exit_code, 0u) << registro.output;
  const std::string pasta =
      LeRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path");
  // The stored folder keeps its final slash, so adding the bare name must give the program's full
  // path.
  EXPECT_EQ(pasta + "KEVMIR", vq::test::BuiltProgram("KEVMIR"));

  // Started the way the client starts it: a command line with the folder.
  std::string linha = pasta + "KEVMIR.EXE -E\"DEMO\" -U1 -L7 -TG";
  // WinExec reports success with a value above 31.
  EXPECT_GE(WinExec(linha.c_str(), SW_SHOWNORMAL), 32u);
  auto janela = vq::test::WaitForWindow("KEVMIR - Plano Zivadadorer Gerencial - DEMO", 20000);
  auto processos = vq::test::ChildProcessesNamed("KEVMIR");
  // Ended before the checks, because a failing ASSERT_EQ returns at once and would leave the
  // processes running.
  for (pid_t p : processos) vq::test::EndProcess(p);
  EXPECT_FALSE(janela.name.empty()) << "no window of KEVMIR came";
  ASSERT_EQ(processos.size(), 1u);
  if (janela.pid != 0) {
    EXPECT_EQ(janela.pid, *processos.begin());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
