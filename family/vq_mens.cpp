/*
 * Reports failed component calls and shows module messages. VUVudezUdod2 builds one line of text
 * and sends it to the call log and the event log alike; VQMensagem turns the module code into a
 * product index, which selects both the message text and the box's caption.
 */
#include "family/vq_mens.h"

#include <cstdio>
#include <string>

#include "family/stand_in_call.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/errors/vq_mensagem.h"
#include "foundation/registry/vq_produtos.h"
#include "platform/event_log.h"

LONG VUVudezUdod2(HRESULT hr, LONG lMensagem, LONG lComponente, const char* szEmpresa, const char* szArquivo,
                  LONG lLinha, const char* szDataCompilacao) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  // Null texts become empty ones, since appending a null pointer to a std::string is undefined.
  std::string report = std::string(code) + " message=" + std::to_string(lMensagem) +
                       " component=" + std::to_string(lComponente) + " company=" + (szEmpresa ? szEmpresa : "") +
                       " file=" + (szArquivo ? szArquivo : "") + " line=" + std::to_string(lLinha) +
                       " build=" + (szDataCompilacao ? szDataCompilacao : "");
  vq::family::StandInCall call("message_library", -1, "VUVudezUdod2", report);
  // Without an event source the report goes to the call log alone, and the result is still 0.
  if (HANDLE log = RegisterEventSourceA(nullptr, "VQMENS")) {
    LPCSTR strings[] = {report.c_str()};
    ReportEventA(log, EVENTLOG_ERROR_TYPE, 0, static_cast<DWORD>(lMensagem), nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(log);
  }
  call.Return(S_OK);
  return 0;
}

int VQMensagem(LONG lMensagem, const char* szModulo) {
  std::string module = szModulo ? szModulo : "";
  int product = GetIndicePorSigla(module);
  std::string text = TextoDoErro(CVQMensagem::GetMensagem(lMensagem, product), lMensagem, 0);
  vq::family::StandInCall call("message_library", -1, "VQMensagem",
                               "module=" + module + " message=" + std::to_string(lMensagem) + " text=" + text);
  // The call's result is recorded after the box has been answered.
  int answer = CaixaMensagem(text, GetNomeSistema(product), MB_ICONEXCLAMATION);
  call.Return(S_OK);
  return answer;
}
