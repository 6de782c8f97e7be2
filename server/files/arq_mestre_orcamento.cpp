/*
 * Moves one budget master record between a buffer in the object and the header of its file.
 * Reading fills the buffer and writing stores it whole, while SetRegistro and GetRegistro touch
 * only the buffer. A change therefore runs: path, open for writing, read, set, write, close.
 */
#include "server/files/arq_mestre_orcamento.h"

#include "foundation/recfile/vq_arquivo.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_marca_erro.h"
#include "server/files/hresult_arquivo.h"

CArqMestreOrcamento::~CArqMestreOrcamento() = default;

HRESULT CArqMestreOrcamento::SetNomeArquivo(std::string_view caminho) {
  caminho_ = caminho;
  return S_OK;
}

HRESULT CArqMestreOrcamento::AbreLeitura() {
  return HresultDeArquivo(arquivo_.Abre(caminho_, 'L', kTamanhoRegistro, 1));
}

HRESULT CArqMestreOrcamento::AbreGravacao() {
  const int codigo = arquivo_.Abre(caminho_, 'G', kTamanhoRegistro, 0);
  // Only the not-found code leads to creation; any other failure goes back to the caller.
  return codigo == VQ_ERRO_NAO_ENCONTRADO ? Cria() : HresultDeArquivo(codigo);
}

HRESULT CArqMestreOrcamento::Cria() {
  // Created with its zeroed record in one step: a crash never leaves it empty,
  // which every later open would refuse.
  const int codigo = CVQArquivo::CriaComCabecalho(
      caminho_, kTamanhoRegistro, [this] { CVQMarcaErro::Marca('A', CVQArquivo::Nome(caminho_)); });
  return HresultDeArquivo(codigo != 0 ? codigo : arquivo_.Abre(caminho_, 'G', kTamanhoRegistro, 0));
}

HRESULT CArqMestreOrcamento::LeRegistro() { return HresultDeArquivo(arquivo_.Le(0, &buffer_)); }

HRESULT CArqMestreOrcamento::GravaRegistro() {
  return HresultDeArquivo(arquivo_.GravaCabecalho(&buffer_, kTamanhoRegistro));
}

// Closing a file that is not open is no failure here.
HRESULT CArqMestreOrcamento::Fecha() {
  const int codigo = arquivo_.Fecha();
  return codigo == 1 ? S_OK : HresultDeArquivo(codigo);
}

// Without a LeRegistro first, the bytes that the mapping does not cover would be written as the
// buffer holds them, zero in a new object.
HRESULT CArqMestreOrcamento::SetRegistro(const _OR_REG_MESTREPS& mestre) {
  MestreParaArquivo(mestre, buffer_);
  return S_OK;
}

HRESULT CArqMestreOrcamento::GetRegistro(_OR_REG_MESTREPS& mestre) const {
  MestreDoArquivo(buffer_, mestre);
  return S_OK;
}
