/*
 * Answers questions about a company's chart of accounts from the fixture its session loads.
 * Opening a session chooses the accounting or the managerial chart, and later lookups read that
 * chart until the next successful opening. The slots build their log entry first, so an injected
 * failure returns before the slot does its work. Listing takes two calls: BuscaQuantidade fills
 * listing_ and gives its size, then BuscaIndice copies entries out of it.
 */
#include "family/chart_server.h"

#include <cstring>

#include "family/family_results.h"
#include "family/record_text.h"
#include "foundation/numbers/bcd.h"

namespace vq::family {

void FillAccountRecord(const Chart& chart, const ChartAccount& a, _RegContaPS* r) {
  // The caller's buffer may hold anything, so clearing it first is what leaves the reserved bytes
  // zero.
  std::memset(r, 0, sizeof *r);
  r->iConta = a.number;
  r->iContaPai = a.parent;
  r->iNivel = static_cast<USHORT>(a.Level());
  PutText(r->szClassificacao, a.classification);
  PutPaddedText(r->szCodigoReduzido, sizeof r->szCodigoReduzido, a.short_code);
  PutText(r->szNome, a.name);
  r->cTipo = a.kind;
  PutPaddedText(r->szCodigo, sizeof r->szCodigo, a.code);
  // A side other than 'C' or 'D' gives 'N' in both marks.
  r->cLadoCredito = a.side == 'C' ? 'S' : 'N';
  r->cLadoDebito = a.side == 'D' ? 'S' : 'N';
  r->cNatureza = a.nature ? a.nature : chart.GroupOf(a.Group()).nature;
  r->cSuprimeZero = a.zero_suppress ? 1 : 0;
}

_REGCON_INDEXPS IndexEntryOf(const ChartAccount& a) {
  _REGCON_INDEXPS e{};
  // The mask keeps the number clear of the flag bit: analytic account 12 becomes 0x1000000C, while
  // title 3 stays 3.
  e.iConta = (a.number & kMascaraNumeroConta) | (a.kind == 'T' ? 0 : kContaNaoTitulo);
  // Fourteen bytes hold 28 characters, dots included, so longer classifications that differ only
  // after the 28th get the same bytes.
  CompactaBCD(a.classification.c_str(), e.ClassificacaoCompactada, sizeof e.ClassificacaoCompactada);
  return e;
}

HRESULT ChartServer::Open(const std::string& company, WORD user, LONG session, char chart,
                               StandInCall& call) {
  // The letter is checked before the session is touched, so a bad one leaves an earlier session
  // and its listing as they were.
  if (chart != 'C' && chart != 'G') return E_INVALIDARG;
  HRESULT hr = session_.Open(company, user, session, call);
  if (FAILED(hr)) return hr;
  // Reached only once the session is open. The listing goes because its entries came from the
  // chart chosen before.
  chart_ = chart;
  listing_.clear();
  listed_ = false;
  return S_OK;
}

HRESULT ChartServer::Inicializa(const _SESSAO_PLANOPS& block) {
  std::string company = TextOf(block.szEmpresa);
  StandInCall call(component_, 3, "Inicializa",
                   SessionArguments(company, block.iUsuario, block.lNumeroSecao) + " chart=" + block.cPlano);
  if (call.Faulted()) return call.Result();
  return call.Return(Open(company, block.iUsuario, block.lNumeroSecao, block.cPlano, call));
}

// Writes no log entry of its own. The session test comes first because chart() reads the session's
// fixture; on either failure the record is left untouched.
HRESULT ChartServer::ReadAccount(ULONG account, _RegContaPS* record) const {
  if (!session_.IsOpen()) return kSessaoNaoAberta;
  const ChartAccount* a = chart().Find(account);
  if (!a) return kContaInexistente;
  FillAccountRecord(chart(), *a, record);
  return S_OK;
}

HRESULT ChartServer::LeConta(ULONG account, _RegContaPS* record) {
  StandInCall call(component_, 4, "LeConta", "account=" + std::to_string(account));
  if (call.Faulted()) return call.Result();
  return call.Return(ReadAccount(account, record));
}

// Natures and balance marks come from the session's own chart, but both sets of masks are filled
// whichever chart that is.
HRESULT ChartServer::LeParametros(_PARAMETROS_PLANOPS* record) {
  StandInCall call(component_, 7, "LeParametros");
  if (auto r = Precheck(call, session_)) return *r;
  std::memset(record, 0, sizeof *record);
  const Chart& own = chart();
  const Chart& managerial = session_.fixture().managerial;
  const Chart& accounting = session_.fixture().accounting;
  for (int d = 0; d < 10; ++d) {
    char group = static_cast<char>('0' + d);
    ChartGroup g = own.GroupOf(group);
    record->cNatureza[d] = g.nature;
    record->cSaldo[d] = g.balance ? 'S' : 'N';
    PutText(record->szMascaraContabil[d], accounting.GroupOf(group).mask);
    PutText(record->szMascaraGerencial[d], managerial.GroupOf(group).mask);
  }
  return call.Return(S_OK);
}

// A classification the chart lacks is no error: the call succeeds with account 0, so callers must
// test the number as well as the result.
HRESULT ChartServer::FindAccount(const std::string& classification, ULONG* account, StandInCall& call) {
  if (!session_.IsOpen()) return kSessaoNaoAberta;
  const ChartAccount* a = chart().FindClassification(classification);
  *account = a ? a->number : 0;
  call.Note("found=" + std::to_string(*account));
  return S_OK;
}

HRESULT ChartServer::BuscaContaClassificacao(const std::string& classification, ULONG* account) {
  StandInCall call(component_, 11, "BuscaContaClassificacao", "classification=" + classification);
  if (call.Faulted()) return call.Result();
  return call.Return(FindAccount(classification, account, call));
}

HRESULT ChartServer::BuscaConta(const std::string& text, ULONG* account) {
  StandInCall call(component_, 21, "BuscaConta", "text=" + text);
  if (call.Faulted()) return call.Result();
  return call.Return(FindAccount(text, account, call));
}

HRESULT ChartServer::BuscaLimite(LONG* bound) {
  StandInCall call(component_, 13, "BuscaLimite");
  if (auto r = Precheck(call, session_)) return *r;
  *bound = static_cast<LONG>(chart().HighestNumber() + 1);
  return call.Return(S_OK);
}

HRESULT ChartServer::BuscaQuantidade(const std::string& group, ULONG account, LONG* count) {
  StandInCall call(component_, 14, "BuscaQuantidade", "group=" + group + " account=" + std::to_string(account));
  if (auto r = Precheck(call, session_)) return *r;
  const Chart& c = chart();
  // The old listing is dropped before the arguments are judged, so a refused call leaves none of
  // its entries behind.
  listing_.clear();
  if (group == "X") {
    for (const ChartAccount& a : c.accounts) listing_.push_back(IndexEntryOf(a));
  } else if (group == "G") {
    const ChartAccount* a = c.Find(account);
    if (!a) return call.Return(kContaInexistente);
    if (a->kind == 'T')
      for (const ChartAccount* s : c.Subtree(account)) listing_.push_back(IndexEntryOf(*s));
  } else {
    return call.Return(E_INVALIDARG);
  }
  // Set for an empty listing too, so that BuscaIndice accepts the count of 0 an analytic account
  // gives.
  listed_ = true;
  *count = static_cast<LONG>(listing_.size());
  call.Note("count=" + std::to_string(*count));
  return call.Return(S_OK);
}

HRESULT ChartServer::BuscaIndice(LONG count, _REGCON_INDEXPS* entries) {
  StandInCall call(component_, 15, "BuscaIndice", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  if (!listed_ || count < 0) return call.Return(E_UNEXPECTED);
  // Copying starts at the first entry on each call and leaves listing_ intact, so a call can be
  // repeated. With 3 entries listed and a count of 4, the fourth is zeroed.
  for (LONG i = 0; i < count; ++i)
    entries[i] = static_cast<std::size_t>(i) < listing_.size() ? listing_[static_cast<std::size_t>(i)] : _REGCON_INDEXPS{};
  return call.Return(S_OK);
}

// Unlike the lookups it needs no open session; both numbers only reach the log.
HRESULT ChartServer::Prepara(LONG first, LONG second) {
  StandInCall call(component_, 27, "Prepara", std::to_string(first) + "," + std::to_string(second));
  if (call.Faulted()) return call.Result();
  return call.Return(S_OK);
}

}  // namespace vq::family
