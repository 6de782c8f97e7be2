/*
 * Converts report filters to and from one shared record buffer and moves that buffer to and from
 * the file. To store a filter, call its setter and then GravaRegistro; to fetch one, call
 * LeRegistro and then the getter for that record's layout. The buffer does not note which layout
 * it holds, so the caller must pair record number and layout.
 */
#include "server/files/arq_or_filtro_contabil.h"

CArqOrFiltroContabil::CArqOrFiltroContabil() : CArqUtil(kTamanhoRegFiltro) {}

CArqOrFiltroContabil::~CArqOrFiltroContabil() = default;

HRESULT CArqOrFiltroContabil::SetFiltroContabil(_OR_FILTRO_CONTABILPS filtro) {
  GravaFiltroContabil(filtro, buffer_.data());
  return S_OK;
}

HRESULT CArqOrFiltroContabil::GetFiltroContabil(_OR_FILTRO_CONTABILPS* filtro) const {
  LeFiltroContabil(buffer_.data(), *filtro);
  return S_OK;
}

HRESULT CArqOrFiltroContabil::SetFiltroGerencial(_OR_FILTRO_GERENCIALPS filtro) {
  GravaFiltroGerencial(filtro, buffer_.data());
  return S_OK;
}

HRESULT CArqOrFiltroContabil::GetFiltroGerencial(_OR_FILTRO_GERENCIALPS* filtro) const {
  LeFiltroGerencial(buffer_.data(), *filtro);
  return S_OK;
}

HRESULT CArqOrFiltroContabil::SetComplementoGerencial(const _OR_FILTRO_GERENCIALPS& filtro) {
  GravaComplementoGerencial(filtro, buffer_.data());
  return S_OK;
}

HRESULT CArqOrFiltroContabil::GetComplementoGerencial(_OR_FILTRO_GERENCIALPS* filtro) const {
  LeComplementoGerencial(buffer_.data(), *filtro);
  return S_OK;
}

HRESULT CArqOrFiltroContabil::LeRegistro(LONG n) { return LeUmRegistro(n, buffer_.data()); }

// The report engine writes record 1 into a file that holds only its header, so
// a write just past the end is allowed here.
HRESULT CArqOrFiltroContabil::GravaRegistro(LONG* n) { return GravaUmRegistro(buffer_.data(), n, false); }

// The header is left out of the count: a file of three records, header included, gives 2.
HRESULT CArqOrFiltroContabil::BuscaQuantidade(LONG* quantidade) { return ContaDados(quantidade); }
