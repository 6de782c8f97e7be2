// COrSRel: one report run on VEKSRV's report object. The command gives it the
// session data (Inicializa), hands it the filled request (Executa) and destroys it
// after that one run. Executa creates the VQOR_Relatorio object through
// InstanciaServidor, sets it up for the company (InicializaEx for budgets by cash),
// calls the report method the request's type names, reports every negative result
// through the error reporter (component 701), shows a result above 1000 as the
// module's message (not in export mode) and returns the method's result.
//
// When the object cannot be created the failure is reported and the run ends there
// with the creation's result: nothing is called through a null object. The
// request's two allocated strings are freed on every path.
//
// REQUIRES: COM initialised on the calling thread; the services outlive the object.
#pragma once

#include <string>

#include "client/parametros_relatorio.h"
#include "client/servicos_relatorio.h"
#include "server/veksrv.h"

inline constexpr LONG kComponenteRelatorio = 701;
inline constexpr LONG kMsgCriaRelatorio = 385611;
inline constexpr LONG kMsgInicializaExRelatorio = 385620;
inline constexpr LONG kMsgInicializaRelatorio = 385638;
inline constexpr LONG kMsgExecutaRelatorio = 385646;

class COrSRel {
 public:
  explicit COrSRel(IServicosRelatorio& servicos) : m_servicos(servicos) {}
  ~COrSRel();
  COrSRel(const COrSRel&) = delete;
  COrSRel& operator=(const COrSRel&) = delete;

  void Inicializa(const std::string& strEmpresa, WORD iUsuario, LONG lNumeroSecao, bool bInicializaEx);
  LONG Executa(PARAMETROS_RELATORIO& parametros);

 private:
  void Reporta(HRESULT hr, LONG lMensagem, int iLinha);

  IServicosRelatorio& m_servicos;
  std::string m_strEmpresa;
  WORD m_iUsuario = 0;
  LONG m_lNumeroSecao = 0;
  BYTE m_bInicializaEx = 0;
  IVQOR_Relatorio* m_pRelatorio = nullptr;
};
