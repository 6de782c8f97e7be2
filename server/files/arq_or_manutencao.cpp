/*
 * Translates budget lines between the interface layout and the stored record, and keeps the index
 * of visible lines in step with the file. One buffer carries the current line: SetRegistro or
 * LeRegistro fills it, GetRegistro and the writing methods use it. Index work runs on a file that
 * is already open, so that looking up a key and appending its line can share one write open.
 */
#include "server/files/arq_or_manutencao.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

CArqOrManutencao::CArqOrManutencao() : CArqUtil(kTamanhoRegistro) {}

CArqOrManutencao::~CArqOrManutencao() = default;

HRESULT CArqOrManutencao::SetRegistro(const _OR_MANUTENCAOPS* linha) {
  // Built aside so that a refused start leaves buffer_ as it was; starting from zeros clears the
  // deleted flag and unused bytes.
  REG_MANUTENCAO reg{};
  if (!CodificaInicioValores(linha->ipMesAnoValor, reg)) return E_INVALIDARG;
  reg.ipContabil = linha->chave.ipContabil;
  reg.ipGerencial = linha->chave.ipGerencial;
  reg.ipPercentualctContabil = linha->ipPercentualctContabil;
  reg.ipFilial = linha->chave.ipFilial;
  reg.iQuantidadeMAV = linha->iQuantidadeMAV;
  std::memcpy(reg.cDescricao, linha->cDescricao, sizeof reg.cDescricao);
  reg.ipContabilOrcamento = linha->chaveOrcamento.ipContabil;
  reg.ipGerencialOrcamento = linha->chaveOrcamento.ipGerencial;
  reg.ipFilialOrcamento = linha->chaveOrcamento.ipFilial;
  buffer_ = reg;
  return S_OK;
}

HRESULT CArqOrManutencao::GetRegistro(_OR_MANUTENCAOPS* linha) const {
  // Clearing first gives vTotal its 0 and ends the description with a zero, as the record's 50
  // bytes may have none.
  std::memset(linha, 0, sizeof *linha);
  linha->chave.ipFilial = buffer_.ipFilial;
  linha->chave.ipContabil = buffer_.ipContabil;
  linha->chave.ipGerencial = buffer_.ipGerencial;
  linha->chaveOrcamento.ipFilial = buffer_.ipFilialOrcamento;
  linha->chaveOrcamento.ipContabil = buffer_.ipContabilOrcamento;
  linha->chaveOrcamento.ipGerencial = buffer_.ipGerencialOrcamento;
  linha->ipPercentualctContabil = buffer_.ipPercentualctContabil;
  linha->ipMesAnoValor = InicioValores(buffer_);
  linha->iQuantidadeMAV = buffer_.iQuantidadeMAV;
  std::memcpy(linha->cDescricao, buffer_.cDescricao, sizeof buffer_.cDescricao);
  return S_OK;
}

HRESULT CArqOrManutencao::LeRegistro(LONG n) { return LeUmRegistro(n, &buffer_); }

HRESULT CArqOrManutencao::GravaRegistro(LONG* n) { return GravaUmRegistro(&buffer_, n, true); }

HRESULT CArqOrManutencao::Exclui(LONG n) {
  return ExcluiUmRegistro(n, &buffer_, offsetof(REG_MANUTENCAO, cFlags));
}

HRESULT CArqOrManutencao::AtualizaIndiceAberto(LONG* quantidade, const TabelaPermissoesFilial& tabela) {
  *quantidade = 0;
  LONG registros = 0;
  HRESULT r = ContaRegistros(&registros);
  if (r == S_OK) {
    // The count includes the header, hence the 1 taken off; a missing file counts 0 and must not
    // become -1.
    r = indice_.Atualiza(std::max<LONG>(registros - 1, 0), tabela,
                         [this](LONG n, REG_MANUTENCAO& reg) { return LeAberto(n, &reg); }, registros_);
  }
  // LeAberto closes the file when it fails, but ContaRegistros does not, so this close covers
  // both.
  if (r != S_OK) {
    Fecha();
    return r;
  }
  *quantidade = static_cast<LONG>(registros_.size());
  return S_OK;
}

HRESULT CArqOrManutencao::MontaIndice(LONG* quantidade, const TabelaPermissoesFilial& tabela) {
  *quantidade = 0;
  HRESULT r = AbreLeituraOuGravacao();
  if (r != S_OK) return r;
  if ((r = AtualizaIndiceAberto(quantidade, tabela)) != S_OK) return r;
  return Fecha();
}

HRESULT CArqOrManutencao::AcrescentaSemRepetir(const TabelaPermissoesFilial& tabela, LONG* n,
                                               bool* existe) {
  *existe = false;
  LONG visiveis = 0;
  HRESULT r = AbreGravacao();
  // The index is refreshed after the write open, so it includes lines that other writers added
  // before this one got the file.
  if (r == S_OK) r = AtualizaIndiceAberto(&visiveis, tabela);
  if (r != S_OK) return r;
  const ChaveManutencao chave = ChaveDaLinha(buffer_);
  if (indice_.Procura(chave) != 0) {
    *existe = true;
    return Fecha();
  }
  // A number of 0 makes GravaAberto append and report the new record.
  LONG novo = 0;
  if ((r = GravaAberto(&buffer_, &novo)) != S_OK) return r;
  // Enters the new line in the index and the record list without another pass over the file.
  indice_.RegistraGravacao(chave, static_cast<DWORD>(novo), true, registros_);
  *n = novo;
  return Fecha();
}

void CArqOrManutencao::RegistraRegravacao(const ChaveManutencao& chave, DWORD n) {
  indice_.RegistraGravacao(chave, n, false, registros_);
}
