/*
 * Checks that the smart pointer takes and gives back exactly one reference, stays empty after a
 * failed creation, and that RepeteChamadaServidor calls slot 4 again only while the server is
 * unavailable. One class plays both factory and server, and its script governs the slot 4 calls,
 * not the creations. A manual clock counts the pauses, so hundreds of repeats take no real time.
 */
#include "foundation/com/vq_com_ptr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/time_source.h"
#include "testing/scoped_machine_root.h"

namespace {

// An interface whose slot 4 takes two arguments.
struct IServidorTeste : public IUnknown {
  // IUnknown fills slots 0 to 2, so the order of these two declarations decides which method
  // RepeteChamadaServidor reaches.
  virtual HRESULT Primeiro() = 0;                       // slot 3
  virtual HRESULT Segundo(LONG valor, LONG* dobro) = 0;  // slot 4
};

constexpr IID IID_IServidorTeste = {0x5B6C7D8E, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x77}};
constexpr CLSID CLSID_ServidorTeste = {0x5B6C7D8F, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x77}};

}  // namespace

// Gives the interface the id that CVQComPtr asks for. It must stand outside the unnamed namespace,
// as a specialisation cannot be declared there, and before the first use of the pointer with this
// type.
template <>
struct vq::com::InterfaceId<IServidorTeste> {
  static constexpr const IID& value = IID_IServidorTeste;
};

namespace {

// Answers slot 4 from a script of results (then S_OK), counting its calls.
class ServidorTeste : public IServidorTeste, public IClassFactory {
 public:
  explicit ServidorTeste(std::vector<HRESULT> roteiro = {}) : roteiro_(std::move(roteiro)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Both bases carry their own IUnknown, so each cast selects the matching part of the object.
    // IUnknown is answered through IServidorTeste in every case, which gives the object a single
    // identity.
    if (riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
    } else if (riid == IID_IServidorTeste || riid == IID_IUnknown) {
      *ppv = static_cast<IServidorTeste*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  // Creates nothing new: the factory hands out itself, so creations and the registration share one
  // reference count.
  HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override { return QueryInterface(riid, ppv); }
  HRESULT LockServer(BOOL) override { return S_OK; }
  // A call that landed on slot 3 would show up as this result.
  HRESULT Primeiro() override { return E_UNEXPECTED; }
  HRESULT Segundo(LONG valor, LONG* dobro) override {
    std::size_t i = chamadas++;
    if (i < roteiro_.size() && roteiro_[i] != S_OK) return roteiro_[i];
    *dobro = 2 * valor;
    return S_OK;
  }

  ULONG refs = 0;
  std::size_t chamadas = 0;

 private:
  std::vector<HRESULT> roteiro_;
};

class VQComPtrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The cast settles which of the two IUnknown bases is registered.
    ASSERT_EQ(CoRegisterClassObject(CLSID_ServidorTeste, static_cast<IClassFactory*>(&servidor_),
                                    CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
  }
  void TearDown() override {
    CoRevokeClassObject(cookie_);
    CoUninitialize();
  }
  // Only the references the pointers under test hold.
  ULONG RefsDeCliente() const { return servidor_.refs; }

  vq::test::ScopedMachineRoot raiz_;
  std::shared_ptr<vq::platform::ManualTimeSource> relogio_ = std::make_shared<vq::platform::ManualTimeSource>();
  vq::platform::ScopedTimeSource fonte_{relogio_};
  ServidorTeste servidor_{{RPC_S_SERVER_UNAVAILABLE_HR, RPC_S_SERVER_UNAVAILABLE_HR}};
  DWORD cookie_ = 0;
};

TEST_F(VQComPtrTest, HoldsTheCreatedInterfaceAndReleasesItOnce) {
  // The registration may already hold references to this same object, so the test compares
  // differences, not totals.
  const ULONG antes = RefsDeCliente();
  {
    CVQComPtr<IServidorTeste> p;
    EXPECT_EQ(p.get(), nullptr);
    ASSERT_EQ(p.CoCreateInstance(CLSID_ServidorTeste), S_OK);
    EXPECT_EQ(p.get(), static_cast<IServidorTeste*>(&servidor_));
    EXPECT_EQ(RefsDeCliente(), antes + 1);
    IServidorTeste* cru = p;  // no reference of its own
    EXPECT_EQ(cru, p.get());
    EXPECT_EQ(RefsDeCliente(), antes + 1);
  }
  EXPECT_EQ(RefsDeCliente(), antes);
}

TEST_F(VQComPtrTest, AFailedCreationLeavesItEmpty) {
  CVQComPtr<IServidorTeste> p;
  const CLSID outra = {0x5B6C7D90, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x55, 0x66, 0x66, 0x77, 0x77}};
  // Flags 0 switch off both retries and diagnostics. Failing HRESULTs are negative, so the test
  // accepts whichever error an unregistered class gives.
  EXPECT_LT(p.CoCreateInstance(outra, nullptr, CLSCTX_INPROC_SERVER, 0), 0);
  EXPECT_EQ(p.get(), nullptr);
}

TEST_F(VQComPtrTest, RepeteChamadaServidorRepeatsSlotFourWhileTheServerIsUnavailable) {
  CVQComPtr<IServidorTeste> p;
  ASSERT_EQ(p.CoCreateInstance(CLSID_ServidorTeste), S_OK);
  LONG dobro = 0;
  // The argument types are deduced and form the signature of the call, so they must match Segundo
  // exactly; a bare 21 would be deduced as int.
  EXPECT_EQ(RepeteChamadaServidor(p, LONG{21}, &dobro), S_OK);
  EXPECT_EQ(dobro, 42);
  // Two unavailable answers, each with a 500 ms pause, then the success that doubles 21.
  EXPECT_EQ(servidor_.chamadas, 3u);
  EXPECT_EQ(relogio_->SleepCount(), 2u);
  EXPECT_EQ(relogio_->SleptMilliseconds(), 1000u);
}

TEST_F(VQComPtrTest, RepeteChamadaServidorGivesUpAfterFourHundredCallsAndStopsOnOtherResults) {
  struct Caso {
    std::vector<HRESULT> roteiro;
    HRESULT esperado;
    std::size_t chamadas;
  };
  const Caso casos[] = {
      {std::vector<HRESULT>(1000, RPC_S_SERVER_UNAVAILABLE_HR), RPC_S_SERVER_UNAVAILABLE_HR, 400},
      {{E_FAIL}, E_FAIL, 1},
      {{RPC_S_SERVER_UNAVAILABLE_HR, RPC_E_DISCONNECTED}, RPC_E_DISCONNECTED, 2},
  };
  for (const Caso& c : casos) {
    ServidorTeste servidor(c.roteiro);
    // The clock is shared by all cases, so each one measures only the pauses it adds.
    const ULONGLONG sonos = relogio_->SleepCount();
    {
      CVQComPtr<IServidorTeste> p;
      // Fills the pointer straight from the object, without COM, so no registration adds to the
      // reference count.
      ASSERT_EQ(servidor.QueryInterface(IID_IServidorTeste, reinterpret_cast<void**>(&p)), S_OK);
      LONG dobro = 0;
      EXPECT_EQ(RepeteChamadaServidor(p, LONG{1}, &dobro), c.esperado);
    }
    EXPECT_EQ(servidor.chamadas, c.chamadas);
    // Each unavailable answer is followed by a pause, the 400th included. In the other cases the
    // final answer has none: two calls give one pause.
    EXPECT_EQ(relogio_->SleepCount() - sonos, c.esperado == RPC_S_SERVER_UNAVAILABLE_HR ? 400u : c.chamadas - 1);
    // Holds only after the inner block, whose end releases the pointer's single reference.
    EXPECT_EQ(servidor.refs, 0u);
  }
}

}  // namespace
