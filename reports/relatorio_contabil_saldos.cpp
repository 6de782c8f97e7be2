// The opening balances of a filter account of the accounting report, from the
// accounting module's opening-balance server (budgets by competence only).
#include "foundation/money/cy_operacoes.h"
#include "platform/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "reports/contexto_relatorio.h"
#include "reports/relatorio_contabil.h"
#include "server/files/cy_empacotado.h"

namespace {

constexpr int kTipoRealizado = 1;

}  // namespace

HRESULT CRelatorioContabil::SomaSaldosAnteriores() {
  const char letra = r_.m_cLetraValor;
  r_.m_cLetraValor = 'S';
  HRESULT hr = S_OK;
  if (filtro_.cTipoOrcamento == 0) {
    CComPtr<IVQCN_SaldoInicial> servidor;
    hr = servidor.CoCreateInstance(CLSID_VQCN_SaldoInicial, nullptr, kContextoServidores);
    if (SUCCEEDED(hr)) {
      vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(r_.m_pContexto->GetNomeEmpresa()));
      hr = servidor->Inicializa(empresa.get());
    }
    if (SUCCEEDED(hr)) hr = servidor->Prepara();
    if (SUCCEEDED(hr)) {
      // The record that comes with the end of the list is applied too (a
      // server ends it with one whose amounts are zero).
      for (LONG n = 1; n > 0; ++n) {
        _SALDO_INICIALPS saldo{};
        const HRESULT lido = servidor->LeSaldo(n, &saldo);
        AplicaSaldoAnterior(saldo);
        if (lido != S_OK) break;
      }
      servidor->Finaliza();
      hr = FalhaValorFilial();
    }
  }
  r_.m_cLetraValor = letra;
  return SUCCEEDED(hr) ? S_OK : hr;
}

void CRelatorioContabil::AplicaSaldoAnterior(const _SALDO_INICIALPS& saldo) {
  const ULONG conta = saldo.iConta;
  const SHORT filial = static_cast<SHORT>(saldo.iFilial);
  const LONG j = r_.PosicaoDaConta(conta);
  if (j < 0 || !r_.m_pContexto->FilialVisivel(filial)) return;
  CY debito = CyEm(&saldo.vDebito);
  CY credito = CyEm(&saldo.vCredito);
  if (r_.m_pContexto->GetIndexador() != 0) {
    // Position 0 of the loaded series: its first index value.
    r_.m_pContexto->ConverteValorIndexador(0, &debito);
    r_.m_pContexto->ConverteValorIndexador(0, &credito);
  }
  SALDOS_ACOMPANHAMENTO& registro = r_.m_arraySaldos[static_cast<std::size_t>(j)];
  const USHORT codigo = static_cast<USHORT>(filial);
  if (debito.int64 != 0) {
    registro.SaldoAnterior += debito;
    r_.SetGetValorFilial(1, 0, kTipoRealizado, 1, conta, 0, codigo, debito);
    if (filtro_.RelacionarFilial != 0) SaldoFilial(conta, codigo).SaldoAnterior += debito;
  }
  if (credito.int64 != 0) {
    registro.SaldoAnterior -= credito;
    r_.SetGetValorFilial(1, 0, kTipoRealizado, 1, conta, 0, codigo, -credito);
    if (filtro_.RelacionarFilial != 0) SaldoFilial(conta, codigo).SaldoAnterior -= credito;
  }
}
