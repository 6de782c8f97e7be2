/*
 * Supplies an exception's text, given at construction or looked up by code and product on first
 * request, to callers, buffers and the error box.
 */
#include "foundation/errors/vq_exception.h"

#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/errors/vq_mensagem.h"
#include "foundation/registry/vq_produtos.h"

CVQException::CVQException(LONG iCodigo, LONG iSistema, DWORD dwErroSO)
    : m_iCodigo(iCodigo), m_iSistema(iSistema), m_dwErroSO(dwErroSO) {}

CVQException::CVQException(const std::string& texto, LONG iSistema, DWORD dwErroSO)
    : m_iCodigo(0), m_iSistema(iSistema), m_dwErroSO(dwErroSO), m_strTexto(texto) {}

std::string CVQException::GetErrorText() {
  // An empty result is not remembered, so a code without a message reads the file again on each
  // call.
  if (m_strTexto.empty()) m_strTexto = CVQMensagem::GetMensagem(m_iCodigo, m_iSistema);
  return m_strTexto;
}

BOOL CVQException::GetErrorMessage(char* buffer, UINT size, UINT* /*help_context*/) {
  return CopiaMensagem(GetErrorText(), buffer, size);
}

int CVQException::ReportError(UINT style, UINT /*message_id*/) {
  // MB_ICONEXCLAMATION (0x30) shares its bits with MB_ICONHAND (0x10) and MB_ICONQUESTION (0x20),
  // so a style that already has it passes this test too.
  if ((style & (MB_ICONHAND | MB_ICONQUESTION | MB_ICONASTERISK)) == 0) style |= MB_ICONEXCLAMATION;
  return CaixaMensagem(TextoDoErro(GetErrorText(), m_iCodigo, m_dwErroSO), GetNomeSistema(m_iSistema), style);
}
