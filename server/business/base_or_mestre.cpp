/*
 * Reads and changes a company's single budget master record. LeMestre does one open, read and
 * close, while the three writers each pass a small callback to Altera, which runs the whole read,
 * change and write cycle. Inicializa has to succeed first, since it gives arquivo_ its path.
 */
#include "server/business/base_or_mestre.h"

CBaseORMestre::~CBaseORMestre() = default;

HRESULT CBaseORMestre::Inicializa(std::string_view empresa, USHORT usuario, LONG numeroSecao) {
  // Cleared first, so a failed call does not leave the path of an earlier company in place.
  arquivo_.SetNomeArquivo("");
  if (HRESULT r = CBase::Inicializa("OR", empresa, usuario, numeroSecao); r != S_OK) return r;
  return arquivo_.SetNomeArquivo(GetDiretorioDados() + "Ormestre.dat");
}

HRESULT CBaseORMestre::LeMestre(_OR_REG_MESTREPS* mestre) {
  _OR_REG_MESTREPS lido{};
  HRESULT r = arquivo_.AbreLeitura();
  if (r == S_OK) r = arquivo_.LeRegistro();
  if (r == S_OK) r = arquivo_.GetRegistro(lido);
  // Closes after a failed step too; the first error wins, and the caller's record is assigned only
  // after a clean close.
  HRESULT fecha = arquivo_.Fecha();
  if (r != S_OK) return r;
  if (fecha != S_OK) return fecha;
  *mestre = lido;
  return S_OK;
}

HRESULT CBaseORMestre::Altera(const std::function<void(_OR_REG_MESTREPS&)>& altera) {
  // A first read creates a missing file with its zeroed record.
  HRESULT r = arquivo_.AbreLeitura();
  HRESULT fecha = arquivo_.Fecha();
  if (r == S_OK) r = fecha;
  if (r == S_OK) r = arquivo_.AbreGravacao();
  if (r != S_OK) return r;
  _OR_REG_MESTREPS mestre{};
  r = arquivo_.LeRegistro();
  if (r == S_OK) r = arquivo_.GetRegistro(mestre);
  if (r == S_OK) {
    altera(mestre);
    r = arquivo_.SetRegistro(mestre);
  }
  if (r == S_OK) r = arquivo_.GravaRegistro();
  fecha = arquivo_.Fecha();
  return r == S_OK ? fecha : r;
}

HRESULT CBaseORMestre::GravaMestre(const _OR_REG_MESTREPS& mestre) {
  return Altera([&](_OR_REG_MESTREPS& gravado) {
    // Saved before the whole-record assignment, which would otherwise bring in the caller's
    // version.
    const USHORT versao = gravado.iVersaoSistema;
    gravado = mestre;
    gravado.iVersaoSistema = versao;
  });
}

HRESULT CBaseORMestre::SetFormatoData(BYTE formato) {
  return Altera([&](_OR_REG_MESTREPS& gravado) { gravado.cFormatoData = formato; });
}

HRESULT CBaseORMestre::SetVersaoSistema(USHORT versao) {
  return Altera([&](_OR_REG_MESTREPS& gravado) { gravado.iVersaoSistema = versao; });
}
