/*
 * Runs one report on the COM report server: creates it, initialises it with the company, user and
 * section, and calls the method chosen by cTipo. Inicializa must come before Executa, which uses
 * the values it stores. Failures are reported through the services and also returned to the
 * caller.
 */
#include "client/or_srel.h"

#include "foundation/com/instancia_servidor.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kFonte = "OrSRel";

// SysFreeString accepts null, and clearing the pointer keeps the parameter block from holding a
// freed string.
void Libera(BSTR& bs) {
  SysFreeString(bs);
  bs = nullptr;
}

}  // namespace

COrSRel::~COrSRel() {
  if (m_pRelatorio) m_pRelatorio->Release();
}

void COrSRel::Inicializa(const std::string& strEmpresa, WORD iUsuario, LONG lNumeroSecao, bool bInicializaEx) {
  m_strEmpresa = strEmpresa;
  m_iUsuario = iUsuario;
  m_lNumeroSecao = lNumeroSecao;
  m_bInicializaEx = bInicializaEx ? 1 : 0;
}

void COrSRel::Reporta(HRESULT hr, LONG lMensagem, int iLinha) {
  m_servicos.Erros().VUVudezUdod2(hr, lMensagem, kComponenteRelatorio, m_strEmpresa.c_str(), kFonte, iLinha,
                                  DataCompilacao());
}

// Takes over two strings of p: bsArquivoTexto and bsArquivoSelecionado are freed and nulled on
// every return. bsNomeEmpresa is only passed on and remains the caller's.
LONG COrSRel::Executa(PARAMETROS_RELATORIO& p) {
  HRESULT hr = InstanciaServidor(CLSID_VQOR_Relatorio, nullptr, kContextoServidores, IID_IVQOR_Relatorio,
                                 reinterpret_cast<void**>(&m_pRelatorio), kInstanciaDiagnostico | kInstanciaRepete);
  // A success code with a null pointer is treated as a failure too and becomes E_POINTER.
  if (FAILED(hr) || !m_pRelatorio) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgCriaRelatorio, 60);
    m_pRelatorio = nullptr;
    Libera(p.bsArquivoTexto);
    Libera(p.bsArquivoSelecionado);
    return FAILED(hr) ? hr : E_POINTER;
  }

  BSTR bsEmpresa = vq::platform::BstrFromCp1252(m_strEmpresa);
  if (m_bInicializaEx) {
    hr = m_pRelatorio->InicializaEx(bsEmpresa, m_iUsuario, m_lNumeroSecao);
    if (hr < 0) Reporta(hr, kMsgInicializaExRelatorio, 71);
  } else {
    hr = m_pRelatorio->Inicializa(bsEmpresa, m_iUsuario, m_lNumeroSecao);
    if (hr < 0) Reporta(hr, kMsgInicializaRelatorio, 76);
  }

  switch (p.cTipo) {
    case kTipoContabil:
      hr = m_pRelatorio->RelatorioContabil(p.bsArquivoTexto, p.bsNomeEmpresa, p.bsArquivoSelecionado, p.FiltroContabil);
      break;
    case kTipoGerencialAcumulado:
      hr = m_pRelatorio->RelatorioGerencial(p.bsArquivoTexto, p.bsNomeEmpresa, p.bsArquivoSelecionado,
                                            p.FiltroGerencial);
      break;
    case kTipoGerencialSoOrcado:
      hr = m_pRelatorio->RelatorioGerencialSoOrcado(p.bsArquivoTexto, p.bsNomeEmpresa, p.bsArquivoSelecionado,
                                                    p.FiltroGerencial);
      break;
    // This report takes a range of months, where the others take a filter.
    case kTipoOperacional:
      hr = m_pRelatorio->RelatorioOperacional(p.bsArquivoTexto, p.bsNomeEmpresa, p.bsArquivoSelecionado,
                                              p.iMesAnoInicial, p.iMesAnoFinal);
      break;
    // An unknown type runs no report, and hr keeps the result of the initialisation.
    default:
      break;
  }
  if (hr < 0) Reporta(hr, kMsgExecutaRelatorio, 104);
  // Results above 1000 are message numbers for the user: 1500 would be shown as message 1500 of
  // "OR". An export run shows none, but the caller still gets the number.
  if (hr > 1000 && !m_servicos.Exportando()) m_servicos.MostraMensagem(hr, "OR");

  Libera(p.bsArquivoTexto);
  Libera(p.bsArquivoSelecionado);
  SysFreeString(bsEmpresa);
  return hr;
}
