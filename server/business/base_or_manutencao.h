// CBaseOrManutencao: the business object behind IVQOR_Manutencao. It opens one
// company's budget of one kind (0 competence: ORMANUT.DAT, 1 cash:
// ORCAIXA.DAT; both share ORDATVAL.DAT), upgrades old files, lists the budget
// lines the user may see, reads and writes lines and their runs of monthly
// values and refuses a second line with a key that a visible line has (-10).
//
// Which branches a user sees comes from the family's branch-permission
// server, asked on every count and every new line.
//
// Record numbers and counts from a client are checked: a negative number or
// count gives E_INVALIDARG, a record past the end the record file's
// past-the-end code, and nothing is written then. A line whose run of values
// does not lie in the values file is refused (E_INVALIDARG) when it is written.
//
// REQUIRES: Inicializa before the other operations (until it succeeds they
// fail, touching no file); one thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/win_types.h"
#include "server/business/contexto_objeto.h"
#include "server/business/tabela_permissoes_filial.h"
#include "server/files/arq_or_data_valores.h"
#include "server/files/arq_or_manutencao.h"
#include "server/veksrv_records.h"

class CBaseOrManutencao : public CBase {
 public:
  // Grava's answer when a visible line has the key already.
  static constexpr HRESULT kChaveExistente = -10;

  CBaseOrManutencao();
  ~CBaseOrManutencao() override;

  HRESULT Inicializa(BSTR empresa, USHORT usuario, LONG numeroSecao, BYTE tipoOrcamento);
  HRESULT Inicializa(std::string_view empresa, USHORT usuario, LONG numeroSecao, BYTE tipoOrcamento);

  HRESULT BuscaQuantidade(LONG* quantidade);
  HRESULT BuscaPonteiros(LONG quantidade, LONG* registros);
  HRESULT ExisteChave(ULONG contabil, ULONG gerencial, SHORT filial, LONG* registro);
  HRESULT Grava(LONG posicaoIn, const _OR_MANUTENCAOPS& linha, LONG numeroSessao, LONG* posicaoOut);
  HRESULT Le(LONG registro, _OR_MANUTENCAOPS* linha);
  HRESULT BuscaRegistrosManutencao(LONG quantidade, const LONG* registros, _OR_MANUTENCAOPS* linhas);
  HRESULT Exclui(LONG registro);
  HRESULT GravaLista(LONG posicaoOrcamento, LONG posicao, SHORT quantidade,
                     const _OR_DATA_VALORESPS* valores, LONG* posicaoOut);
  HRESULT LeLista(LONG posicao, SHORT quantidade, _OR_DATA_VALORESPS* valores);
  // A pass that reads many lines and runs (a report's) holds the budget-line
  // and values files open from one read to the next; false closes them. The
  // setting before comes back.
  bool SeguraLeituras(bool segura);
  HRESULT SetFiliaisAtivas(const _OR_FILIAIS_ATIVAS& filiais);
  // Rewrites the budget-line files of both kinds and ORDATVAL.DAT without
  // deleted lines and abandoned runs; every other line, of every branch, is
  // kept with its values as stored. 0, a file's failure, or 1 when the files
  // could not be swapped (the old ones are then put back where possible).
  HRESULT Compacta();

  BYTE GetTipoOrcamento() const { return tipoOrcamento_; }
  // The table of active branches; null until SetFiliaisAtivas.
  const _OR_FILIAIS_ATIVAS* GetFiliaisAtivas() const { return filiaisAtivas_.get(); }

  // Where the branch permissions of the object's user come from (the
  // branch-permission server unless replaced, as tests do).
  using BuscaPermissoes = std::function<HRESULT(const CBase& contexto, TabelaPermissoesFilial& tabela)>;
  void SetBuscaPermissoes(BuscaPermissoes busca) { buscaPermissoes_ = std::move(busca); }

 private:
  void EsqueceArquivos();
  // S_OK when the line's run of values lies in the values file (a line without
  // values has none); E_INVALIDARG for a run that starts at the header or ends
  // past the file: every budgeted-value lookup of the company would fail on it.
  HRESULT VerificaSequenciaValores(const _OR_MANUTENCAOPS& linha);

  BYTE tipoOrcamento_ = 0;
  CArqOrDataValores valores_;
  CArqOrManutencao linhas_;
  std::unique_ptr<_OR_FILIAIS_ATIVAS> filiaisAtivas_;
  BuscaPermissoes buscaPermissoes_;
};
