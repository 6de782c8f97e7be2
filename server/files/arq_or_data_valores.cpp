/*
 * Keeps one run of monthly values in memory and moves it between interface records, the file and a
 * sum. SetQuantidade comes first, because SetValores and LeLista take their length from
 * quantidade_, while GetValores and GravaLista go by the size of the run actually held. File work
 * opens, transfers and closes through the base class, whose transfer helpers have already closed
 * the file when they report a failure.
 */
#include "server/files/arq_or_data_valores.h"

#include <cstddef>
#include <cstring>

#include "foundation/money/cy_conversao.h"
#include "server/files/cy_empacotado.h"

namespace {

bool QuantidadeValida(LONG quantidade) {
  return quantidade >= 0 && quantidade <= CArqOrDataValores::kMaiorQuantidade;
}

}  // namespace

CArqOrDataValores::CArqOrDataValores() : CArqUtil(kTamanhoRegistro) {}

CArqOrDataValores::~CArqOrDataValores() = default;

HRESULT CArqOrDataValores::SetQuantidade(SHORT quantidade) {
  quantidade_ = quantidade;
  return S_OK;
}

HRESULT CArqOrDataValores::SetValores(const _OR_DATA_VALORESPS* valores) {
  if (!QuantidadeValida(quantidade_)) return E_INVALIDARG;
  // The new run is built aside and replaces valores_ only when complete; its zeroed records leave
  // flags and reserved bytes at 0.
  std::vector<REG_DATA_VALORES> run(static_cast<std::size_t>(quantidade_));
  for (std::size_t i = 0; i < run.size(); ++i) {
    PoeCy(&run[i].vValor, CyEm(&valores[i].vValor));
    run[i].iMesAno = valores[i].iMesAno;
  }
  valores_ = std::move(run);
  return S_OK;
}

HRESULT CArqOrDataValores::GetValores(_OR_DATA_VALORESPS* valores) const {
  for (std::size_t i = 0; i < valores_.size(); ++i) {
    std::memset(&valores[i], 0, sizeof valores[i]);
    valores[i].iMesAno = valores_[i].iMesAno;
    // Rounding happens on the way out only: 123456 (12.3456) leaves as 123500, while valores_
    // keeps the four decimals.
    PoeCy(&valores[i].vValor, ArredondaCY(CyEm(&valores_[i].vValor), 2));
  }
  return S_OK;
}

void CArqOrDataValores::SetValoresGravados(std::vector<REG_DATA_VALORES> valores) {
  quantidade_ = static_cast<SHORT>(valores.size());
  valores_ = std::move(valores);
}

HRESULT CArqOrDataValores::GravaLista(LONG* inicio) {
  const int quantidade = static_cast<int>(valores_.size());
  if (*inicio < 0) return E_INVALIDARG;
  // An empty run returns before any open, so it does not create a missing file.
  if (quantidade == 0) return S_OK;
  HRESULT r = AbreGravacao();
  if (r != S_OK) return r;
  if (*inicio == 0) {
    LONG primeiro = 0;
    if ((r = AcrescentaAberto(valores_.data(), quantidade, &primeiro)) != S_OK) return r;
    *inicio = primeiro;
    return Fecha();
  }
  // In place: the records after the file's end extend it.
  if ((r = ConfereRegistro(*inicio)) != S_OK) return r;
  // Only the start was checked. Ascending order lets the run grow the file: with 4 records, three
  // values from 3 on rewrite 3 and 4 and append 5.
  for (int j = 0; j < quantidade; ++j) {
    LONG n = *inicio + j;
    if ((r = GravaAberto(&valores_[static_cast<std::size_t>(j)], &n)) != S_OK) return r;
  }
  return Fecha();
}

HRESULT CArqOrDataValores::LeLista(const LONG* inicio) {
  if (!QuantidadeValida(quantidade_)) return E_INVALIDARG;
  valores_.assign(static_cast<std::size_t>(quantidade_), REG_DATA_VALORES{});
  if (quantidade_ == 0) return S_OK;
  if (*inicio < 1) return E_INVALIDARG;
  HRESULT r = AbreLeitura();
  if (r == S_OK) r = LeAbertos(*inicio, quantidade_, valores_.data());
  return r == S_OK ? FimLeitura() : r;
}

HRESULT CArqOrDataValores::SomaValores(LONG inicio, USHORT quantidade, CY* total) {
  if (inicio == 0 || quantidade == 0) {
    total->int64 = 0;
    return S_OK;
  }
  // Goes through LeLista, so the sum replaces the object's run and length. A count above 32767
  // turns negative in the cast and is refused there.
  HRESULT r = SetQuantidade(static_cast<SHORT>(quantidade));
  if (r == S_OK) r = LeLista(&inicio);
  if (r != S_OK) return r;
  CY soma{};
  for (const REG_DATA_VALORES& v : valores_)
    if ((r = VarCyAdd(soma, CyEm(&v.vValor), &soma)) != S_OK) return r;
  *total = soma;
  return S_OK;
}

HRESULT CArqOrDataValores::Exclui(LONG n) {
  return ExcluiUmRegistro(n, &buffer_, offsetof(REG_DATA_VALORES, cFlags));
}

HRESULT CArqOrDataValores::LeRegistro(LONG n) { return LeUmRegistro(n, &buffer_); }

HRESULT CArqOrDataValores::GravaRegistro(LONG* n) { return GravaUmRegistro(&buffer_, n, true); }
