// The report designer stand-in as the loadable library the client calls: one
// export, "MostraConfiguradorRelatorio", taking the request record and returning
// the answer by value under the C calling convention.
#include <cstring>

#include "family/report_designer/escolha_modelo_wx.h"
#include "family/stand_in_call.h"

extern "C" __attribute__((visibility("default"))) RETORNO_MODELADOR MostraConfiguradorRelatorio(
    CONFIG_MODELADOR* pConfig) {
  vq::family::StandInCall call("report_designer", -1, "MostraConfiguradorRelatorio",
                               pConfig ? vq::designer::DescreveRequisicao(*pConfig) : "null");
  vq::designer::Resposta resposta;
  if (call.Faulted() || !pConfig || pConfig->iTamanho != sizeof(CONFIG_MODELADOR)) {
    call.Return(call.Faulted() ? call.Result() : E_INVALIDARG);
    return vq::designer::Retorno(resposta);
  }
  if (auto pronta = vq::designer::RespostaSemJanela()) {
    resposta = *pronta;
  } else {
    resposta = vq::designer::EscolheNaJanela(*pConfig);
  }
  call.Note("code=" + std::to_string(resposta.codigo) + " model=" + resposta.modelo);
  call.Return(S_OK);
  return vq::designer::Retorno(resposta);
}
