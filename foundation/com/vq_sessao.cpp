/*
 * The three public functions differ in the lambda they hand to Envia, which runs it only after
 * creation and opening have succeeded. The lambda returns nothing, so the request's own answer is
 * dropped. No session is kept between calls: each request asks for a server object of its own.
 */
#include "foundation/com/vq_sessao.h"

#include <functional>

#include "foundation/com/vq_com_ptr.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

constexpr std::size_t kTamanhoTexto = 79;

// Creates the server, opens the company's session, makes the request.
HRESULT Envia(const std::string& empresa, const std::function<void(IVQZB_Sessao*)>& pedido) {
  CVQComPtr<IVQZB_Sessao> sessao;
  HRESULT hr = sessao.CoCreateInstance(CLSID_VQZB_Sessao);
  if (FAILED(hr)) return hr;
  BSTR bsEmpresa = vq::platform::BstrFromCp1252(empresa);
  hr = sessao->Inicializa(bsEmpresa);
  // Freed before the result is tested, so a failed opening does not leak the string.
  SysFreeString(bsEmpresa);
  if (FAILED(hr)) return hr;
  pedido(sessao.get());
  return S_OK;
}

}  // namespace

HRESULT EnviaSessaoTexto(const std::string& empresa, LONG iNumero, const std::string& texto) {
  return Envia(empresa, [&](IVQZB_Sessao* sessao) {
    // The cut comes before the conversion, where one byte is one character; a shorter text goes
    // whole.
    BSTR bsTexto = vq::platform::BstrFromCp1252(texto.substr(0, kTamanhoTexto));
    sessao->EnviaTexto(iNumero, 0, 15, 65, 80, bsTexto);
    SysFreeString(bsTexto);
  });
}

HRESULT EnviaSessaoRegistro(const std::string& empresa, const REGISTRO_SESSAO& registro) {
  return Envia(empresa, [&](IVQZB_Sessao* sessao) { sessao->EnviaRegistro(registro); });
}

HRESULT EnviaSessaoRegistroEx(const std::string& empresa, const REGISTRO_SESSAO& registro, LONG iValor1,
                              LONG iValor2) {
  return Envia(empresa, [&](IVQZB_Sessao* sessao) { sessao->EnviaRegistroEx(registro, iValor1, iValor2); });
}
