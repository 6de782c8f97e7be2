/*
 * Answers a query in three steps that share selection_: BuscaQuantidade selects entries by day and
 * counts them, BuscaPonteiros hands out their positions, and BuscaRegistros turns positions into
 * records. The steps belong in that order after Inicializa, since the later ones work from the
 * selection and the company's fixture.
 */
#include "family/treasury_server.h"

#include "family/family_results.h"
#include "family/financial_documents.h"

namespace vq::family {

HRESULT TreasuryServer::Inicializa(const std::string& company, WORD user, LONG session) {
  // The old selection holds indexes into the entries of the company opened before, so it goes
  // first.
  selection_.Clear();
  return OpenSessionSlot(session_, component_, 3, "Inicializa", company, user, session);
}

HRESULT TreasuryServer::BuscaQuantidade(const _FILTRO_TESOURARIAPS& filter, LONG value1, LONG value2, LONG* count) {
  LONG first = filter.lDiaInicial, last = filter.lDiaFinal;
  StandInCall call(component_, 17, "BuscaQuantidade",
                   "first=" + std::to_string(first) + " last=" + std::to_string(last) + " " + std::to_string(value1) +
                       "," + std::to_string(value2));
  if (auto r = Precheck(call, session_)) return *r;
  // Cleared only after Precheck, so a call that ends early leaves the earlier selection and *count
  // as they were.
  selection_.Clear();
  const auto& entries = session_.fixture().treasury;
  // Both days are inclusive and 0 leaves that side open: first 0 and last 20 take an entry dated
  // 20 but not 21. The index is stored, not the entry. The two extra values are logged and do not
  // filter.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if ((first == 0 || entries[i].date >= first) && (last == 0 || entries[i].date <= last)) selection_.Add(i);
  *count = selection_.Count();
  call.Note("count=" + std::to_string(*count));
  return call.Return(S_OK);
}

HRESULT TreasuryServer::BuscaPonteiros(LONG count, _POSICAO_REGISTROPS* positions) {
  StandInCall call(component_, 18, "BuscaPonteiros", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(selection_.Positions(count, positions));
}

HRESULT TreasuryServer::BuscaRegistros(LONG count, const _POSICAO_REGISTROPS* positions, _REG_TESOURARIAPS* entries) {
  StandInCall call(component_, 19, "BuscaRegistros", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  // Positions are resolved against the fixture's treasury entries, the same list that
  // BuscaQuantidade indexed.
  return call.Return(selection_.Records(count, positions, session_.fixture().treasury, entries, FillTreasuryRecord));
}

}  // namespace vq::family
