// VEKSRV on another machine: a server machine stood for by an sshd of the
// test's own on a loopback port and a machine root of its own, where VEKSRV,
// the family's stand-in servers and the sample company "REMOTA" are set up as
// on a company's server; this test's own machine root is the user's machine.
// Skipped with the reason when sshd cannot run here.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/veksrv.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"
#include "testing/ssh_server.h"
#include "testing/started_servers.h"

namespace {

using vq::test::ScopedSshServer;

constexpr char kEmpresa[] = "REMOTA";
constexpr char16_t kServidor[] = u"vq-servidor";

// The process name as the kernel reports it, or an empty string when the process is already gone
// and the file cannot be opened. The kernel keeps at most 15 characters, which is enough for
// VEKSRV.
std::string Comm(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

// Builds both machines anew for each test. Calls made in the test process act on the user's
// machine, while RunThere runs a program on the server machine.
class VeksrvRemotoTest : public ::testing::Test {
 protected:
  // The order matters: the sshd must be usable before anything is run through it, the servers are
  // registered there before the sample company is made, and COM starts last. A failed assertion or
  // a skip leaves the rest undone, and TearDown still runs.
  void SetUp() override {
    ssh_ = std::make_unique<ScopedSshServer>(raiz_.path() + "/servidor");
    if (!ssh_->usable()) GTEST_SKIP() << ssh_->why();
    ssh_->ConfigureClientMachine();
    std::string saida;
    for (const char* programa : {"VEKSRV", "vq_family_server"}) {
      ASSERT_EQ(ssh_->RunThere({vq::test::BuiltProgram(programa), "-RegServer"}, &saida), 0) << saida;
    }
    ASSERT_EQ(ssh_->RunThere({vq::test::BuiltProgram("gen_empresa"), "sample", kEmpresa}, &saida), 0) << saida;
    // OrcamentoGravadoELidoNoServidor expects exactly one VEKSRV there, so one left over from the
    // set-up would spoil its count.
    ssh_->EndServersThere();  // what the sample's budget started there
    // This machine knows the classes and their proxies, and no company.
    const auto e = vq::server::teste::ExecutaVeksrv({"-RegServer"});
    ASSERT_EQ(e.codigo, 0u) << e.saida;
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    // Set only after COM has started, so that CoUninitialize is called just when there is a start
    // to balance.
    com_ = true;
  }
  // Copes with a SetUp that stopped early, when COM may not be started. COM is closed before the
  // servers on either machine are ended.
  void TearDown() override {
    if (com_) CoUninitialize();
    if (ssh_) ssh_->EndServersThere();
    vq::test::EndStartedServers();
  }

  // A VQOR_Manutencao on the server machine named for the creation.
  HRESULT CriaNoServidor(const char16_t* host, REFIID iid, IUnknown** p) {
    // On success the caller owns the reference in *p and must release it; on failure the request's
    // initial null is what it gets unless the call changed it.
    COSERVERINFO servidor{};
    servidor.pwszName = const_cast<char16_t*>(host);
    MULTI_QI pedido{&iid, nullptr, S_OK};
    const HRESULT hr = CoCreateInstanceEx(CLSID_VQOR_Manutencao, nullptr, CLSCTX_REMOTE_SERVER, &servidor, 1, &pedido);
    *p = pedido.pItf;
    // There are two results: that of the whole call, and that of the single interface asked for.
    // The second is looked at when the call itself succeeded.
    return FAILED(hr) ? hr : pedido.hr;
  }

  std::string PastaOrcamentoLa() const { return ssh_->server_root() + "/drives/c/VQ/Empresas/REMOTA/OR"; }

  std::vector<pid_t> VeksrvLa() const {
    std::vector<pid_t> v;
    for (pid_t p : ssh_->ServersThere())
      if (Comm(p) == "VEKSRV") v.push_back(p);
    return v;
  }

  // Declared before ssh_ and therefore destroyed after it, because the server machine's folder
  // lies inside this root.
  vq::test::ScopedMachineRoot raiz_;
  std::unique_ptr<ScopedSshServer> ssh_;
  bool com_ = false;
};

// A budget line written through the remote object lands in the server
// machine's data folder and reads back; the forwarding ends with the last
// reference, and the remote VEKSRV about five seconds later.
TEST_F(VeksrvRemotoTest, OrcamentoGravadoELidoNoServidor) {
  IUnknown* u = nullptr;
  ASSERT_EQ(CriaNoServidor(kServidor, IID_IVQOR_Manutencao, &u), S_OK);
  // The cast is valid because the creation asked for this very interface, so the pointer already
  // is one.
  auto* m = static_cast<IVQOR_Manutencao*>(u);
  vq::platform::UniqueBstr nome(vq::platform::BstrFromCp1252(kEmpresa));
  ASSERT_EQ(m->Inicializa(nome.get(), 1, 1), S_OK);
  _OR_DATA_VALORESPS valores[2] = {};
  valores[0].vValor.int64 = 12345600;
  valores[0].iMesAno = 2150;
  valores[1].vValor.int64 = 7800;
  valores[1].iMesAno = 2151;
  LONG inicio = 0, posicao = 0;
  // The values go first: GravaLista hands back where they start, and the line written by Grava
  // refers to them by that position and the count 2.
  ASSERT_EQ(m->GravaLista(0, 0, 2, valores, &inicio), S_OK);
  _OR_MANUTENCAOPS linha{};
  linha.chave = {4, 987654, 3};
  linha.ipMesAnoValor = static_cast<ULONG>(inicio);
  linha.iQuantidadeMAV = 2;
  // Copies exactly the 15 characters without a terminator; the rest of the field stays zero. The
  // comparison after reading back takes the same 15.
  std::memcpy(linha.cDescricao, "Linha pela rede", 15);
  ASSERT_EQ(m->Grava(0, linha, 1, &posicao), S_OK);
  _OR_MANUTENCAOPS lida{};
  ASSERT_EQ(m->Le(posicao, &lida), S_OK);
  // The unary plus gives EXPECT_EQ a temporary value instead of a reference to the field, which a
  // packed field could not be bound to.
  EXPECT_EQ(+lida.chave.ipContabil, 987654u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lida.cDescricao), 15), "Linha pela rede");

  // Read from disk while the object is still held, so the line must have reached the file without
  // waiting for the release or the server's end.
  std::ifstream arquivo(PastaOrcamentoLa() + "/ORMANUT.DAT", std::ios::binary);
  std::stringstream bytes;
  bytes << arquivo.rdbuf();
  EXPECT_NE(bytes.str().find("Linha pela rede"), std::string::npos) << "the line is in the server machine's file";
  EXPECT_FALSE(std::filesystem::exists(raiz_.DriveC() / "VQ" / "Empresas" / "REMOTA")) << "nothing of it here";

  // The process id is taken before the release, while the server is sure to be needed; afterwards
  // it is what the wait goes by.
  const std::vector<pid_t> la = VeksrvLa();
  ASSERT_EQ(la.size(), 1u);
  EXPECT_FALSE(vq::test::ChildProcessesNamed("ssh").empty()) << "the forwarding runs while the object is held";
  m->Release();
  // The clock starts once Release has returned. An end after 5.3 seconds passes, one after 2 means
  // the server did not stay idle long enough, and one after 10 is still seen by the 12-second wait
  // but fails the upper limit.
  const auto solto = std::chrono::steady_clock::now();
  EXPECT_TRUE(vq::test::WaitForProcessEnd(la[0], 12000)) << "the remote VEKSRV ends after its idle time";
  const double depois = std::chrono::duration<double>(std::chrono::steady_clock::now() - solto).count();
  EXPECT_GE(depois, 4.0);
  EXPECT_LE(depois, 9.0);
  EXPECT_TRUE(vq::test::ChildProcessesNamed("ssh").empty()) << "the forwarding ended with the last reference";
}

// Without a machine named for the creation, the class's application id names
// the server: a company that exists only there opens.
TEST_F(VeksrvRemotoTest, RemoteServerNameDoAppIdLevaAoServidor) {
  HKEY k = nullptr;
  // SetUp's registration has already made this key on the user's machine, so this opens it and
  // adds one value.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "AppID\\{6F4D2C53-8E37-4A91-B5C8-3E17D09A6F24}", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  const std::string host = "vq-servidor";
  // The size of a REG_SZ value includes the terminator: 11 characters make 12 bytes.
  RegSetValueExA(k, "RemoteServerName", 0, REG_SZ, reinterpret_cast<const BYTE*>(host.c_str()),
                 static_cast<DWORD>(host.size() + 1));
  RegCloseKey(k);
  IVQOR_Manutencao* m = nullptr;
  // Both contexts are allowed and the class is registered here too, so a local start would be
  // possible; the value just written has to decide for the server machine.
  ASSERT_EQ(CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                             IID_IVQOR_Manutencao, reinterpret_cast<void**>(&m)),
            S_OK);
  vq::platform::UniqueBstr nome(vq::platform::BstrFromCp1252(kEmpresa));
  EXPECT_EQ(m->Inicializa(nome.get(), 1, 1), S_OK) << "REMOTA is known only to the server machine";
  EXPECT_EQ(vq::server::teste::FilhosVeksrv().size(), 0u) << "no VEKSRV was started here";
  m->Release();
}

// The server machine's registry, read and written from here.
TEST_F(VeksrvRemotoTest, RegistroDoServidor) {
  HKEY maquina = nullptr;
  // The returned key stands for the other machine's HKEY_LOCAL_MACHINE, and keys opened below it
  // are used with the ordinary registry functions.
  ASSERT_EQ(RegConnectRegistryA("vq-servidor", HKEY_LOCAL_MACHINE, &maquina), ERROR_SUCCESS);
  HKEY empresa = nullptr;
  ASSERT_EQ(RegOpenKeyExA(maquina, "SOFTWARE\\VQ Davevuzi\\Empresas\\REMOTA", 0, KEY_READ | KEY_SET_VALUE, &empresa),
            ERROR_SUCCESS);
  char pasta[300] = {};
  // Three bytes are too few on purpose: the call must report ERROR_MORE_DATA and put the needed
  // size in tamanho.
  DWORD tamanho = 3, tipo = 0;
  EXPECT_EQ(RegQueryValueExA(empresa, "OR", nullptr, &tipo, reinterpret_cast<BYTE*>(pasta), &tamanho), ERROR_MORE_DATA);
  ASSERT_GT(tamanho, 3u) << "the size it needs";
  // Has to be set again, because tamanho now holds the size needed and not that of the buffer.
  tamanho = sizeof pasta;
  ASSERT_EQ(RegQueryValueExA(empresa, "OR", nullptr, &tipo, reinterpret_cast<BYTE*>(pasta), &tamanho), ERROR_SUCCESS);
  EXPECT_EQ(tipo, REG_SZ);
  EXPECT_NE(std::string(pasta).find("REMOTA"), std::string::npos) << pasta;
  // Quotes, a semicolon and $( ) mean something to a shell, so the text arrives unchanged only if
  // none interprets it on the way.
  const std::string marca = "gravado de longe; 'aspas' e $(nada)";
  ASSERT_EQ(RegSetValueExA(empresa, "Marca", 0, REG_SZ, reinterpret_cast<const BYTE*>(marca.c_str()),
                           static_cast<DWORD>(marca.size() + 1)),
            ERROR_SUCCESS);
  DWORD valores = 0;
  EXPECT_EQ(RegQueryInfoKeyA(empresa, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valores, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  // At least the folder value OR and the Marca just written.
  EXPECT_GE(valores, 2u);
  EXPECT_EQ(RegCloseKey(empresa), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(maquina), ERROR_SUCCESS);

  std::string saida;
  // Read back by a program running on the server machine, which does not depend on the connection
  // that wrote it.
  ASSERT_EQ(ssh_->RunThere({vq::test::BuiltProgram("vqreg"), "query", "HKLM\\SOFTWARE\\VQ Davevuzi\\Empresas\\REMOTA",
                            "/v", "Marca"},
                           &saida),
            0);
  EXPECT_NE(saida.find(marca), std::string::npos) << saida;
  HKEY aqui = nullptr;
  // The same path must not exist on the user's machine, which shows that the write did not land
  // here.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Empresas\\REMOTA", 0, KEY_READ, &aqui),
            ERROR_FILE_NOT_FOUND);
}

// One row of the creation failures; caso is the text shown when its checks fail.
struct Falha {
  const char* caso;
  const char16_t* host;
  CLSID classe;
  HRESULT esperado;
};

// Each failure from a real failing set-up, with the platform's code, and none
// leaves an ssh behind.
TEST_F(VeksrvRemotoTest, FalhasComOsCodigosDaPlataforma) {
  const CLSID kSemRegistro = {0x0B5E7A11, 0x2C3D, 0x4E5F, {0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7}};
  const Falha casos[] = {
      {"nothing listens on the port", u"vq-porta-errada", CLSID_VQOR_Manutencao, RPC_S_SERVER_UNAVAILABLE_HR},
      {"the server refuses the key", u"vq-chave-recusada", CLSID_VQOR_Manutencao, E_ACCESSDENIED},
      {"no such class there", u"vq-servidor", kSemRegistro, REGDB_E_CLASSNOTREG},
      {"a host name that would be an option", u"-oProxyCommand=touch", CLSID_VQOR_Manutencao,
       RPC_S_SERVER_UNAVAILABLE_HR},
  };
  for (const Falha& c : casos) {
    SCOPED_TRACE(c.caso);
    COSERVERINFO servidor{};
    servidor.pwszName = const_cast<char16_t*>(c.host);
    MULTI_QI pedido{&IID_IUnknown, nullptr, S_OK};
    EXPECT_EQ(CoCreateInstanceEx(c.classe, nullptr, CLSCTX_REMOTE_SERVER, &servidor, 1, &pedido), c.esperado);
    EXPECT_EQ(pedido.pItf, nullptr);
    // Checked inside the loop, so that an ssh left running is blamed on the case that started it.
    EXPECT_TRUE(vq::test::ChildProcessesNamed("ssh").empty());
  }
  struct FalhaRegistro {
    const char* maquina;
    LSTATUS esperado;
  };
  // The same two hosts as above, but the registry call answers with Win32 error codes instead of
  // HRESULTs: the port nobody listens on gives ERROR_BAD_NETPATH.
  for (const FalhaRegistro& c : {FalhaRegistro{"vq-porta-errada", ERROR_BAD_NETPATH},
                                 FalhaRegistro{"vq-chave-recusada", ERROR_ACCESS_DENIED}}) {
    SCOPED_TRACE(c.maquina);
    HKEY k = nullptr;
    EXPECT_EQ(RegConnectRegistryA(c.maquina, HKEY_LOCAL_MACHINE, &k), c.esperado);
    EXPECT_EQ(k, nullptr);
  }
  // A server machine without the runtime's helper: no class there, no registry service.
  HKEY ajustes = nullptr;
  // This comes last because the changed setting holds for the rest of the test. It is written in
  // the test's own machine root, so other tests do not see it.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Runtime\\Remote", 0, KEY_SET_VALUE, &ajustes),
            ERROR_SUCCESS);
  const std::string falta = raiz_.path() + "/nao-instalado/vqremote";
  RegSetValueExA(ajustes, "Helper", 0, REG_SZ, reinterpret_cast<const BYTE*>(falta.c_str()),
                 static_cast<DWORD>(falta.size() + 1));
  RegCloseKey(ajustes);
  IUnknown* u = nullptr;
  // The host is one that works in the other tests, so the missing helper alone causes the failure.
  // Creation reports it like an unregistered class, the registry like a machine that cannot be
  // reached.
  EXPECT_EQ(CriaNoServidor(kServidor, IID_IUnknown, &u), REGDB_E_CLASSNOTREG);
  HKEY k = nullptr;
  EXPECT_EQ(RegConnectRegistryA("vq-servidor", HKEY_LOCAL_MACHINE, &k), ERROR_BAD_NETPATH);
  EXPECT_TRUE(vq::test::ChildProcessesNamed("ssh").empty());
}

}  // namespace
