/*
 * Answers the session server's calls on top of one CompanySession, which Inicializa passes to
 * OpenSessionSlot and the other methods pass to Precheck. Those methods first build a StandInCall
 * from their arguments, end early if Precheck gives a result, and otherwise log their own through
 * Return. LiberaSecao changes the company's session table; the Envia methods do no more than log
 * what they were sent.
 */
#include "family/session_server.h"

#include "family/session_table.h"

#include <cstring>

namespace vq::family {
namespace {

std::string RecordText(const _REG_SESSAOPS& r) {
  LONG values[5];
  // The copy gives the loop aligned values; values 1 to 5 with iValor 6 become "1,2,3,4,5,6".
  std::memcpy(values, r.lValor, sizeof values);  // the record is packed
  std::string text;
  for (LONG v : values) text += std::to_string(v) + ",";
  return text + std::to_string(r.iValor);
}

}  // namespace

HRESULT SessionServer::Inicializa(const std::string& company) {
  // This slot takes only a company, so 0 goes in for the user and the session.
  return OpenSessionSlot(session_, component_, 3, "Inicializa", company, 0, 0);
}

HRESULT SessionServer::LiberaSecao(LONG session) {
  StandInCall call(component_, 6, "LiberaSecao", "session=" + std::to_string(session));
  // This comes before the fixture is used; an early result leaves the table unchanged.
  if (auto r = Precheck(call, session_)) return *r;
  bool released = SessionTable(session_.fixture().folder).Release(session);
  // The note must precede Return, which writes the log entry. Both outcomes answer S_OK, so only
  // the log tells them apart.
  call.Note(released ? "released" : "was not active");
  return call.Return(S_OK);
}

HRESULT SessionServer::EnviaTexto(LONG number, LONG v1, LONG v2, LONG v3, LONG v4, const std::string& text) {
  StandInCall call(component_, 7, "EnviaTexto",
                   std::to_string(number) + "," + std::to_string(v1) + "," + std::to_string(v2) + "," +
                       std::to_string(v3) + "," + std::to_string(v4) + " text=" + text);
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

HRESULT SessionServer::EnviaRegistro(const _REG_SESSAOPS& record) {
  StandInCall call(component_, 14, "EnviaRegistro", RecordText(record));
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

HRESULT SessionServer::EnviaRegistroEx(const _REG_SESSAOPS& record, LONG v1, LONG v2) {
  StandInCall call(component_, 15, "EnviaRegistroEx",
                   RecordText(record) + " " + std::to_string(v1) + "," + std::to_string(v2));
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

}  // namespace vq::family
