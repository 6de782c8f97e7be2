/*
 * Passes each COM call on to business objects and hands their result codes back. Most calls go
 * straight to manutencao_, which lives as long as the COM object and so carries state from one
 * call to the next. The master-record calls and the monthly balances instead build a helper for
 * that one call and give it the company, user and session read from manutencao_. Inicializa or
 * InicializaEx therefore has to come before them.
 */
#include "server/com/vqor_manutencao.h"

#include "server/business/base_or_mestre.h"
#include "server/business/valores_orcados.h"
#include "server/entries/gerencial_realizado.h"
#include "server/entries/nome_arquivo_lancamento.h"

namespace {

// A master-record object for the company, user and session of the object.
HRESULT AbreMestre(const CBase& contexto, CBaseORMestre& mestre) {
  return mestre.Inicializa(contexto.GetNomeEmpresa(), contexto.GetUsuario(), contexto.GetNumeroSecao());
}

}  // namespace

HRESULT CVQOR_Manutencao::BuscaPonteiros(LONG lQuantidade, LONG* lpPonteiros) {
  return manutencao_.BuscaPonteiros(lQuantidade, lpPonteiros);
}

HRESULT CVQOR_Manutencao::BuscaQuantidade(LONG* lQuantidade) { return manutencao_.BuscaQuantidade(lQuantidade); }

HRESULT CVQOR_Manutencao::Exclui(LONG lPosicao) { return manutencao_.Exclui(lPosicao); }

HRESULT CVQOR_Manutencao::Grava(LONG lPosicaoIn, _OR_MANUTENCAOPS OrManutencaops, LONG lNumeroSessao,
                                LONG* lPosicaoOut) {
  return manutencao_.Grava(lPosicaoIn, OrManutencaops, lNumeroSessao, lPosicaoOut);
}

HRESULT CVQOR_Manutencao::GravaLista(LONG lPosicaoOrcamento, LONG lPosicao, SHORT iQuantidade,
                                     _OR_DATA_VALORESPS* pDataValorePS, LONG* plPosicaoOut) {
  return manutencao_.GravaLista(lPosicaoOrcamento, lPosicao, iQuantidade, pDataValorePS, plPosicaoOut);
}

HRESULT CVQOR_Manutencao::Le(LONG lPosicao, _OR_MANUTENCAOPS* OrManutencaops) {
  return manutencao_.Le(lPosicao, OrManutencaops);
}

HRESULT CVQOR_Manutencao::SetFiliaisAtivas(_OR_FILIAIS_ATIVAS FiliaisAtivas) {
  return manutencao_.SetFiliaisAtivas(FiliaisAtivas);
}

HRESULT CVQOR_Manutencao::LeLista(LONG lPosicao, SHORT iQuantidade, _OR_DATA_VALORESPS* pDataValoresPS) {
  return manutencao_.LeLista(lPosicao, iQuantidade, pDataValoresPS);
}

HRESULT CVQOR_Manutencao::Inicializa(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  // The closing 0 is the one difference from InicializaEx, which passes 1 to the same
  // initialisation.
  return manutencao_.Inicializa(bsNomeEmpresa, iUsuario, lNumeroSecao, 0);
}

HRESULT CVQOR_Manutencao::InicializaEx(BSTR bsNomeEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return manutencao_.Inicializa(bsNomeEmpresa, iUsuario, lNumeroSecao, 1);
}

HRESULT CVQOR_Manutencao::BuscaRegistrosManutencao(LONG lQuantidade, LONG* lPonteiros, _OR_MANUTENCAOPS* pPS) {
  return manutencao_.BuscaRegistrosManutencao(lQuantidade, lPonteiros, pPS);
}

HRESULT CVQOR_Manutencao::ExisteChave(ULONG iContabil, ULONG iGerencial, SHORT iFilial, LONG* plPosicao) {
  return manutencao_.ExisteChave(iContabil, iGerencial, iFilial, plPosicao);
}

HRESULT CVQOR_Manutencao::GetValoresOrcados(LONG lQuantidade, _REG_ORC* pInRegOrc, _REG_ORC* pOutRegOrc) {
  // The CValoresOrcados is a temporary built on manutencao_; it lasts until Busca has returned, so
  // nothing of it may be kept.
  return CValoresOrcados(manutencao_).Busca(lQuantidade, pInRegOrc, pOutRegOrc);
}

// For kind 0 the months are checked before any helper exists, so a range refused here leaves
// pCurrency untouched, unlike failures inside BuscaSaldoMensal, which zero it.
HRESULT CVQOR_Manutencao::GetSaldoMensalGerencial(USHORT iMesAnoInicial, LONG lQuantidade, LONG lContaContabil,
                                                  LONG lContaGerencial, CY* pCurrency) {
  // Competence budgets read the month files, named by two-digit years.
  if (manutencao_.GetTipoOrcamento() == 0 && !MesesComArquivoProprio(iMesAnoInicial, lQuantidade))
    return E_INVALIDARG;
  CGerencialRealizado gerencial;
  if (const HRESULT hr = gerencial.Inicializa(manutencao_.GetNomeEmpresa(), manutencao_.GetUsuario(),
                                              manutencao_.GetNumeroSecao(), manutencao_.GetTipoOrcamento()))
    return hr;
  // The interface carries accounts as signed numbers; the casts give back the unsigned ones bit
  // for bit, so -2147483648 becomes account 2147483648.
  return gerencial.BuscaSaldoMensal(iMesAnoInicial, lQuantidade, static_cast<ULONG>(lContaContabil),
                                    static_cast<ULONG>(lContaGerencial), pCurrency);
}

// Both steps must give exactly S_OK: any other code, even a positive one, is returned as it is and
// *pVal stays unwritten.
HRESULT CVQOR_Manutencao::get_UsaAno4Casas(LONG* pVal) {
  CBaseORMestre mestre;
  _OR_REG_MESTREPS registro{};
  HRESULT r = AbreMestre(manutencao_, mestre);
  if (r == S_OK) r = mestre.LeMestre(&registro);
  if (r != S_OK) return r;
  *pVal = registro.cFormatoData == 4 ? 1 : 0;
  return S_OK;
}

HRESULT CVQOR_Manutencao::put_UsaAno4Casas(LONG newVal) {
  CBaseORMestre mestre;
  HRESULT r = AbreMestre(manutencao_, mestre);
  // Any nonzero newVal, 1 or -1 alike, asks for format 4, and 0 asks for 2; get_UsaAno4Casas
  // answers 1 for format 4 alone.
  return r != S_OK ? r : mestre.SetFormatoData(newVal != 0 ? 4 : 2);
}

HRESULT CVQOR_Manutencao::LeMestre(_OR_REG_MESTREPS* RegMestreps) {
  CBaseORMestre mestre;
  HRESULT r = AbreMestre(manutencao_, mestre);
  // Only a negative code stops the call. A positive one, such as S_FALSE (1), lets the read go
  // ahead and reaches the client as S_OK, where get_UsaAno4Casas would pass it on.
  if (r >= 0) r = mestre.LeMestre(RegMestreps);
  return r < 0 ? r : S_OK;
}

HRESULT CVQOR_Manutencao::GravaMestre(_OR_REG_MESTREPS RegMestreps) {
  CBaseORMestre mestre;
  HRESULT r = AbreMestre(manutencao_, mestre);
  // Follows the same rule as LeMestre: nothing is written when opening fails with a negative code,
  // and positive codes end up as S_OK.
  if (r >= 0) r = mestre.GravaMestre(RegMestreps);
  return r < 0 ? r : S_OK;
}
