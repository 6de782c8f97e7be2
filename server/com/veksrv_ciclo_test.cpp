// VEKSRV's life across processes: started by the runtime or by hand, reused while
// it has clients, kept by a server lock, and ended about six seconds (the quiet
// period and the exit pause) after its last object is released.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/bstr.h"
#include "platform/com/com.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/veksrv.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::server::teste::EncerraProcesso;
using vq::server::teste::EsperaFimDe;
using vq::server::teste::ExecutaVeksrv;
using vq::server::teste::FilhosVeksrv;
using vq::server::teste::ServidorIniciado;
using Relogio = std::chrono::steady_clock;

long MsDesde(Relogio::time_point t) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - t).count());
}

// Its own machine with VEKSRV registered, COM for the test's thread, and every
// VEKSRV the runtime started for the test ended by its id at the end.
class CicloVeksrvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto e = ExecutaVeksrv({"-RegServer"});
    ASSERT_EQ(e.codigo, 0u) << e.saida;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  void TearDown() override {
    CoUninitialize();
    for (pid_t pid : FilhosVeksrv()) EncerraProcesso(pid);
  }

  static HRESULT CriaReajuste(IVQOR_Reajuste** p) {
    return CoCreateInstance(CLSID_VQOR_Reajuste, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Reajuste,
                            reinterpret_cast<void**>(p));
  }
  // Points the class at a program that does not exist, so only a server that is
  // already running can answer.
  static void SoServidorEmExecucao() {
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{C27B95E8-1D48-4F6A-8E02-7B5F3C19A4D8}\\LocalServer32", 0,
                            KEY_ALL_ACCESS, &k),
              ERROR_SUCCESS);
    const char inexistente[] = "/nonexistent/VEKSRV";
    RegSetValueExA(k, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(inexistente), sizeof inexistente);
    RegCloseKey(k);
  }
  // Creates the object once the server started by hand offers its class.
  static HRESULT CriaQuandoOferecer(IVQOR_Reajuste** p) {
    HRESULT hr = E_FAIL;
    for (auto limite = Relogio::now() + std::chrono::seconds(20); Relogio::now() < limite;) {
      hr = CriaReajuste(p);
      if (SUCCEEDED(hr)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return hr;
  }

  vq::test::ScopedMachineRoot raiz_;
};

TEST_F(CicloVeksrvTest, TheRuntimeStartsTheServerWhichServesReajusteAcrossTheProcessBoundary) {
  IVQOR_Reajuste* p = nullptr;
  ASSERT_EQ(CriaReajuste(&p), S_OK);
  const auto filhos = FilhosVeksrv();
  ASSERT_EQ(filhos.size(), 1u);
  EXPECT_EQ(CoSetProxyBlanket(p, 0, 0, nullptr, 1, 3, nullptr, 0), S_OK) << "a proxy, not a local object";

  BSTR empresa = SysAllocString(u"EMPRESA");
  EXPECT_EQ(p->Inicializa(empresa, 7, 12), S_OK);
  SysFreeString(empresa);
  _OR_REAJUSTEPS reajuste{1, 2, 3, 600, 611, {}};
  reajuste.vPercentual.int64 = 123456;
  EXPECT_EQ(p->Reajustar(reajuste), S_OK);
  EXPECT_EQ(p->RealizarLimpeza(), S_OK);
  EXPECT_EQ(p->Transferencia_Anual(_OR_TRANSFERENCIA_ANUALPS{1, 2, 3, 2025, 1}), S_OK);
  p->Release();
}

TEST_F(CicloVeksrvTest, ASecondObjectSoonAfterTheFirstIsServedByTheSameProcessWhichEndsAboutSixSecondsLater) {
  IVQOR_Reajuste* p = nullptr;
  ASSERT_EQ(CriaReajuste(&p), S_OK);
  const auto primeiro = FilhosVeksrv();
  ASSERT_EQ(primeiro.size(), 1u);
  p->Release();

  ASSERT_EQ(CriaReajuste(&p), S_OK);
  EXPECT_EQ(FilhosVeksrv(), primeiro);
  p->Release();
  const auto liberado = Relogio::now();

  ASSERT_TRUE(EsperaFimDe(*primeiro.begin(), 15000));
  const long ms = MsDesde(liberado);
  EXPECT_GE(ms, 5000);
  EXPECT_LE(ms, 6500);
}

TEST_F(CicloVeksrvTest, AServerStartedWithEmbeddingEndsWithStatusZeroAfterItsLastObject) {
  SoServidorEmExecucao();
  ServidorIniciado servidor({"-Embedding"});
  ASSERT_TRUE(servidor.Iniciado());
  IVQOR_Reajuste* p = nullptr;
  ASSERT_EQ(CriaQuandoOferecer(&p), S_OK);
  EXPECT_EQ(p->RealizarLimpeza(), S_OK);
  p->Release();
  const auto liberado = Relogio::now();

  DWORD codigo = STILL_ACTIVE;
  ASSERT_TRUE(servidor.EsperaFim(15000, &codigo));
  const long ms = MsDesde(liberado);
  EXPECT_EQ(codigo, 0u);
  EXPECT_GE(ms, 5000);
  EXPECT_LE(ms, 6500);
}

TEST_F(CicloVeksrvTest, CommandLinesWithoutARegistrationSwitchAtTheEndServe) {
  SoServidorEmExecucao();
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{"/RegServer", "/s"}, std::vector<std::string>{"-RegServer", "-Embedding"},
        std::vector<std::string>{}}) {
    ServidorIniciado servidor(argumentos);
    ASSERT_TRUE(servidor.Iniciado());
    IVQOR_Reajuste* p = nullptr;
    EXPECT_EQ(CriaQuandoOferecer(&p), S_OK) << vq::platform::JoinCommandLine(argumentos);
    if (p) p->Release();
    EXPECT_TRUE(servidor.Ativo());
  }  // each one is ended by its handle
}

TEST_F(CicloVeksrvTest, AServerLockKeepsTheProcessUntilItIsReleased) {
  IClassFactory* fabrica = nullptr;
  ASSERT_EQ(CoGetClassObject(CLSID_VQOR_Reajuste, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&fabrica)),
            S_OK);
  IVQOR_Reajuste* p = nullptr;
  ASSERT_EQ(fabrica->CreateInstance(nullptr, IID_IVQOR_Reajuste, reinterpret_cast<void**>(&p)), S_OK);
  const auto filhos = FilhosVeksrv();
  ASSERT_EQ(filhos.size(), 1u);
  const pid_t servidor = *filhos.begin();
  // The count drops to 0 and the quiet period starts; the lock comes during it.
  p->Release();
  ASSERT_EQ(fabrica->LockServer(TRUE), S_OK);

  EXPECT_FALSE(EsperaFimDe(servidor, 7500)) << "ended although a client holds a lock";

  ASSERT_EQ(fabrica->LockServer(FALSE), S_OK);
  const auto liberado = Relogio::now();
  fabrica->Release();
  ASSERT_TRUE(EsperaFimDe(servidor, 15000));
  const long ms = MsDesde(liberado);
  EXPECT_GE(ms, 5000);
  EXPECT_LE(ms, 6500);
}

}  // namespace
