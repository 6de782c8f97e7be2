// The narrow window of the idle monitor, with VEKSRV's classes served from this
// process: an object created between the monitor's first test and the suspension
// keeps the process, its class objects stay suspended, and a new client gets a
// new VEKSRV process from the runtime.
#include <gtest/gtest.h>

#include "platform/bstr.h"
#include "platform/com/com.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/com/vqor_reajuste.h"
#include "server/veksrv.h"
#include "testing/scoped_machine_root.h"
#include "veksrv/exe_module.h"
#include "veksrv/veksrv_servidor.h"

namespace {

using vq::server::teste::EncerraProcesso;
using vq::server::teste::ExecutaVeksrv;
using vq::server::teste::FilhosVeksrv;

// The real module with a short quiet period, an object created by "another client"
// right before the first suspension, and the quit request only noted.
class ModuloJanela : public CExeModule {
 public:
  ModuloJanela() {
    suspenso = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    saiu = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
  ~ModuloJanela() override {
    CloseHandle(suspenso);
    CloseHandle(saiu);
  }

  HANDLE suspenso;
  HANDLE saiu;
  IVQOR_Reajuste* criado_na_janela = nullptr;
  int suspensoes = 0;

 protected:
  DWORD EsperaDesligamento(DWORD ms) override { return CExeModule::EsperaDesligamento(ms == INFINITE ? ms : 50); }
  void SuspendeObjetosClasse() override {
    if (++suspensoes == 1) {
      CVQOR_Reajuste::CreateInstance(nullptr, IID_IVQOR_Reajuste, reinterpret_cast<void**>(&criado_na_janela));
    }
    CExeModule::SuspendeObjetosClasse();
    SetEvent(suspenso);
  }
  void PedeSaida() override { SetEvent(saiu); }
};

TEST(SuspensaoVeksrv, AnObjectCreatedWhileSuspendingKeepsTheProcessAndNewClientsGetAnotherOne) {
  vq::test::ScopedMachineRoot raiz;
  ASSERT_EQ(ExecutaVeksrv({"-RegServer"}).codigo, 0u);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  {
    ModuloJanela modulo;
    PreparaModuloVeksrv(modulo, nullptr);
    ASSERT_TRUE(modulo.IniciaVigia());
    modulo.RegisterClassObjects(CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
    CoResumeClassObjects();

    // While the classes are offered, this process serves its own creation.
    IVQOR_Reajuste* p = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_VQOR_Reajuste, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Reajuste,
                               reinterpret_cast<void**>(&p)),
              S_OK);
    EXPECT_EQ(CoSetProxyBlanket(p, 0, 0, nullptr, 1, 3, nullptr, 0), E_NOINTERFACE) << "served here";
    EXPECT_EQ(modulo.GetLockCount(), 1);
    p->Release();

    ASSERT_EQ(WaitForSingleObject(modulo.suspenso, 10000), WAIT_OBJECT_0);
    ASSERT_NE(modulo.criado_na_janela, nullptr);
    EXPECT_EQ(modulo.GetLockCount(), 1);
    EXPECT_EQ(WaitForSingleObject(modulo.saiu, 200), WAIT_TIMEOUT) << "quit although an object lives";

    // The classes stay suspended: a new client gets a VEKSRV of its own.
    IVQOR_Reajuste* novo = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_VQOR_Reajuste, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Reajuste,
                               reinterpret_cast<void**>(&novo)),
              S_OK);
    EXPECT_EQ(CoSetProxyBlanket(novo, 0, 0, nullptr, 1, 3, nullptr, 0), S_OK) << "served by another process";
    EXPECT_EQ(FilhosVeksrv().size(), 1u);
    EXPECT_EQ(novo->RealizarLimpeza(), S_OK);
    novo->Release();
    for (pid_t pid : FilhosVeksrv()) EncerraProcesso(pid);

    // Once the object of the window goes, a further quiet period ends the process.
    modulo.criado_na_janela->Release();
    EXPECT_EQ(WaitForSingleObject(modulo.saiu, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(modulo.suspensoes, 2);
    modulo.RevokeClassObjects();
    modulo.Term();
  }
  CoUninitialize();
}

}  // namespace
