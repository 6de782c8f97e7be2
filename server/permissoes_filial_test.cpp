/*
 * Exercises BuscaPermissoesFilial against a server living in the test's own process. Registra
 * publishes Fabrica under the class id, CoCreateInstance then reaches its CreateInstance, and the
 * new Objeto writes what it receives into the fixture's Servidor. Tests plant a failure in that
 * Servidor or read the record back from it, since the object itself is gone once the call returns.
 * Without Registra the creation fails, which one test relies on.
 */
#include "server/permissoes_filial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com/com.h"
#include "platform/temp_machine_root.h"
#include "server/veksrv_ids.h"

namespace {

constexpr GUID kClsid = vq::server::GuidDeTexto("{4D7E6A0E-C829-4B3F-9A74-E6153C8B0D92}");
constexpr GUID kIid = vq::server::GuidDeTexto("{4D7E6A0D-C829-4B3F-9A74-E6153C8B0D92}");

// What a branch-permission server saw and answers.
struct Servidor {
  std::string bloco;  // the 38 bytes of slot 3
  USHORT usuario = 0;
  HRESULT falhaSlot8 = S_OK;
};

// A server object by slot, as the family's server lays out its interface.
class Objeto : public vq::server::permissao_filial::IPermissaoFilial {
 public:
  explicit Objeto(Servidor& s) : s_(s) {}
  HRESULT QueryInterface(REFIID iid, void** p) override {
    if (iid != IID_IUnknown && iid != kIid) return E_NOINTERFACE;
    *p = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  // The count starts at 0; the QueryInterface made by CreateInstance brings it to 1, so the
  // client's single Release deletes the object.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT Inicializa(vq::server::permissao_filial::IdentificacaoPermissao b) override {
    // Kept as raw bytes so that a test can compare the packing as well as the field values.
    s_.bloco.assign(reinterpret_cast<const char*>(&b), sizeof b);
    return S_OK;
  }
  HRESULT Slot4() override { return E_NOTIMPL; }
  HRESULT Slot5() override { return E_NOTIMPL; }
  HRESULT Slot6() override { return E_NOTIMPL; }
  HRESULT Slot7() override { return E_NOTIMPL; }
  // Sets entry 2 + 7 = 9, which FilialVisivel must report as branch 7 visible; branch 8 stays
  // hidden.
  HRESULT BuscaPermissoes(USHORT usuario, TabelaPermissoesFilial* tabela) override {
    s_.usuario = usuario;
    if (s_.falhaSlot8 != S_OK) return s_.falhaSlot8;
    (*tabela)[0] = 1;
    (*tabela)[2 + 7] = 1;
    return S_OK;
  }

 private:
  virtual ~Objeto() = default;
  Servidor& s_;
  ULONG refs_ = 0;
};

class Fabrica : public IClassFactory {
 public:
  explicit Fabrica(Servidor& s) : s_(s) {}
  HRESULT QueryInterface(REFIID iid, void** p) override {
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *p = this;
    AddRef();
    return S_OK;
  }
  // The factory is a fixture member, not a heap object, so its counts are constants and Release
  // deletes nothing.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* externo, REFIID iid, void** p) override {
    if (externo) return CLASS_E_NOAGGREGATION;
    return (new Objeto(s_))->QueryInterface(iid, p);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  Servidor& s_;
};

class PermissoesFilialTest : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  void TearDown() override {
    // Revoked while COM is still initialised; a zero cookie means that the test never registered
    // the factory.
    if (cookie_) CoRevokeClassObject(cookie_);
    CoUninitialize();
  }
  void Registra() {
    ASSERT_EQ(CoRegisterClassObject(kClsid, &fabrica_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_), S_OK);
  }

  vq::platform::TempMachineRoot raiz_;
  // Declared before fabrica_, which keeps a reference to it.
  Servidor servidor_;
  Fabrica fabrica_{servidor_};
  DWORD cookie_ = 0;
};

TEST_F(PermissoesFilialTest, IdentificaOUsuarioEDevolveATabela) {
  Registra();
  TabelaPermissoesFilial t{};
  ASSERT_EQ(BuscaPermissoesFilial("EMPRESA", 513, 0x01020304, t), S_OK);
  ASSERT_EQ(servidor_.bloco.size(), 38u);
  std::string esperado(38, '\0');
  esperado.replace(0, 7, "EMPRESA");
  // Little-endian: 513 is 0x0201, stored as 01 02, and 0x01020304 is stored as 04 03 02 01.
  esperado[32] = 0x01;  // 513
  esperado[33] = 0x02;
  esperado[34] = 0x04;
  esperado[35] = 0x03;
  esperado[36] = 0x02;
  esperado[37] = 0x01;
  EXPECT_EQ(servidor_.bloco, esperado);
  EXPECT_EQ(servidor_.usuario, 513);
  EXPECT_TRUE(FilialVisivel(t, 7));
  EXPECT_FALSE(FilialVisivel(t, 8));
}

TEST_F(PermissoesFilialTest, FalhasDoServidorVoltamComoSaoEATabelaFicaComoEstava) {
  TabelaPermissoesFilial t{};
  t[5] = 9;
  void* nada = nullptr;
  // The expected code comes from the same creation call, so the test fixes no particular error
  // value.
  const HRESULT semServidor = CoCreateInstance(kClsid, nullptr, 23, kIid, &nada);
  ASSERT_LT(semServidor, 0);
  EXPECT_EQ(BuscaPermissoesFilial("EMPRESA", 1, 1, t), semServidor);
  Registra();
  servidor_.falhaSlot8 = E_ACCESSDENIED;
  EXPECT_EQ(BuscaPermissoesFilial("EMPRESA", 1, 1, t), E_ACCESSDENIED);
  EXPECT_EQ(t[5], 9);
}

TEST_F(PermissoesFilialTest, NomeDeEmpresaLongoDemaisERecusado) {
  Registra();
  TabelaPermissoesFilial t{};
  EXPECT_EQ(BuscaPermissoesFilial(std::string(31, 'E'), 1, 1, t), S_OK);
  // Emptied after the accepted 31-character call; if it is still empty afterwards, the
  // 32-character name never reached Inicializa.
  servidor_.bloco.clear();
  EXPECT_EQ(BuscaPermissoesFilial(std::string(32, 'E'), 1, 1, t), E_INVALIDARG);
  EXPECT_TRUE(servidor_.bloco.empty());
}

}  // namespace
