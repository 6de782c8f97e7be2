// The family's session server:
//
//   3  Inicializa (company)
//   6  LiberaSecao (session number): the session is no longer active
//   7  EnviaTexto (number, four values, text), 14 EnviaRegistro (22-byte
//      record), 15 EnviaRegistroEx (record, two values): requests the family's
//      other programs act on; here they are only logged.
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class SessionServer {
 public:
  explicit SessionServer(std::string component = "session") : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company);
  HRESULT LiberaSecao(LONG session);
  HRESULT EnviaTexto(LONG number, LONG v1, LONG v2, LONG v3, LONG v4, const std::string& text);
  HRESULT EnviaRegistro(const _REG_SESSAOPS& record);
  HRESULT EnviaRegistroEx(const _REG_SESSAOPS& record, LONG v1, LONG v2);

 private:
  std::string component_;
  CompanySession session_;
};

}  // namespace vq::family
