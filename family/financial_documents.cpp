/*
 * Copies a fixture's titles, settlements and treasury entries into the packed records that the
 * financial servers hand out. Each function zero-fills the whole record before it sets any field,
 * so reserved bytes stay zero, and no state is kept between calls.
 */
#include "family/financial_documents.h"

#include <algorithm>
#include <cstring>

#include "family/record_text.h"

namespace vq::family {
namespace {
// Caps at 65535 instead of wrapping: 65536 splits cast straight to USHORT would give 0, which the
// records define as having no account splits.
USHORT Count(std::size_t n) { return static_cast<USHORT>(std::min<std::size_t>(n, 65535)); }
}  // namespace

void FillTitleRecord(const Title& t, _REG_TITULOPS* r) {
  std::memset(r, 0, sizeof *r);
  r->iTitulo = t.id;
  r->iPessoa = t.person;
  r->vValor.int64 = t.amount;
  PutText(r->szDocumento, t.document);
  PutText(r->szHistorico, t.history);
  r->vBaixado.int64 = t.Settled();
  r->iFilial = t.branch;
  r->iDiaEmissao = t.issue_date;
  r->iDiaVencimento = t.due_date;
  r->iDiaCompetencia = t.competence_date;
  r->iQtdeContas = Count(t.splits.size());
  r->iQtdeBaixas = Count(t.settlements.size());
  r->cTipo = t.type;
  r->cFinanceiro = t.flagged ? 'S' : 'N';
}

// The title supplies only its identifier; everything else comes from the settlement and
// `sequence`.
void FillSettlementRecord(const Title& t, const Settlement& s, USHORT sequence, _REG_BAIXAPS* r) {
  std::memset(r, 0, sizeof *r);
  r->iSequencia = sequence;
  r->iTitulo = t.id;
  r->iBaixa = s.id;
  r->iDiaBaixa = s.date;
  r->vValor.int64 = s.amount;
  r->vJuros.int64 = s.interest;
  r->vMulta.int64 = s.fine;
  r->vCorrecao.int64 = s.correction;
  r->vDespesas.int64 = s.expenses;
}

void FillTreasuryRecord(const TreasuryEntry& e, _REG_TESOURARIAPS* r) {
  std::memset(r, 0, sizeof *r);
  PutText(r->szHistorico, e.history);
  r->iLancamento = e.id;
  r->iContaOrigem = e.from_account;
  r->iContaDestino = e.to_account;
  r->iDia = e.date;
  r->vValor.int64 = e.amount;
  r->iFilial = e.branch;
  r->iQtdeContas = Count(e.splits.size());
  r->cSituacao = e.status;
  r->cFinanceiro = e.flagged ? 'S' : 'N';
}

}  // namespace vq::family
