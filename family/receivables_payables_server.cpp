/*
 * Answers queries on the titles, settlements and account splits of the session's fixture.
 * SetFiltro stores the filter, BuscaQuantidade applies it and rebuilds the selection as indexes
 * into the fixture's titles, and BuscaPonteiros and BuscaRegistros then work from that selection,
 * so a count has to come before them. BuscaRegistrosBaixa and BuscaContas ignore filter and
 * selection and search the fixture by number.
 */
#include "family/receivables_payables_server.h"

#include <cstring>

#include "family/family_results.h"
#include "family/financial_documents.h"
#include "family/split_text.h"

namespace vq::family {
namespace {

// Both ends are included and a 0 leaves its end open: first 0 and last 100 admits 100 but not 101.
bool InPeriod(USHORT day, USHORT first, USHORT last) { return (first == 0 || day >= first) && (last == 0 || day <= last); }

}  // namespace

HRESULT ReceivablesPayablesServer::Inicializa(const std::string& company, WORD user, LONG session) {
  // The selection holds indexes into the previous fixture's titles, so it is dropped before
  // another company is opened.
  selection_.Clear();
  return OpenSessionSlot(session_, component_, 5, "Inicializa", company, user, session);
}

HRESULT ReceivablesPayablesServer::SetFiltro(const _FILTRO_TITULOPS& filter) {
  // An unset selection is noted as '0', which keeps a null character out of the text.
  StandInCall call(component_, 9, "SetFiltro",
                   std::string("selection=") + (filter.cSelecao ? filter.cSelecao : '0') +
                       " first=" + std::to_string(filter.iDiaInicial) + " last=" + std::to_string(filter.iDiaFinal));
  if (auto r = Precheck(call, session_)) return *r;
  // Takes effect at the next BuscaQuantidade; a selection already made does not change.
  filter_ = filter;
  return call.Return(S_OK);
}

bool ReceivablesPayablesServer::Selected(const Title& t, const std::string& type, USHORT first, USHORT last) const {
  // An empty type admits every title, while a text longer than one character, such as "RP", admits
  // none.
  if (!type.empty() && (type.size() != 1 || type[0] != t.type)) return false;
  // The selection letter decides which date is held against the period: settlement dates for 'B',
  // the due date for 'V', otherwise the issue date of an 'R' title or the competence date of
  // another.
  switch (filter_.cSelecao) {
    case 'B':
      // One settlement in the period is enough, and the title is selected once however many match.
      for (const Settlement& s : t.settlements)
        if (InPeriod(s.date, first, last)) return true;
      return false;
    case 'V':
      // Only titles with something left to settle qualify; when Settled() equals the amount, the
      // difference is 0 and the title is left out.
      return t.amount - t.Settled() > 0 && InPeriod(t.due_date, first, last);
    default:
      return InPeriod(t.type == 'R' ? t.issue_date : t.competence_date, first, last);
  }
}

HRESULT ReceivablesPayablesServer::BuscaQuantidade(const std::string& type, USHORT first, USHORT last, USHORT value,
                                                   LONG value1, LONG value2, LONG* count) {
  StandInCall call(component_, 21, "BuscaQuantidade",
                   "type=" + type + " first=" + std::to_string(first) + " last=" + std::to_string(last) + " " +
                       std::to_string(value) + "," + std::to_string(value1) + "," + std::to_string(value2));
  if (auto r = Precheck(call, session_)) return *r;
  // The filter's period is used only when both days are 0; a single 0 stays an open end of the
  // caller's own period.
  if (first == 0 && last == 0) {
    first = filter_.iDiaInicial;
    last = filter_.iDiaFinal;
  }
  selection_.Clear();
  const auto& titles = session_.fixture().titles;
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (Selected(titles[i], type, first, last)) selection_.Add(i);
  *count = selection_.Count();
  call.Note("count=" + std::to_string(*count));
  return call.Return(S_OK);
}

HRESULT ReceivablesPayablesServer::BuscaPonteiros(LONG count, _POSICAO_REGISTROPS* positions) {
  StandInCall call(component_, 22, "BuscaPonteiros", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(selection_.Positions(count, positions));
}

HRESULT ReceivablesPayablesServer::BuscaRegistros(LONG count, const _POSICAO_REGISTROPS* positions,
                                                  _REG_TITULOPS* titles) {
  StandInCall call(component_, 23, "BuscaRegistros", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(selection_.Records(count, positions, session_.fixture().titles, titles, FillTitleRecord));
}

// The title is found by its number alone; the month only goes into the call's text. The caller's
// array needs room for count records, since each one is written once the title is found.
HRESULT ReceivablesPayablesServer::BuscaRegistrosBaixa(USHORT month, ULONG title, USHORT count,
                                                       _REG_BAIXAPS* settlements) {
  StandInCall call(component_, 16, "BuscaRegistrosBaixa",
                   "month=" + std::to_string(month) + " title=" + std::to_string(title) + " count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  for (const Title& t : session_.fixture().titles) {
    if (t.id != title) continue;
    for (USHORT i = 0; i < count; ++i) {
      // Settlements are numbered from 1, and places beyond the last are zeroed: a count of 3 on a
      // title with 2 settlements gives records 1 and 2 and an empty third.
      if (i < t.settlements.size()) {
        FillSettlementRecord(t, t.settlements[i], static_cast<USHORT>(i + 1), &settlements[i]);
      } else {
        std::memset(&settlements[i], 0, sizeof settlements[i]);
      }
    }
    return call.Return(S_OK);
  }
  return call.Return(kRegistroInexistente);
}

HRESULT ReceivablesPayablesServer::BuscaContas(USHORT month, ULONG document, SHORT type, std::string* text) {
  StandInCall call(component_, 37, "BuscaContas",
                   "month=" + std::to_string(month) + " document=" + std::to_string(document) + " type=" + std::to_string(type));
  // Cleared before the checks, so a failing call leaves no text from an earlier one.
  text->clear();
  if (auto r = Precheck(call, session_)) return *r;
  const CompanyFixture& f = session_.fixture();
  const std::vector<AccountSplit>* splits = nullptr;
  // Type 1 looks among treasury entries, 2 and 4 among 'P' and 'R' titles, and 3 and 5 among the
  // settlements of 'P' and 'R' titles. The month plays no part in the search.
  if (type == 1) {
    for (const TreasuryEntry& e : f.treasury)
      if (e.id == document) splits = &e.splits;
  } else if (type == 2 || type == 4) {
    for (const Title& t : f.titles)
      if (t.id == document && t.type == (type == 4 ? 'R' : 'P')) splits = &t.splits;
  } else if (type == 3 || type == 5) {
    for (const Title& t : f.titles)
      if (t.type == (type == 5 ? 'R' : 'P'))
        for (const Settlement& s : t.settlements)
          if (s.id == document) splits = &s.splits;
  } else {
    return call.Return(E_INVALIDARG);
  }
  // Null means that no record matched; a record found with an empty split list still succeeds.
  if (!splits) return call.Return(kRegistroInexistente);
  *text = SplitText(*splits);
  return call.Return(S_OK);
}

}  // namespace vq::family
