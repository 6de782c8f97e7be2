/*
 * A COM object that counts its references goes through the list, and the count after each step
 * shows whether the kept reference was given back. The tests cover the handover to a second
 * thread, the failures, and streams left at destruction. CodigoDe turns a thrown COleException
 * into its HRESULT, so failures compare as plain values.
 */
#include "foundation/com/vq_lista_streams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

inline constexpr IID IID_IEco = {0x2F6B1D8A, 0x47C3, 0x4E0B, {0x8A, 0x51, 0x3D, 0x9C, 0x0E, 0x72, 0xA4, 0x6B}};

struct IEco : public IUnknown {
  virtual HRESULT Eco(LONG valor, LONG* volta, std::thread::id* linha) = 0;

 protected:
  ~IEco() = default;
};

// Lives on the test's stack: Release counts down but deletes nothing, and the count starts at 1
// for the test's own reference.
class Multiplicador final : public IEco {
 public:
  explicit Multiplicador(LONG fator) : fator_(fator) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IEco) {
      *ppv = static_cast<IEco*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++referencias; }
  ULONG Release() override { return --referencias; }
  HRESULT Eco(LONG valor, LONG* volta, std::thread::id* linha) override {
    *volta = valor * fator_;
    *linha = std::this_thread::get_id();
    return S_OK;
  }
  std::atomic<int> referencias{1};

 private:
  LONG fator_;
};

// Gives S_OK when nothing is thrown. The HRESULT is read before Delete, which ends the exception's
// life.
HRESULT CodigoDe(const std::function<void()>& acao) {
  try {
    acao();
  } catch (COleException* e) {
    const HRESULT hr = e->m_sc;
    e->Delete();
    return hr;
  }
  return S_OK;
}

TEST(CListaStreamsInterface, InterfacesKeptByOneThreadAreCalledFromAnother) {
  Multiplicador dobro(2), triplo(3);
  CListaStreamsInterface lista;
  lista.GuardaInterface(IID_IEco, &dobro);
  lista.GuardaInterface(IID_IEco, &triplo);
  // One reference is the test's own, the other belongs to the stream.
  EXPECT_EQ(dobro.referencias, 2);

  std::vector<LONG> voltas;
  std::vector<std::thread::id> linhas;
  std::thread outra([&] {
    for (int i = 0; i < 2; ++i) {
      IEco* eco = nullptr;
      lista.PegaInterface(IID_IEco, reinterpret_cast<void**>(&eco));
      LONG volta = 0;
      std::thread::id linha;
      // The factor tells which object answered: 10 comes back as 20 from dobro and 30 from triplo,
      // so the results show the order.
      eco->Eco(10, &volta, &linha);
      eco->Release();
      voltas.push_back(volta);
      linhas.push_back(linha);
    }
  });
  // The other thread fills the vectors without a lock, so they are read only after the join.
  outra.join();
  EXPECT_EQ(voltas, (std::vector<LONG>{20, 30})) << "first in, first out";
  for (const auto& linha : linhas) EXPECT_NE(linha, std::this_thread::get_id());
  EXPECT_EQ(dobro.referencias, 1);
  EXPECT_EQ(triplo.referencias, 1);
  EXPECT_TRUE(lista.EstaVazia());
}

TEST(CListaStreamsInterface, FailuresThrowTheirHresult) {
  Multiplicador eco(1);
  CListaStreamsInterface lista;
  // Starts non-null, so the check below proves that PegaInterface clears the pointer even when the
  // list is empty.
  void* p = &eco;
  EXPECT_EQ(CodigoDe([&] { lista.PegaInterface(IID_IEco, &p); }), E_UNEXPECTED) << "nothing kept";
  EXPECT_EQ(p, nullptr);
  const IID outra = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(CodigoDe([&] { lista.GuardaInterface(outra, &eco); }), E_NOINTERFACE);
  EXPECT_TRUE(lista.EstaVazia());

  lista.GuardaInterface(IID_IEco, &eco);
  // Marshalled as IID_IEco but asked for as outra, so the marshal succeeds and the unmarshal
  // fails.
  EXPECT_EQ(CodigoDe([&] { lista.PegaInterface(outra, &p); }), E_NOINTERFACE);
  EXPECT_TRUE(lista.EstaVazia()) << "the stream goes with a failed unmarshal";
  EXPECT_EQ(eco.referencias, 1) << "and so does its reference";
}

TEST(CListaStreamsInterface, StreamsLeftInTheListGiveTheirReferencesBack) {
  Multiplicador eco(1);
  {
    CListaStreamsInterface lista;
    lista.GuardaInterface(IID_IEco, &eco);
    lista.GuardaInterface(IID_IUnknown, &eco);
    EXPECT_EQ(eco.referencias, 3);
  }
  EXPECT_EQ(eco.referencias, 1);
}

}  // namespace
