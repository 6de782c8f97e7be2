// The chart of accounts as the family's chart server answers for it: one object
// per session, reading the company's accounting chart ('C') or managerial chart
// ('G') of its fixture. The chart-of-accounts server's COM object and the chart
// connections' interface (IVQZB_Plano) both answer through it, slot by slot:
//
//   3  Inicializa (session block: company, user, session, chart letter)
//   4  LeConta (account, out 208-byte record)
//   7  LeParametros (out 1364-byte parameter record)
//   11 BuscaContaClassificacao (classification, out account; 0 when none)
//   13 BuscaLimite (out a number above every account number)
//   14 BuscaQuantidade ("G" and a title: the title and every account under it;
//      "G" and an analytic account: none; "X": the whole chart; out the count)
//   15 BuscaIndice (count, out that many entries of the last listing, in chart order)
//   21 BuscaConta (a classification text, out account; 0 when none)
//   27 Prepara (0, 0): nothing
//
// Every slot logs itself and can be made to fail (stand_in_call.h).
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>
#include <vector>

#include "family/company_session.h"
#include "family/family_records.h"

namespace vq::family {

class ChartServer {
 public:
  explicit ChartServer(std::string component = "chart") : component_(std::move(component)) {}

  HRESULT Inicializa(const _SESSAO_PLANOPS& block);
  // The connections' way in: what slot 3 does, logged by the caller's call.
  HRESULT Open(const std::string& company, WORD user, LONG session, char chart, StandInCall& call);

  HRESULT LeConta(ULONG account, _RegContaPS* record);
  HRESULT LeParametros(_PARAMETROS_PLANOPS* record);
  HRESULT BuscaContaClassificacao(const std::string& classification, ULONG* account);
  HRESULT BuscaLimite(LONG* bound);
  HRESULT BuscaQuantidade(const std::string& group, ULONG account, LONG* count);
  HRESULT BuscaIndice(LONG count, _REGCON_INDEXPS* entries);
  HRESULT BuscaConta(const std::string& text, ULONG* account);
  HRESULT Prepara(LONG first, LONG second);

  // The account's record for the connection's Le (logged by the caller).
  HRESULT ReadAccount(ULONG account, _RegContaPS* record) const;

  bool IsOpen() const { return session_.IsOpen(); }
  const std::string& component() const { return component_; }
  void SetComponent(std::string component) { component_ = std::move(component); }

 private:
  HRESULT FindAccount(const std::string& classification, ULONG* account, StandInCall& call);
  const Chart& chart() const { return session_.fixture().ChartOf(chart_); }

  std::string component_;
  CompanySession session_;
  char chart_ = 'C';
  std::vector<_REGCON_INDEXPS> listing_;
  bool listed_ = false;
};

// The record of one account of a chart (its nature from the group when the
// account names none).
void FillAccountRecord(const Chart& chart, const ChartAccount& account, _RegContaPS* record);
// The listing entry of one account.
_REGCON_INDEXPS IndexEntryOf(const ChartAccount& account);

}  // namespace vq::family
