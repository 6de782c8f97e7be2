// CValoresOrcados: the work of one GetValoresOrcados call on the budget that
// a maintenance object opened. For each request it answers the budgeted value
// of an accounting account in one month, optionally narrowed to a managerial
// account and a branch (branch 0: the active branches when the object holds
// a table of them, else every branch), and whether any budget line had a
// value for that month.
//
// A title account without lines of its own stands for the accounts its chart
// lists under it (the same for managerial accounts); accounts keep their full
// numbers. Budget lines add by their kind (valor_linha_orcamento.h); a
// percentage of a base line asks for the base line's value within the same
// call, and base lines that lead back to a request still being answered end
// the call with kErroLinhasBaseCirculares. A percentage of a realised balance
// asks the accounting module's realised-balance server in a competence
// budget and adds 0 in a cash budget.
//
// The lines, the charts and the outside servers are loaded once per call.
// REQUIRES: COM initialised on the calling thread; the maintenance object
// was initialised and outlives this object; one call per object.
#pragma once

#include <vector>

#include "family/conexao_plano.h"
#include "family/family_servers.h"
#include "platform/com/com_ptr.h"
#include "server/business/base_or_manutencao.h"
#include "server/veksrv_records.h"

// Base lines whose percentages refer to each other in a cycle.
inline constexpr HRESULT kErroLinhasBaseCirculares = HRESULT_FROM_WIN32(1059);  // ERROR_CIRCULAR_DEPENDENCY

class CValoresOrcados {
 public:
  explicit CValoresOrcados(CBaseOrManutencao& manutencao);
  ~CValoresOrcados();
  CValoresOrcados(const CValoresOrcados&) = delete;
  CValoresOrcados& operator=(const CValoresOrcados&) = delete;

  // out[j] answers in[j] for j < lQuantidade: 0, E_INVALIDARG for a negative
  // count, or the first failure (the answers of the requests before it are
  // written, the later ones are not).
  HRESULT Busca(LONG lQuantidade, const _REG_ORC* in, _REG_ORC* out);

 private:
  using Selecao = std::vector<std::size_t>;  // positions in linhas_, in line order

  struct Pedido {
    ULONG contabil;
    ULONG gerencial;
    USHORT filial;
    USHORT mesAno;
    bool operator==(const Pedido&) const = default;
  };

  void LeParametrosContabeis();
  void LeParametrosFilial();
  HRESULT AbrePlanos();
  HRESULT CarregaLinhas();
  void CarregaFiliaisAtivas();
  void Finaliza();

  HRESULT Responde(const _REG_ORC& pedido, _REG_ORC* resposta);
  HRESULT SelecionaContabeis(ULONG conta, Selecao* s1);
  HRESULT SelecionaGerenciais(const Selecao& s1, ULONG conta, Selecao* s2);
  Selecao SelecionaFiliais(const Selecao& s2, USHORT filial) const;
  // The accounts a title stands for through its chart; empty for an analytic one.
  static HRESULT ContasDoTitulo(CConexaoPlano& plano, ULONG conta, std::vector<ULONG>* contas);
  HRESULT ValorDaBase(const _OR_MANUTENCAOPS& linha, USHORT mesAno, CY* base);
  HRESULT SaldoRealizado(ULONG conta, USHORT mesAno, CY* saldo);

  CBaseOrManutencao& manutencao_;
  BYTE tipoOrcamento_ = 0;
  USHORT periodo1_ = 0;
  USHORT periodo2_ = 0;
  CConexaoPlanoContabil planoContabil_;
  CConexaoPlanoGerencial planoGerencial_;
  CComPtr<IVQCN_SaldoRealizado> saldoRealizado_;
  HRESULT criacaoSaldoRealizado_ = S_OK;
  std::vector<_OR_MANUTENCAOPS> linhas_;
  std::vector<USHORT> filiaisAtivas_;
  std::vector<Pedido> emCurso_;  // the request and the base lines being answered
};
