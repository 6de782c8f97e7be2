/*
 * Answers the CFRT interface's calls from the company's CfrtRegistry. Inicializa must succeed
 * first, since it opens the session and binds registry_; the other methods describe themselves in
 * a StandInCall, let Precheck end the call early, and only then touch data. Reads hand out copies,
 * while the Grava methods go through Write, which saves the file. Name and code searches take two
 * calls: the first builds a list in this object and returns its size, the second copies entries
 * from it.
 */
#include "family/cfrt_server.h"

#include <algorithm>
#include <cstring>


#include "foundation/system/campo_texto.h"

namespace vq::family {
namespace {

std::string Code(ULONG code) { return "code=" + std::to_string(code); }

// Tests one bit, so a registration with several kinds matches each of them. An unknown letter
// matches nothing.
bool KindMatches(const CfrtRegistration& r, char kind) {
  const BYTE bits = r.main.cTipos;
  switch (kind) {
    case 'C': return bits & 1;
    case 'F': return bits & 2;
    case 'R': return bits & 4;
    case 'T': return bits & 8;
    case 'D': return bits & 16;
    default: return false;
  }
}

}  // namespace

HRESULT CfrtServer::Inicializa(const std::string& company, WORD user, LONG session) {
  const HRESULT hr = OpenSessionSlot(session_, component_, 9, "Inicializa", company, user, session);
  // Bound only when the session opened, so the methods must pass Precheck before they use
  // registry_.
  if (hr == S_OK) registry_ = CfrtRegistry::Of(session_.fixture());
  return hr;
}

// Exactly one of the two results is set: a registration with early empty, or no registration with
// early holding the code to return. Callers may therefore dereference early whenever the result is
// empty. An unknown code gives S_FALSE.
std::optional<CfrtRegistration> CfrtServer::Read(StandInCall& call, ULONG code, std::optional<HRESULT>& early) {
  early = Precheck(call, session_);
  if (early) return std::nullopt;
  auto r = registry_->Find(code);
  if (!r) {
    call.Note("no such registration");
    early = call.Return(S_FALSE);
  }
  return r;
}

HRESULT CfrtServer::LeCadastro(ULONG code, ULONG sections, _REG_CFRTPS* record, std::string* text1,
                               std::string* text2) {
  // sections only appears in the call's description; the main record and both texts are returned
  // whatever it holds.
  StandInCall call(component_, 10, "LeCadastro", Code(code) + " sections=" + std::to_string(sections));
  std::optional<HRESULT> early;
  auto r = Read(call, code, early);
  if (!r) return *early;
  *record = r->main;
  *text1 = r->text1;
  *text2 = r->text2;
  return call.Return(S_OK);
}

// Defines a complete read method for one section, with its name also used as the call's text. The
// output is written only when the registration exists. A section that was never filled comes back
// zeroed with S_OK, so the result code tells nothing about its presence.
#define VQ_CFRT_READ(SLOT, NAME, TYPE, FIELD)                  \
  HRESULT CfrtServer::NAME(ULONG code, TYPE* section) {        \
    StandInCall call(component_, SLOT, #NAME, Code(code));     \
    std::optional<HRESULT> early;                              \
    auto r = Read(call, code, early);                          \
    if (!r) return *early;                                     \
    *section = r->FIELD;                                       \
    return call.Return(S_OK);                                  \
  }

VQ_CFRT_READ(11, LeJuridica, _CFRT_JURIDICAPS, legal)
VQ_CFRT_READ(12, LePessoal, _CFRT_PESSOALPS, personal)
VQ_CFRT_READ(13, LePessoal2, _CFRT_PESSOAL2PS, personal2)
VQ_CFRT_READ(14, LeEndereco, _CFRT_ENDERECOPS, address)
VQ_CFRT_READ(23, LeFinanceiro, _CFRT_FINANCEIROPS, financial)
VQ_CFRT_READ(32, LePercentuais, _CFRT_PERCENTUAISPS, percentages)
VQ_CFRT_READ(40, LeInfoExtras, _Reg_InfoExtras_PS, extra)
VQ_CFRT_READ(60, LeContato, _REG_ZB_CFRT_CONTATOPS, contact)
#undef VQ_CFRT_READ

HRESULT CfrtServer::LeInfoExtrasSecao(ULONG code, _CFRT_INFOEXTRASPS* section) {
  StandInCall call(component_, 15, "LeInfoExtrasSecao", Code(code));
  std::optional<HRESULT> early;
  auto r = Read(call, code, early);
  if (!r) return *early;
  // Wraps the same record that LeInfoExtras returns, with a version number of 1 in front.
  section->iVersao = 1;
  section->info = r->extra;
  return call.Return(S_OK);
}

HRESULT CfrtServer::LeBanco(USHORT bank, _CFRT_BANCOPS* section) {
  StandInCall call(component_, 29, "LeBanco", "bank=" + std::to_string(bank));
  if (auto r = Precheck(call, session_)) return *r;
  // Searches by bank number, not by registration code, so the first match in code order wins.
  // Without a match the output stays untouched.
  for (const CfrtRegistration& r : registry_->All()) {
    if (r.bank.iBanco == bank) {
      *section = r.bank;
      return call.Return(S_OK);
    }
  }
  return call.Return(S_FALSE);
}

HRESULT CfrtServer::ReservaCodigo(ULONG* code) {
  // The description is built before the value is overwritten, so it shows the code asked for and
  // the note below shows the one given.
  StandInCall call(component_, 33, "ReservaCodigo", Code(*code));
  if (auto r = Precheck(call, session_)) return *r;
  *code = registry_->ReserveCode(*code);
  call.Note("got=" + std::to_string(*code));
  return call.Return(S_OK);
}

// Shared path of the Grava methods. Update creates the registration when the code is new, so
// sections may be written before the main record. The change runs while the registry's mutex is
// held and must not call the registry again, or it would deadlock.
template <class Change>
HRESULT CfrtServer::Write(int slot, const char* method, ULONG code, Change change) {
  StandInCall call(component_, slot, method, Code(code));
  if (auto r = Precheck(call, session_)) return *r;
  registry_->Update(code, change);
  return call.Return(S_OK);
}

HRESULT CfrtServer::GravaCadastro(const _REG_CFRTPS& record, const std::string& text1, const std::string& text2) {
  // The code comes from the record itself. Only the main record and the two texts are replaced;
  // the other sections stay as they are.
  return Write(3, "GravaCadastro", record.iCodigo, [&](CfrtRegistration& r) {
    r.main = record;
    r.text1 = text1;
    r.text2 = text2;
  });
}

HRESULT CfrtServer::GravaPessoal(ULONG code, const _CFRT_PESSOALPS& s) {
  return Write(21, "GravaPessoal", code, [&](CfrtRegistration& r) { r.personal = s; });
}
HRESULT CfrtServer::GravaPessoal2(ULONG code, const _CFRT_PESSOAL2PS& s) {
  return Write(4, "GravaPessoal2", code, [&](CfrtRegistration& r) { r.personal2 = s; });
}
HRESULT CfrtServer::GravaJuridica(ULONG code, const _CFRT_JURIDICAPS& s) {
  return Write(5, "GravaJuridica", code, [&](CfrtRegistration& r) { r.legal = s; });
}
HRESULT CfrtServer::GravaEndereco(ULONG code, const _CFRT_ENDERECOPS& s) {
  return Write(6, "GravaEndereco", code, [&](CfrtRegistration& r) { r.address = s; });
}
HRESULT CfrtServer::GravaBanco(ULONG code, const _CFRT_BANCOPS& s) {
  return Write(30, "GravaBanco", code, [&](CfrtRegistration& r) { r.bank = s; });
}
HRESULT CfrtServer::GravaFinanceiro(ULONG code, const _CFRT_FINANCEIROPS& s) {
  return Write(8, "GravaFinanceiro", code, [&](CfrtRegistration& r) { r.financial = s; });
}
HRESULT CfrtServer::GravaPercentuais(ULONG code, const _CFRT_PERCENTUAISPS& s) {
  return Write(7, "GravaPercentuais", code, [&](CfrtRegistration& r) {
    r.percentages = s;
    // WriteRegistration leaves the percentages out while this field is 0, so it is set here; a
    // value already present is kept.
    if (r.financial.iPercentuais == 0) r.financial.iPercentuais = code;
  });
}

HRESULT CfrtServer::BuscaQuantidadeNomes(const std::string& letter, LONG* count) {
  StandInCall call(component_, 16, "BuscaQuantidadeNomes", "letter=" + letter);
  if (auto r = Precheck(call, session_)) return *r;
  // Cleared only after Precheck, so a refused call keeps the previous list. An empty letter gives
  // a count of 0, and only the first character of a longer text is used.
  names_.clear();
  if (!letter.empty()) {
    for (const CfrtRegistration& r : registry_->NamedWith(letter[0])) {
      _CFRT_NOMEPS n{};
      std::memcpy(n.szNome, r.main.szNome, sizeof n.szNome);
      // cTipos 194 gives 'F' and 'I': a natural person, inactive.
      n.cCodigo[0] = (r.main.cTipos & 128) ? 'F' : 'J';
      n.cCodigo[1] = (r.main.cTipos & 64) ? 'I' : 'A';
      names_.push_back(n);
    }
  }
  *count = static_cast<LONG>(names_.size());
  return call.Return(S_OK);
}

HRESULT CfrtServer::BuscaNomes(LONG count, _CFRT_NOMEPS* names) {
  StandInCall call(component_, 17, "BuscaNomes", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  // Starts at the first name each time and consumes nothing. Entries past the end of the list are
  // left as the caller passed them.
  for (LONG i = 0; i < count && static_cast<std::size_t>(i) < names_.size(); ++i) names[i] = names_[static_cast<std::size_t>(i)];
  return call.Return(S_OK);
}

HRESULT CfrtServer::LeVarios(LONG count, const ULONG* codes, _CFRT_BRUTOPS* records) {
  StandInCall call(component_, 18, "LeVarios", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  for (LONG i = 0; i < count; ++i) {
    // records[i] always belongs to codes[i]. A zero or unknown code leaves its record untouched
    // instead of moving later ones up.
    if (codes[i] == 0) continue;
    auto r = registry_->Find(codes[i]);
    if (!r) continue;
    records[i].principal = r->main;
    if (auto account = registry_->Account(r->main.iConta)) {
      records[i].conta.iConta = account->number;
      // Copies at most one byte less than the field and writes no terminator, so the caller has to
      // pass zeroed records.
      std::memcpy(records[i].conta.szNome, account->name.data(), std::min(account->name.size(), sizeof records[i].conta.szNome - 1));
    }
    std::memcpy(records[i].szTexto1, r->text1.data(), std::min(r->text1.size(), sizeof records[i].szTexto1 - 1));
    std::memcpy(records[i].szTexto2, r->text2.data(), std::min(r->text2.size(), sizeof records[i].szTexto2 - 1));
  }
  return call.Return(S_OK);
}

HRESULT CfrtServer::IniciaSelecao(const std::string& kind, const std::string& second, LONG* total) {
  StandInCall call(component_, 19, "IniciaSelecao", "kind=" + kind + " second=" + second);
  if (auto r = Precheck(call, session_)) return *r;
  selection_.clear();
  next_code_ = 0;
  for (const CfrtRegistration& r : registry_->All()) {
    // An empty kind selects nothing. A second text that is empty or begins with a digit does not
    // filter by name.
    if (kind.empty() || !KindMatches(r, kind[0])) continue;
    // "X" selects every registration of the kind; a letter those whose name begins with it.
    if (!second.empty() && second != "X" && !(second[0] >= '0' && second[0] <= '9') && r.main.szNome[0] != second[0])
      continue;
    selection_.push_back(r.main.iCodigo);
  }
  *total = static_cast<LONG>(selection_.size());
  return call.Return(S_OK);
}

HRESULT CfrtServer::BuscaCodigos(LONG count, ULONG* codes) {
  StandInCall call(component_, 20, "BuscaCodigos", "count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  // next_code_ carries on from call to call: with 3, 5 and 8 selected and a count of 2, the first
  // call gives 3 and 5, the second only 8. IniciaSelecao sets it back to 0.
  for (LONG i = 0; i < count && next_code_ < selection_.size(); ++i) codes[i] = selection_[next_code_++];
  return call.Return(S_OK);
}

// Keeps no position, because LeLista is told where to start on each call.
HRESULT CfrtServer::IniciaLista() {
  StandInCall call(component_, 75, "IniciaLista");
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

HRESULT CfrtServer::LeLista(LONG first, LONG count, LONG* last, _CFRT_LINHAPS* rows) {
  StandInCall call(component_, 77, "LeLista", "first=" + std::to_string(first) + " count=" + std::to_string(count));
  if (auto r = Precheck(call, session_)) return *r;
  const std::vector<CfrtRegistration> all = registry_->All();
  *last = first - 1;
  // Positions count from 0 in code order. With 5 registrations, first 3 and count 10 fill two rows
  // and set last to 4. When no row fits, or first is negative, last stays at first - 1.
  for (LONG i = 0; i < count && first + i >= 0 && static_cast<std::size_t>(first + i) < all.size(); ++i) {
    const CfrtRegistration& r = all[static_cast<std::size_t>(first + i)];
    rows[i].iCodigo = r.main.iCodigo;
    std::memcpy(rows[i].szNome, r.main.szNomeCompleto, sizeof rows[i].szNome);
    std::memcpy(rows[i].szNomeReduzido, r.main.szNomeReduzido, sizeof rows[i].szNomeReduzido);
    const BYTE k = r.main.cTipos;
    // A row shows one letter, so the first set bit in the order C, F, R, T, D decides.
    rows[i].cTipo = k & 1 ? 'C' : k & 2 ? 'F' : k & 4 ? 'R' : k & 8 ? 'T' : k & 16 ? 'D' : ' ';
    *last = first + i;
  }
  return call.Return(S_OK);
}

HRESULT CfrtServer::TerminaLista() {
  StandInCall call(component_, 76, "TerminaLista");
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

HRESULT CfrtServer::LeRegistro192(USHORT key, _CFRT_REGISTRO192PS* record) {
  StandInCall call(component_, 25, "LeRegistro192", "key=" + std::to_string(key));
  if (auto r = Precheck(call, session_)) return *r;
  record->iChave = key;
  return call.Return(S_OK);
}

// The cast keeps the low 16 bits, so 65541 would give key 5. The second number only appears in the
// call's description.
HRESULT CfrtServer::BuscaRegistro192(LONG first, LONG second, _CFRT_REGISTRO192PS* record) {
  StandInCall call(component_, 26, "BuscaRegistro192", std::to_string(first) + "," + std::to_string(second));
  if (auto r = Precheck(call, session_)) return *r;
  // The record found by the first number carries that number as its key.
  record->iChave = static_cast<USHORT>(first);
  return call.Return(S_OK);
}

HRESULT CfrtServer::BuscaNumero(USHORT* number) {
  StandInCall call(component_, 27, "BuscaNumero");
  if (auto r = Precheck(call, session_)) return *r;
  *number = static_cast<USHORT>(registry_->All().size());
  return call.Return(S_OK);
}

// Checks the session and records the slot with its arguments; the registry is not touched.
HRESULT CfrtServer::Operacao(int slot, const std::string& arguments) {
  StandInCall call(component_, slot, "Operacao" + std::to_string(slot), arguments);
  if (auto r = Precheck(call, session_)) return *r;
  return call.Return(S_OK);
}

}  // namespace vq::family
