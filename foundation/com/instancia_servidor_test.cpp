/*
 * Exercises object creation, the remote server lookup, the ping and the event log entries against
 * class factories registered in this process. A test hands a factory a script of results, makes
 * the call, then checks the number of creations, the pauses counted by a manual clock and the
 * entries written. The registry values and the ping command a test needs are set up by fixture
 * helpers before the call under test. Factories and their objects belong to the fixture, so the
 * pointers the tests receive stay valid until it is destroyed.
 */
#include "foundation/com/instancia_servidor.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/com/cria_servidor_por_tipo.h"
#include "foundation/com/vq_com_ptr.h"
#include "platform/event_log.h"
#include "platform/guid.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/time_source.h"
#include "testing/scoped_machine_root.h"

namespace {

// The text form of this id is written out in the test of the second event text, so the two must
// change together.
constexpr CLSID kClasse = {0x0A1B2C3D, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
constexpr IID kInterface = {0x0A1B2C3E, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

// A plain object that counts its references and answers IUnknown and the one
// interface it was created for.
class Objeto : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Until a creation sets iid_pedido it is GUID_NULL, and the object answers only IUnknown.
    if (riid != IID_IUnknown && riid != iid_pedido) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Reaching zero destroys nothing: the object is a member of its factory and lives as long as the
  // factory does.
  ULONG Release() override { return --refs; }
  std::atomic<ULONG> refs{0};
  IID iid_pedido = GUID_NULL;
};

// A class factory that answers its creations from a script of results, then S_OK.
class Fabrica : public IClassFactory {
 public:
  explicit Fabrica(std::vector<HRESULT> roteiro) : roteiro_(std::move(roteiro)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override { return --refs_; }
  HRESULT CreateInstance(IUnknown* externo, REFIID riid, void** ppv) override {
    // An aggregated creation is refused before it is counted, so it uses up no entry of the
    // script.
    if (externo) return CLASS_E_NOAGGREGATION;
    // Takes the index before counting: with a script of two failures, calls 0 and 1 fail and call
    // 2, past the end, succeeds.
    std::size_t i = chamadas++;
    if (i < roteiro_.size() && roteiro_[i] != S_OK) return roteiro_[i];
    // Must come before QueryInterface, which would otherwise refuse any interface but IUnknown. It
    // also lets a test see which interface was asked for.
    objeto.iid_pedido = riid;
    return objeto.QueryInterface(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

  // Every successful creation hands out this same object, so tests can compare the returned
  // pointer with its address.
  Objeto objeto;
  std::size_t chamadas = 0;

 private:
  std::vector<HRESULT> roteiro_;
  std::atomic<ULONG> refs_{0};
};

// One test's machine: its own root, COM, a manual clock, and a class registered in
// this process.
class InstanciaServidorTest : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  void TearDown() override {
    // Registrations are revoked while COM is still initialised and the factories still exist;
    // fabricas_ is destroyed later, with the fixture.
    for (DWORD c : registros_) CoRevokeClassObject(c);
    CoUninitialize();
  }
  // A factory for `clsid` answering from `roteiro`, registered until the test ends.
  Fabrica& Registra(REFCLSID clsid, std::vector<HRESULT> roteiro) {
    // Each factory has its own allocation, so the address given to COM and the reference returned
    // here survive later growth of the vector.
    fabricas_.push_back(std::make_unique<Fabrica>(std::move(roteiro)));
    DWORD cookie = 0;
    // The in-process bit is part of kContextoServidores (23 = 1 + 2 + 4 + 16), so creations with
    // that context can find this class. EXPECT is used because ASSERT cannot appear in a function
    // that returns a value.
    EXPECT_EQ(CoRegisterClassObject(clsid, fabricas_.back().get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie),
              S_OK);
    registros_.push_back(cookie);
    return *fabricas_.back();
  }
  static void GravaTexto(const std::string& chave, const char* valor, const std::string& texto) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, chave.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                              nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating zero, which belongs to a REG_SZ value.
    RegSetValueExA(k, valor, 0, REG_SZ, reinterpret_cast<const BYTE*>(texto.c_str()),
                   static_cast<DWORD>(texto.size() + 1));
    RegCloseKey(k);
  }
  // The class names an application id whose remote server is `servidor`.
  static void DefineServidorRemoto(const std::string& servidor) {
    const std::string appid = "{0A1B2C3F-1111-4222-8333-444455556666}";
    // LeRemoteServerName follows these two values in turn: the class gives the application id,
    // whose own key gives the server name.
    GravaTexto("CLSID\\" + CLSIDcomoTexto(kClasse), "AppID", appid);
    GravaTexto("AppID\\" + appid, "RemoteServerName", servidor);
  }
  // A "ping" first on PATH that prints each of its arguments in brackets.
  void InstalaPingFalso() {
    const std::string pasta = raiz_.path() + "/bin";
    std::filesystem::create_directories(pasta);
    const std::string ping = pasta + "/ping";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(ping) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\necho\n";
    ::chmod(ping.c_str(), 0755);
    const char* path = std::getenv("PATH");
    path_anterior_ = path ? path : "";
    ::setenv("PATH", (pasta + ":" + path_anterior_).c_str(), 1);
    // Tells the destructor to restore PATH, which belongs to the whole process and would otherwise
    // reach later tests.
    trocou_path_ = true;
  }
  ~InstanciaServidorTest() override {
    if (trocou_path_) ::setenv("PATH", path_anterior_.c_str(), 1);
  }

  vq::test::ScopedMachineRoot raiz_;
  std::shared_ptr<vq::platform::ManualTimeSource> relogio_ = std::make_shared<vq::platform::ManualTimeSource>();
  // Has to follow relogio_: members are initialised in the order of their declaration, and this
  // one is built from the clock.
  vq::platform::ScopedTimeSource fonte_{relogio_};
  std::vector<std::unique_ptr<Fabrica>> fabricas_;
  std::vector<DWORD> registros_;
  std::string path_anterior_;
  bool trocou_path_ = false;
};

struct Entrada {
  WORD tipo;
  DWORD id;
  std::string mensagem;
};

// Reads the whole log, checks what all entries have in common and keeps the type, the id and the
// first text. The second text, with the result, class and program, is only counted here.
std::vector<Entrada> Entradas() {
  std::vector<Entrada> r;
  for (const auto& e : vq::platform::ReadEventLog()) {
    EXPECT_EQ(e.source, "VQ Davevuzi");
    EXPECT_EQ(e.category, 0);
    EXPECT_EQ(e.strings.size(), 2u);
    // A failed EXPECT does not stop the loop, so an entry without texts must not be indexed.
    r.push_back({e.type, e.event_id, e.strings.empty() ? "" : e.strings[0]});
  }
  return r;
}

// Event ids are unsigned while an HRESULT is signed; the cast keeps the bits, 0x800706BA, for the
// comparisons.
constexpr DWORD kIndisponivel = static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE_HR);

// Passes 0 and 1 of the loop fail and pass 2 succeeds. The warning and the ping entry are written
// on pass 1, the success entry on pass 2.
TEST_F(InstanciaServidorTest, AServerThatAnswersOnTheThirdTryLeavesTheDiagnosticsInOrder) {
  Fabrica& fabrica = Registra(kClasse, {RPC_S_SERVER_UNAVAILABLE_HR, RPC_S_SERVER_UNAVAILABLE_HR});
  IUnknown* p = nullptr;
  ASSERT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, reinterpret_cast<void**>(&p), 3),
            S_OK);
  EXPECT_EQ(p, &fabrica.objeto);
  EXPECT_EQ(fabrica.objeto.iid_pedido, kInterface);
  EXPECT_EQ(fabrica.chamadas, 3u);
  EXPECT_EQ(relogio_->SleepCount(), 2u);
  // Two failed tries, each followed by a 500 ms pause.
  EXPECT_EQ(relogio_->SleptMilliseconds(), 1000u);

  const std::vector<Entrada> e = Entradas();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].tipo, EVENTLOG_WARNING_TYPE);
  EXPECT_EQ(e[0].id, kIndisponivel);
  EXPECT_EQ(e[0].mensagem, "\n\nA primeira tentativa de instanciar o servidor falhou");
  EXPECT_EQ(e[1].tipo, EVENTLOG_ERROR_TYPE);
  EXPECT_EQ(e[1].id, kIndisponivel);
  EXPECT_EQ(e[1].mensagem, "Falta informar o IP");  // the class names no application id
  EXPECT_EQ(e[2].tipo, EVENTLOG_WARNING_TYPE);
  EXPECT_EQ(e[2].id, 0u);
  // The number is the loop's index, counted from 0, so the third try is reported as 2.
  EXPECT_EQ(e[2].mensagem, "Instancia estabelecida com sucesso na vez 2");
  p->Release();
}

TEST_F(InstanciaServidorTest, TheSecondTextNamesTheResultTheClassAndTheProgram) {
  RegistraEventoServidor(kClasse, RPC_S_SERVER_UNAVAILABLE_HR, EVENTLOG_ERROR_TYPE, "texto");
  const auto log = vq::platform::ReadEventLog();
  ASSERT_EQ(log.size(), 1u);
  ASSERT_EQ(log[0].strings.size(), 2u);
  char programa[4096] = {};
  GetModuleFileNameA(nullptr, programa, sizeof programa);
  // 0x800706BA has facility 7, so its low 16 bits, 0x06BA or 1722, are looked up among the
  // operating system's errors. Accented letters are single bytes, not UTF-8.
  EXPECT_EQ(log[0].strings[1], "\nHR: 0x800706BA (O servidor RPC n\xE3o est\xE1 dispon\xEDvel.)\nCLSID: "
                               "{0A1B2C3D-1111-4222-8333-444455556666}\nPrograma: " +
                                   std::string(programa) + "\n");
}

// Only pass 0 fails. The diagnostics need a failure on pass 1 and the success entry needs an index
// above 1, so a success on pass 1 meets neither condition.
TEST_F(InstanciaServidorTest, AServerThatAnswersOnTheSecondTryWritesNothing) {
  Registra(kClasse, {RPC_S_SERVER_UNAVAILABLE_HR});
  IUnknown* p = nullptr;
  ASSERT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, reinterpret_cast<void**>(&p), 3),
            S_OK);
  EXPECT_EQ(relogio_->SleepCount(), 1u);
  EXPECT_TRUE(vq::platform::ReadEventLog().empty());
  p->Release();
}

// Flag 1 asks for diagnostics without retries: the loop ends before the ping step, and the closing
// error is the only entry.
TEST_F(InstanciaServidorTest, WithFlagsOneItTriesOnceAndLeavesThePointerAlone) {
  Fabrica& fabrica = Registra(kClasse, {RPC_S_SERVER_UNAVAILABLE_HR});
  void* p = &fabrica;  // any value the call must not touch
  EXPECT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, &p, 1),
            RPC_S_SERVER_UNAVAILABLE_HR);
  EXPECT_EQ(p, &fabrica);
  EXPECT_EQ(fabrica.chamadas, 1u);
  EXPECT_EQ(relogio_->SleepCount(), 0u);
  const std::vector<Entrada> e = Entradas();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].tipo, EVENTLOG_ERROR_TYPE);
  EXPECT_EQ(e[0].mensagem, "\n\nErro instanciando servidor");
}

TEST_F(InstanciaServidorTest, AnUnavailableServerIsTriedFiveHundredTimes) {
  // The script is longer than the 500 tries, so it cannot run out and start answering S_OK.
  Fabrica& fabrica = Registra(kClasse, std::vector<HRESULT>(1000, RPC_S_SERVER_UNAVAILABLE_HR));
  void* p = nullptr;
  EXPECT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, &p, 3),
            RPC_S_SERVER_UNAVAILABLE_HR);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(fabrica.chamadas, 500u);
  // The last failed try is followed by a pause too, which makes 500 pauses and not 499.
  EXPECT_EQ(relogio_->SleptMilliseconds(), 500u * 500u);
  const std::vector<Entrada> e = Entradas();
  // The first two entries come from the second failure, the third from giving up; the tries
  // between them write nothing.
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[2].tipo, EVENTLOG_ERROR_TYPE);
  EXPECT_EQ(e[2].mensagem, "\n\nErro instanciando servidor");
}

TEST_F(InstanciaServidorTest, OnlyUnavailabilityIsRetried) {
  Fabrica& fabrica = Registra(kClasse, {E_ACCESSDENIED});
  void* p = nullptr;
  EXPECT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, &p, 3), E_ACCESSDENIED);
  EXPECT_EQ(fabrica.chamadas, 1u);
  EXPECT_EQ(relogio_->SleepCount(), 0u);
  ASSERT_EQ(Entradas().size(), 1u);
}

// Both creations happen within pass 0: the first passes the server information, the second a null
// pointer. That is why there is no pause, and no success entry either.
TEST_F(InstanciaServidorTest, ARejectedServerInformationIsRetriedAtOnceWithoutIt) {
  Fabrica& fabrica = Registra(kClasse, {E_INVALIDARG});
  IUnknown* p = nullptr;
  EXPECT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, reinterpret_cast<void**>(&p), 3),
            S_OK);
  EXPECT_EQ(fabrica.chamadas, 2u);
  EXPECT_EQ(relogio_->SleepCount(), 0u);
  EXPECT_TRUE(vq::platform::ReadEventLog().empty());
  ASSERT_NE(p, nullptr);
  p->Release();
}

TEST_F(InstanciaServidorTest, ThePingEntryCarriesThePingOutputForTheRemoteServer) {
  InstalaPingFalso();
  DefineServidorRemoto("servidor-01");
  Registra(kClasse, {RPC_S_SERVER_UNAVAILABLE_HR, RPC_S_SERVER_UNAVAILABLE_HR});
  IUnknown* p = nullptr;
  ASSERT_EQ(InstanciaServidor(kClasse, nullptr, kContextoServidores, kInterface, reinterpret_cast<void**>(&p), 3),
            S_OK);
  const std::vector<Entrada> e = Entradas();
  ASSERT_EQ(e.size(), 3u);
  // The fake ping echoes its arguments, so this shows both the fixed limits and that the
  // registry's server name reached the command.
  EXPECT_EQ(e[1].mensagem, "[-c][4][-w][10][servidor-01]\n");
  p->Release();
}

// Covers the lookup in three states: no application id, an id whose key does not exist, and both
// values present.
TEST_F(InstanciaServidorTest, LeRemoteServerNameFollowsTheApplicationId) {
  EXPECT_EQ(LeRemoteServerName(kClasse), "");
  GravaTexto("CLSID\\" + CLSIDcomoTexto(kClasse), "AppID", "{0A1B2C3F-1111-4222-8333-444455556666}");
  EXPECT_EQ(LeRemoteServerName(kClasse), "");  // no AppID key yet
  DefineServidorRemoto("10.0.0.7");
  EXPECT_EQ(LeRemoteServerName(kClasse), "10.0.0.7");
}

struct CasoPing {
  std::string servidor;
  HRESULT hr;
  std::string saida;
};

// The third name would create the file `marca` if a shell interpreted it; the check after the loop
// shows that it arrived as plain text. The last name has 256 characters, one over the limit.
TEST_F(InstanciaServidorTest, ExecutaPingPassesTheNameAsOneArgumentAndRefusesOptions) {
  InstalaPingFalso();
  const std::string marca = raiz_.path() + "/marca";
  const CasoPing casos[] = {
      {"", S_OK, "Falta informar o IP"},
      {"servidor", S_OK, "[-c][4][-w][10][servidor]\n"},
      {"a b;touch " + marca, S_OK, "[-c][4][-w][10][a b;touch " + marca + "]\n"},
      {"-f", E_INVALIDARG, "Nome de servidor inv\xE1lido: -f"},
      {"--help", E_INVALIDARG, "Nome de servidor inv\xE1lido: --help"},
      {std::string(256, 'a'), E_INVALIDARG, "Nome de servidor inv\xE1lido: " + std::string(256, 'a')},
  };
  for (const CasoPing& c : casos) {
    // Starts with old text, so a result that was appended instead of replaced would fail the
    // comparison.
    std::string saida = "velha";
    EXPECT_EQ(ExecutaPing(c.servidor, saida), c.hr) << c.servidor;
    EXPECT_EQ(saida, c.saida) << c.servidor;
  }
  EXPECT_FALSE(std::filesystem::exists(marca));
}

TEST_F(InstanciaServidorTest, CriaServidorPorTipoAsksEachServerForItsInterface) {
  struct Caso {
    int tipo;
    const char* clsid;
    const char* iid;
  };
  // Repeats the ids of the table in the code under test, so a row moved or altered there fails
  // here.
  const Caso casos[] = {
      {0, "{35D0B8F0-2C71-4A5E-96B8-E4F07D1C2A59}", "{35D0B8EF-2C71-4A5E-96B8-E4F07D1C2A59}"},
      {1, "{A8D53F2E-7E49-4C16-B0A5-E3C2D84F91B7}", "{A8D53F2D-7E49-4C16-B0A5-E3C2D84F91B7}"},
      {2, "{F07A6B4E-1C9E-4B53-8D21-A75E3C06B9F8}", "{F07A6B4D-1C9E-4B53-8D21-A75E3C06B9F8}"},
      {3, "{8B3F6D2A-74C1-4E95-A0B8-C2E7519F3D6E}", "{8F21C73E-6B5D-4E93-A7C4-D15B29E07F63}"},
      {4, "{4D7E6A0E-C829-4B3F-9A74-E6153C8B0D92}", "{4D7E6A0D-C829-4B3F-9A74-E6153C8B0D92}"},
      {5, "{1E6D4A83-B59C-4F07-93D1-E8A26C05B74F}", "{1E6D4A82-B59C-4F07-93D1-E8A26C05B74F}"},
  };
  for (const Caso& c : casos) {
    CLSID clsid{};
    ASSERT_TRUE(vq::platform::ParseGuid(std::string_view(c.clsid), &clsid));
    // An empty script makes the first creation succeed.
    Fabrica& fabrica = Registra(clsid, {});
    IUnknown* p = nullptr;
    EXPECT_EQ(CriaServidorPorTipo(c.tipo, reinterpret_cast<void**>(&p)), S_OK) << c.tipo;
    EXPECT_EQ(p, &fabrica.objeto) << c.tipo;
    // Compared as text, so the ids above must have the form GuidToString gives, with braces and
    // capital letters.
    EXPECT_EQ(vq::platform::GuidToString(fabrica.objeto.iid_pedido), c.iid) << c.tipo;
    if (p) p->Release();
  }
}

TEST_F(InstanciaServidorTest, CriaServidorPorTipoIgnoresOtherKinds) {
  // 6 is the first number past the table's last row, 5.
  for (int tipo : {6, -1, 100}) {
    void* p = &tipo;
    EXPECT_EQ(CriaServidorPorTipo(tipo, &p), S_OK);
    EXPECT_EQ(p, &tipo);
  }
  // No class is registered here, so a creation attempt would have failed and left an error entry.
  EXPECT_TRUE(vq::platform::ReadEventLog().empty());
}

}  // namespace
