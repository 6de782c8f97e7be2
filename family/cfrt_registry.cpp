/*
 * Converts the JSON fixture of a company folder to fixed-layout records and back, and serves them
 * from memory. ReadCfrtFixture builds plain structs, the CfrtRegistry constructor sorts them into
 * maps by account number and by code, and SaveLocked sends the maps back through WriteCfrtFixture.
 * ReadRegistration and WriteRegistration have to be changed together, since a field handled by
 * only one of them does not survive a save and reload. The map of registries has its own lock, and
 * each registry guards its contents with mutex_; lookups return copies, so callers keep no
 * reference into guarded data.
 */
#include "family/cfrt_registry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "family/fixture_values.h"
#include "family/json_fields.h"
#include "foundation/numbers/bcd.h"
#include "platform/text_encoding.h"

#include "foundation/system/campo_texto.h"

namespace vq::family {
namespace {

using nlohmann::json;
using vq::platform::Utf8FromCp1252;

// Each byte gives two digits, so 10 bytes need 20 characters and a terminator, 21 in all. The cut
// at the first NUL keeps unused zero characters out of the JSON.
std::string Unpacked(const BYTE* bytes, int n) {
  std::string text(static_cast<std::size_t>(2 * n + 1), '\0');
  DescompactaBCD(text.data(), bytes, n);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Each kind has its own bit, so kinds can be combined: C and F give 1 | 2 = 3. An unknown letter
// gives 0, which adds nothing when ORed in.
BYTE KindBit(char kind) {
  switch (kind) {
    case 'C': return 1;
    case 'F': return 2;
    case 'R': return 4;
    case 'T': return 8;
    case 'D': return 16;
    default: return 0;
  }
}

std::string KindLetters(BYTE kinds) {
  std::string letters;
  for (char c : std::string("CFRTD"))
    if (kinds & KindBit(c)) letters += c;
  return letters;
}

// The three flag characters, up to the first one not set.
std::string Marks(const _REG_CFRTPS& m) {
  std::string marks;
  for (char c : {m.cMarca1, m.cMarca2, m.cMarca3}) {
    if (c == 0) break;
    marks += c;
  }
  return marks;
}

// Day 0 means no date and is written as an empty string, which DateOf turns back into 0.
std::string DateText(WORD day) { return day ? FormatDate(day) : ""; }
WORD DateOf(const JsonFields& f, const char* key) {
  return f.Has(key) && !f.Text(key, 10, false).empty() ? f.Date(key) : WORD{0};
}

// Starts from zeroed records, so a section missing from the JSON stays zero. For personal2, bank,
// percentages, extra and contact a field also records that the section was present, and
// WriteRegistration tests that field to decide what to write.
CfrtRegistration ReadRegistration(const JsonFields& f) {
  CfrtRegistration r;
  _REG_CFRTPS& m = r.main;
  // Codes start at 1, which leaves 0 free as the request for a new code in ReserveCode.
  m.iCodigo = static_cast<ULONG>(f.Integer("code", 1, 0xFFFFFFFF));
  m.iConta = static_cast<ULONG>(f.Integer("account", 0, 0xFFFFFF, false));
  // cTipos holds the kind in its low five bits, 64 for inactive and 128 for a natural person. An
  // inactive supplier who is a person gets 2 + 64 + 128 = 194. The letter F means different things
  // under "kind" and "person".
  m.cTipos = KindBit(f.Letter("kind", "CFRTD", 'C'));
  if (!f.Flag("active", true)) m.cTipos |= 64;
  if (f.Letter("person", "FJ", 'J') == 'F') m.cTipos |= 128;
  PoeNoCampo(m.szNomeCompleto, f.Text("full_name", 52, false));
  PoeNoCampo(m.szNome, f.Text("name", 32));
  PoeNoCampo(m.szNomeReduzido, f.Text("short_name", 12, false));
  CompactaBCD(f.Text("document", 20, false).c_str(), m.cDocumento, 10);
  m.cFlags = static_cast<BYTE>(f.Integer("flags", 0, 255, false));
  m.cSituacao = static_cast<BYTE>(f.Integer("status", 0, 255, false, 1));
  const std::string marks = f.Text("marks", 3, false);
  m.cMarca1 = marks.size() > 0 ? marks[0] : 0;
  m.cMarca2 = marks.size() > 1 ? marks[1] : 0;
  m.cMarca3 = marks.size() > 2 ? marks[2] : 0;
  const json& packed = f.Array("packed_texts");
  if (packed.size() > 0 && packed[0].is_string()) CompactaBCD(packed[0].get<std::string>().c_str(), m.cTexto1, 10);
  if (packed.size() > 1 && packed[1].is_string()) CompactaBCD(packed[1].get<std::string>().c_str(), m.cTexto2, 10);
  const json& texts = f.Array("texts");
  // These strings come straight from the JSON array, still in UTF-8, so they are converted here to
  // the CP1252 of the records.
  if (texts.size() > 0 && texts[0].is_string()) r.text1 = vq::platform::Cp1252FromUtf8(texts[0].get<std::string>());
  if (texts.size() > 1 && texts[1].is_string()) r.text2 = vq::platform::Cp1252FromUtf8(texts[1].get<std::string>());
  // Every registration starts with 8 and 16, plus 1 for a natural person or 4 otherwise: 25 or 28.
  // Later steps add 2 for personal2, 32 for bank and 64 for extra. The 128 bit of cTipos must be
  // set before this line.
  m.iSecoes = 8 | 16 | ((m.cTipos & 128) ? 1 : 4);

  if (f.Has("personal")) {
    JsonFields p = f.Child(f.Object("personal"), "personal");
    r.personal.cEstadoCivil = p.Letter("marital_status", "CSDVXZ", 0);
    r.personal.iNascimento = DateOf(p, "birth");
    PoeNoCampo(r.personal.szRG, p.Text("rg", 20, false));
  }
  if (f.Has("personal2")) {
    JsonFields p = f.Child(f.Object("personal2"), "personal2");
    // This mark sits in the personal record, and WriteRegistration looks at it, not at the iSecoes
    // bit, before writing personal2.
    r.personal.cSegundaSecao = 'S';
    m.iSecoes |= 2;
    PoeNoCampo(r.personal2.szDocumento, p.Text("document", 20, false));
    r.personal2.iEmissao = DateOf(p, "issued");
    r.personal2.iValidade = DateOf(p, "valid_until");
  }
  if (f.Has("legal")) {
    JsonFields l = f.Child(f.Object("legal"), "legal");
    PoeNoCampo(r.legal.szInscricao, l.Text("state_registration", 20, false));
    r.legal.iFundacao = DateOf(l, "founded");
  }
  JsonFields a = f.Child(f.Object("address"), "address");
  r.address.iNumero = static_cast<ULONG>(a.Integer("number", 0, 0xFFFFFFFF, false));
  r.address.iComplemento = static_cast<USHORT>(a.Integer("complement", 0, 0xFFFF, false));
  PoeNoCampo(r.address.szEndereco, a.Text("street", 42, false));
  PoeNoCampo(r.address.szBairro, a.Text("district", 20, false));
  r.address.iCEP = static_cast<ULONG>(a.Integer("cep", 0, 99999999, false));
  PoeNoCampo(r.address.szCidade, a.Text("city", 10, false));
  PoeNoCampo(r.address.szPais, a.Text("country", 6, false));
  PoeNoCampo(r.address.szUF, a.Text("state", 2, false));
  r.address.cAtivo = (m.cTipos & 64) ? 'I' : 'A';
  r.address.cModo = a.Letter("mode", "SN", 'S');
  if (f.Has("financial")) {
    JsonFields fi = f.Child(f.Object("financial"), "financial");
    r.financial.iLimite = static_cast<ULONG>(fi.Integer("limit", 0, 0xFFFFFFFF, false));
    r.financial.iPrazo = static_cast<USHORT>(fi.Integer("term", 0, 0xFFFF, false));
    // The amount is an integer scaled by 10000, so "2.5" becomes 25000. Its eight bytes are copied
    // unchanged into vPercentual, and WriteRegistration takes them out the same way.
    const std::int64_t p = fi.Has("percentage") ? fi.Amount("percentage") : 0;
    std::memcpy(&r.financial.vPercentual, &p, sizeof p);
    const std::string code = fi.Text("code", 1, false);
    r.financial.cCodigo = code.empty() ? 0 : code[0];
    // Copied without a terminator: a full "ABCD" takes all four characters, so readers must limit
    // the length themselves.
    const std::string code4 = fi.Text("code4", 4, false);
    std::memcpy(r.financial.szCodigo, code4.data(), code4.size());
  }
  if (f.Has("bank")) {
    JsonFields b = f.Child(f.Object("bank"), "bank");
    r.bank.iBanco = static_cast<USHORT>(b.Integer("bank", 1, 0xFFFF));
    PoeNoCampo(r.bank.szAgencia, b.Text("agency", 8, false));
    PoeNoCampo(r.bank.szConta, b.Text("account", 16, false));
    PoeNoCampo(r.bank.szTitular, b.Text("holder", 16, false));
    // A nonzero bank number in the financial record tells WriteRegistration that there is a bank
    // section; the minimum of 1 above guarantees it.
    r.financial.iBanco = r.bank.iBanco;
    m.iSecoes |= 32;
  }
  const json& percentages = f.Array("percentages");
  if (!percentages.empty()) {
    // The record is filled as five consecutive 16-bit values, so element i lands at byte 2 * i and
    // the fifth at byte 8. Elements past the fifth are ignored, and those that are not integers
    // become 0.
    for (std::size_t i = 0; i < 5 && i < percentages.size(); ++i) {
      const USHORT v = percentages[i].is_number_integer() ? percentages[i].get<USHORT>() : USHORT{0};
      std::memcpy(reinterpret_cast<BYTE*>(&r.percentages) + 2 * i, &v, sizeof v);
    }
    r.financial.iPercentuais = m.iCodigo;
  }
  if (f.Has("extra")) {
    r.extra.iCodigo = m.iCodigo;
    PoeNoCampo(r.extra.szObservacao, f.Text("extra", 248, false));
    m.iSecoes |= 64;
  }
  if (f.Has("contact")) {
    JsonFields c = f.Child(f.Object("contact"), "contact");
    r.contact.iCodigo = m.iCodigo;
    PoeNoCampo(r.contact.szNome, c.Text("name", 60, false));
    PoeNoCampo(r.contact.szTelefone, c.Text("phone", 20, false));
    PoeNoCampo(r.contact.szEmail, c.Text("email", 60, false));
  }
  return r;
}

json WriteRegistration(const CfrtRegistration& r) {
  const _REG_CFRTPS& m = r.main;
  // The file takes one kind letter, so the first set bit in the order C, F, R, T, D is written,
  // and C when none is set.
  const std::string kinds = KindLetters(m.cTipos & 31);
  json j{{"code", m.iCodigo},
         {"account", m.iConta},
         {"kind", kinds.empty() ? "C" : kinds.substr(0, 1)},
         {"active", (m.cTipos & 64) == 0},
         {"person", (m.cTipos & 128) ? "F" : "J"},
         {"full_name", Utf8FromCp1252(TextoDoCampo(m.szNomeCompleto))},
         {"name", Utf8FromCp1252(TextoDoCampo(m.szNome))},
         {"short_name", Utf8FromCp1252(TextoDoCampo(m.szNomeReduzido))},
         {"document", Unpacked(m.cDocumento, 10)},
         {"flags", m.cFlags},
         {"status", m.cSituacao},
         {"marks", Utf8FromCp1252(Marks(m))},
         {"packed_texts", {Unpacked(m.cTexto1, 10), Unpacked(m.cTexto2, 10)}},
         {"texts", {Utf8FromCp1252(r.text1), Utf8FromCp1252(r.text2)}}};
  if (m.cTipos & 128) {
    const char ms[2] = {r.personal.cEstadoCivil, 0};
    j["personal"] = {{"marital_status", std::string(ms)},
                     {"birth", DateText(r.personal.iNascimento)},
                     {"rg", Utf8FromCp1252(TextoDoCampo(r.personal.szRG))}};
    if (r.personal.cSegundaSecao == 'S')
      j["personal2"] = {{"document", TextoDoCampo(r.personal2.szDocumento)},
                        {"issued", DateText(r.personal2.iEmissao)},
                        {"valid_until", DateText(r.personal2.iValidade)}};
  } else {
    j["legal"] = {{"state_registration", TextoDoCampo(r.legal.szInscricao)}, {"founded", DateText(r.legal.iFundacao)}};
  }
  j["address"] = {{"number", r.address.iNumero},
                  {"complement", r.address.iComplemento},
                  {"street", Utf8FromCp1252(TextoDoCampo(r.address.szEndereco))},
                  {"district", Utf8FromCp1252(TextoDoCampo(r.address.szBairro))},
                  {"cep", r.address.iCEP},
                  {"city", Utf8FromCp1252(TextoDoCampo(r.address.szCidade))},
                  {"country", Utf8FromCp1252(TextoDoCampo(r.address.szPais))},
                  {"state", Utf8FromCp1252(TextoDoCampo(r.address.szUF))},
                  {"mode", std::string(1, r.address.cModo == 'N' ? 'N' : 'S')}};
  std::int64_t percentage = 0;
  std::memcpy(&percentage, &r.financial.vPercentual, sizeof percentage);
  const char code[2] = {r.financial.cCodigo, 0};
  // code4 is read with strnlen because four characters leave no terminator to stop at.
  j["financial"] = {{"limit", r.financial.iLimite},
                    {"term", r.financial.iPrazo},
                    {"percentage", FormatAmount(percentage)},
                    {"code", std::string(code)},
                    {"code4", std::string(r.financial.szCodigo, strnlen(r.financial.szCodigo, 4))}};
  if (r.financial.iBanco != 0)
    j["bank"] = {{"bank", r.bank.iBanco},
                 {"agency", TextoDoCampo(r.bank.szAgencia)},
                 {"account", TextoDoCampo(r.bank.szConta)},
                 {"holder", Utf8FromCp1252(TextoDoCampo(r.bank.szTitular))}};
  if (r.financial.iPercentuais != 0) {
    json p = json::array();
    for (int i = 0; i < 5; ++i) {
      USHORT v;
      std::memcpy(&v, reinterpret_cast<const BYTE*>(&r.percentages) + 2 * i, sizeof v);
      p.push_back(v);
    }
    j["percentages"] = p;
  }
  if (m.iSecoes & 64) j["extra"] = Utf8FromCp1252(TextoDoCampo(r.extra.szObservacao));
  if (r.contact.iCodigo != 0)
    j["contact"] = {{"name", Utf8FromCp1252(TextoDoCampo(r.contact.szNome))},
                    {"phone", TextoDoCampo(r.contact.szTelefone)},
                    {"email", TextoDoCampo(r.contact.szEmail)}};
  return j;
}

// Guards the map returned by Registries(), not the contents of the registries in it.
std::mutex g_registries_mutex;
std::map<std::string, std::shared_ptr<CfrtRegistry>>& Registries() {
  static std::map<std::string, std::shared_ptr<CfrtRegistry>> registries;
  return registries;
}

}  // namespace

CfrtFixture ReadCfrtFixture(const std::string& folder) {
  CfrtFixture fixture;
  auto file = ReadJsonFile(folder, kCfrtFile, false);
  if (!file) return fixture;
  JsonFields top(kCfrtFile, *file, "");
  fixture.settings.short_name_required = top.Flag("short_name_required", false);
  fixture.settings.imported_customer_name = top.Text("imported_customer_name", 32, false);
  fixture.settings.imported_supplier_name = top.Text("imported_supplier_name", 32, false);
  const json& accounts = top.Array("accounts");
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    JsonFields a = top.Child(accounts[i], "accounts[" + std::to_string(i) + "]");
    CfrtAccount account;
    account.number = static_cast<ULONG>(a.Integer("number", 1, 0xFFFFFF));
    account.name = a.Text("name", 50);
    account.short_name = a.Text("short_name", 12, false);
    // The letters are ORed together, so "CF" gives 3. A letter outside CFRTD adds 0 and is passed
    // over, whereas a registration's "kind" is checked against the list.
    for (char c : a.Text("kinds", 5, false)) account.kinds |= KindBit(c);
    fixture.accounts.push_back(account);
  }
  const json& registrations = top.Array("registrations");
  for (std::size_t i = 0; i < registrations.size(); ++i)
    fixture.registrations.push_back(
        ReadRegistration(top.Child(registrations[i], "registrations[" + std::to_string(i) + "]")));
  return fixture;
}

void WriteCfrtFixture(const std::string& folder, const CfrtFixture& fixture) {
  json accounts = json::array();
  for (const CfrtAccount& a : fixture.accounts)
    accounts.push_back({{"number", a.number},
                        {"name", Utf8FromCp1252(a.name)},
                        {"short_name", Utf8FromCp1252(a.short_name)},
                        {"kinds", KindLetters(a.kinds)}});
  json registrations = json::array();
  for (const CfrtRegistration& r : fixture.registrations) registrations.push_back(WriteRegistration(r));
  json top{{"short_name_required", fixture.settings.short_name_required},
           {"imported_customer_name", Utf8FromCp1252(fixture.settings.imported_customer_name)},
           {"imported_supplier_name", Utf8FromCp1252(fixture.settings.imported_supplier_name)},
           {"accounts", accounts},
           {"registrations", registrations}};
  // Written aside and moved into place, so that a reader never sees half a file.
  const std::filesystem::path path = std::filesystem::path(folder) / kCfrtFile;
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    // The inner block destroys the stream before the rename, so the text is flushed and the file
    // closed by then; Windows can refuse to move a file that is still open.
    std::ofstream out(temporary, std::ios::trunc);
    out << top.dump(2) << "\n";
  }
  std::filesystem::rename(temporary, path);
}

std::shared_ptr<CfrtRegistry> CfrtRegistry::Of(const CompanyFixture& company) {
  // The lock is held while the file is read, so threads asking for the same folder share one
  // registry. If the constructor throws, the entry stays null and the next call tries again.
  std::lock_guard<std::mutex> lock(g_registries_mutex);
  auto& registry = Registries()[company.folder];
  if (!registry) registry = std::make_shared<CfrtRegistry>(company.folder);
  return registry;
}

// Objects that still hold a shared_ptr keep their old registry; the next call of Of reads the file
// into a new one.
void CfrtRegistry::Forget() {
  std::lock_guard<std::mutex> lock(g_registries_mutex);
  Registries().clear();
}

// Accounts go in first, because the registration loop has to know which of them the file already
// lists. When a number or a code occurs twice, the later entry wins.
CfrtRegistry::CfrtRegistry(std::string folder) : folder_(std::move(folder)) {
  CfrtFixture fixture = ReadCfrtFixture(folder_);
  settings_ = fixture.settings;
  for (const CfrtAccount& a : fixture.accounts) accounts_[a.number] = a;
  for (CfrtRegistration& r : fixture.registrations) {
    const ULONG code = r.main.iCodigo;
    // A registration may name an account that the file does not list. One is then made from its
    // names and kind bits, so that Account finds it; cTipos 194 gives kinds 194 & 31 = 2. Account
    // 0 means none.
    if (r.main.iConta != 0 && !accounts_.count(r.main.iConta))
      accounts_[r.main.iConta] = CfrtAccount{r.main.iConta, TextoDoCampo(r.main.szNome), TextoDoCampo(r.main.szNomeReduzido),
                                             static_cast<BYTE>(r.main.cTipos & 31)};
    registrations_[code] = std::move(r);
  }
}

CfrtSettings CfrtRegistry::Settings() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

std::optional<CfrtAccount> CfrtRegistry::Account(ULONG number) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = accounts_.find(number);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

// The two passes let a short name on any account win over a full name. Matches are exact, the
// lowest number wins, and blank short names never match in the first pass.
std::optional<CfrtAccount> CfrtRegistry::AccountNamed(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [number, a] : accounts_)
    if (!a.short_name.empty() && a.short_name == name) return a;
  for (const auto& [number, a] : accounts_)
    if (a.name == name) return a;
  return std::nullopt;
}

// Numbers start at 900001 and then follow the highest in use: with 900007 and 900050 present the
// result is 900051. The blank account is stored under the same lock, so a second caller gets
// another number.
ULONG CfrtRegistry::ReserveAccount() {
  std::lock_guard<std::mutex> lock(mutex_);
  ULONG next = 900001;
  if (!accounts_.empty()) next = std::max(next, accounts_.rbegin()->first + 1);
  accounts_[next] = CfrtAccount{next, "", "", 0};
  SaveLocked();
  return next;
}

void CfrtRegistry::WriteAccount(const CfrtAccount& account) {
  std::lock_guard<std::mutex> lock(mutex_);
  accounts_[account.number] = account;
  SaveLocked();
}

std::optional<CfrtRegistration> CfrtRegistry::Find(ULONG code) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = registrations_.find(code);
  if (it == registrations_.end()) return std::nullopt;
  return it->second;
}

// A nonzero code comes back unchanged, whether or not it is in use. For 0 the result is one past
// the highest code, or 1 when there are none. The map is not changed here; the entry exists once
// Update creates it.
ULONG CfrtRegistry::ReserveCode(ULONG code) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (code == 0) code = registrations_.empty() ? 1 : registrations_.rbegin()->first + 1;
  return code;
}

std::vector<CfrtRegistration> CfrtRegistry::All() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<CfrtRegistration> all;
  for (const auto& [code, r] : registrations_) all.push_back(r);
  return all;
}

// Leaves the locking to All, because a std::mutex must not be locked twice by one thread. Only the
// first byte is compared, so case matters.
std::vector<CfrtRegistration> CfrtRegistry::NamedWith(char letter) const {
  std::vector<CfrtRegistration> named;
  for (CfrtRegistration& r : All())
    if (r.main.szNome[0] == letter) named.push_back(std::move(r));
  return named;
}

// The caller must already hold mutex_; locking it again here would deadlock. The whole registry is
// rewritten in map order, including accounts that the constructor made from registrations.
void CfrtRegistry::SaveLocked() const {
  CfrtFixture fixture;
  fixture.settings = settings_;
  for (const auto& [number, a] : accounts_) fixture.accounts.push_back(a);
  for (const auto& [code, r] : registrations_) fixture.registrations.push_back(r);
  WriteCfrtFixture(folder_, fixture);
}

}  // namespace vq::family
