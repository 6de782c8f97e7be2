// For the client's tests: VEKSRV's report object faked in this process. It is
// registered as the class VQOR_Relatorio of the in-process class table, so that
// InstanciaServidor creates it; it records each call (with the request fields it
// received) and answers with the results the test chose.
#pragma once

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "server/veksrv.h"

namespace vq::client_test {

// One object plays both the class factory and the report server. CreateInstance hands out this
// same object, so the test can read the calls and set the results on the instance it declared
// itself.
class RelatorioFalso : public IVQOR_Relatorio, public IClassFactory {
 public:
  HRESULT hrInicializa = S_OK;
  HRESULT hrInicializaEx = S_OK;
  // Shared by the four report methods. A failure set here does not stop the call from being
  // recorded first.
  HRESULT hrRelatorio = S_OK;
  std::vector<std::string> chamadas;
  _OR_FILTRO_CONTABILPS filtroContabil{};
  _OR_FILTRO_GERENCIALPS filtroGerencial{};
  // Tells, for the latest report call, whether the second argument was a null BSTR; in the log a
  // null and the literal text "(null)" look alike.
  bool nomeEmpresaNulo = false;
  std::vector<std::string> arquivos;

  RelatorioFalso() {
    EXPECT_OK(CoRegisterClassObject(CLSID_VQOR_Relatorio, static_cast<IClassFactory*>(this), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie_));
  }
  // Takes the class out of the table, which would otherwise keep a pointer to a destroyed object.
  ~RelatorioFalso() { CoRevokeClassObject(cookie_); }
  // A copy would hold the same cookie, and its destructor would revoke the original's
  // registration.
  RelatorioFalso(const RelatorioFalso&) = delete;
  RelatorioFalso& operator=(const RelatorioFalso&) = delete;

  // IUnknown (shared by both interfaces; the object lives as long as the test)
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Both bases derive from IUnknown, so a plain cast would be ambiguous. IUnknown is answered
    // through the IVQOR_Relatorio base, which gives the single identity pointer COM asks for.
    if (riid == IID_IVQOR_Relatorio || riid == IID_IUnknown) {
      *ppv = static_cast<IVQOR_Relatorio*>(this);
    } else if (riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  // Reaching 0 deletes nothing, because the object belongs to the test; refs_ starts at 1 for that
  // owner.
  ULONG Release() override { return --refs_; }
  ULONG Referencias() const { return refs_; }

  // IClassFactory
  HRESULT CreateInstance(IUnknown* externo, REFIID riid, void** ppv) override {
    if (externo) return CLASS_E_NOAGGREGATION;
    return QueryInterface(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

  // IVQOR_Relatorio
  HRESULT Inicializa(BSTR e, USHORT u, LONG l) override {
    // With "DEMO", 7 and 12 the entry is "Inicializa DEMO 7 12".
    chamadas.push_back("Inicializa " + Texto(e) + " " + std::to_string(u) + " " + std::to_string(l));
    return hrInicializa;
  }
  HRESULT InicializaEx(BSTR e, USHORT u, LONG l) override {
    chamadas.push_back("InicializaEx " + Texto(e) + " " + std::to_string(u) + " " + std::to_string(l));
    return hrInicializaEx;
  }
  HRESULT RelatorioContabil(BSTR a, BSTR n, BSTR m, _OR_FILTRO_CONTABILPS f) override {
    Anota("RelatorioContabil", a, n, m);
    // Keeps the filter as it arrived, for the test to inspect after the call; the next call
    // overwrites it.
    std::memcpy(&filtroContabil, &f, sizeof f);
    return hrRelatorio;
  }
  HRESULT RelatorioOperacional(BSTR a, BSTR n, BSTR m, USHORT i, USHORT f) override {
    Anota("RelatorioOperacional", a, n, m);
    // Extends the entry Anota has just pushed, so Anota has to run first and one call stays one
    // entry.
    chamadas.back() += " " + std::to_string(i) + " " + std::to_string(f);
    return hrRelatorio;
  }
  HRESULT RelatorioGerencial(BSTR a, BSTR n, BSTR m, _OR_FILTRO_GERENCIALPS f) override {
    Anota("RelatorioGerencial", a, n, m);
    std::memcpy(&filtroGerencial, &f, sizeof f);
    return hrRelatorio;
  }
  HRESULT RelatorioGerencialSoOrcado(BSTR a, BSTR n, BSTR m, _OR_FILTRO_GERENCIALPS f) override {
    Anota("RelatorioGerencialSoOrcado", a, n, m);
    // Uses the same field as RelatorioGerencial; only the log tells which of the two filled it.
    std::memcpy(&filtroGerencial, &f, sizeof f);
    return hrRelatorio;
  }
  HRESULT LeFiltroContabil(BSTR, _OR_FILTRO_CONTABILPS*) override { return E_NOTIMPL; }
  HRESULT LeFiltroGerencial(BSTR, _OR_FILTRO_GERENCIALPS*) override { return E_NOTIMPL; }

 private:
  // Throws the HRESULT, since the constructor that calls it has no result to return; a test cannot
  // go on with an unregistered fake.
  static void EXPECT_OK(HRESULT hr) {
    if (FAILED(hr)) throw hr;
  }
  static std::string Texto(BSTR b) { return b ? vq::platform::Cp1252FromBstr(b) : "(null)"; }
  void Anota(const char* metodo, BSTR a, BSTR n, BSTR m) {
    nomeEmpresaNulo = n == nullptr;
    arquivos.push_back(Texto(a));
    chamadas.push_back(std::string(metodo) + " " + Texto(a) + " " + Texto(n) + " " + Texto(m));
  }

  std::atomic<ULONG> refs_{1};
  DWORD cookie_ = 0;
};

}  // namespace vq::client_test
