// The family's connection library (DOZEZoze): connections to a company's charts
// of accounts, its branch server and its user server. CConexaoServidor is what
// every connection shares: whether the library reports failures itself (to the
// message library, vq_mens.h) besides returning them — the callers switch both
// off before Inicializa and look only at the results — and the logging of its
// methods (stand_in_call.h) under the connection's component name.
#pragma once

#include <string>

#include "family/stand_in_call.h"
#include "platform/com/atl_object.h"
#include "platform/win_types.h"

class CConexaoServidor {
 public:
  explicit CConexaoServidor(std::string component) : m_strComponente(std::move(component)) {}
  virtual ~CConexaoServidor() = default;
  CConexaoServidor(const CConexaoServidor&) = delete;
  CConexaoServidor& operator=(const CConexaoServidor&) = delete;

  void SetTrataErros(bool bTrataErros) { m_bTrataErros = bTrataErros; }
  void SetTratarMensagens(bool bTratarMensagens) { m_bTratarMensagens = bTratarMensagens; }

 protected:
  // One method of the connection: logged, faulted, its failure reported when
  // error handling is on. run(call) does the work and gives the result.
  template <class Run>
  LONG Chama(const char* method, const std::string& arguments, Run run) {
    vq::family::StandInCall call(m_strComponente, -1, method, arguments);
    LONG result = call.Faulted() ? call.Result() : call.Return(run(call));
    return Trata(result, method);
  }
  // CriaServidor of every connection: 0 once the session is open.
  LONG CriaServidorAberto(bool open);

  const std::string& component() const { return m_strComponente; }
  std::string m_strEmpresa;

 private:
  LONG Trata(LONG result, const char* method) const;

  std::string m_strComponente;
  bool m_bTrataErros = true;
  bool m_bTratarMensagens = true;
};

namespace vq::family {

// A connection's own interface object: made with the connection, released with it.
template <class T>
class OwnedObject {
 public:
  OwnedObject() {
    CComObject<T>* p = nullptr;
    if (SUCCEEDED(CComObject<T>::CreateInstance(&p))) {
      p->AddRef();
      object_ = p;
    }
  }
  ~OwnedObject() {
    if (object_) object_->Release();
  }
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }

 private:
  CComObject<T>* object_ = nullptr;
};

}  // namespace vq::family
