// The registry of customers, suppliers, representatives and carriers (CFRT) of
// one company, as the registry server's stand-in keeps it: the registrations
// (their main records and sections) and the financial chart's accounts that
// belong to them, read from the company's fixture file "cfrt.json" and written
// back to it after every change, so that every process of the machine sees the
// same registry. One object per company folder and process, shared by the
// server objects; thread-safe.
//
// The file (texts in UTF-8, dates "YYYY-MM-DD", amounts "1234.56"):
//
//   { "short_name_required": false,
//     "imported_customer_name": "CLIENTE IMPORTADO", "imported_supplier_name": "FORNECEDOR IMPORTADO",
//     "accounts": [ { "number": 900001, "name": "...", "short_name": "...", "kinds": "C" } ],
//     "registrations": [ {
//       "code": 1, "account": 900001, "kind": "C", "active": true, "person": "J",
//       "full_name": "...", "name": "...", "short_name": "...", "document": "12345678000195",
//       "flags": 1, "status": 1, "marks": "ABC", "packed_texts": ["123", ""], "texts": ["", ""],
//       "personal": { "marital_status": "C", "birth": "1980-01-31", "rg": "..." },
//       "personal2": { "document": "...", "issued": "...", "valid_until": "..." },
//       "legal": { "state_registration": "...", "founded": "..." },
//       "address": { "number": 10, "complement": 0, "street": "...", "district": "...", "cep": 88010000,
//                    "city": "...", "country": "...", "state": "SC", "mode": "S" },
//       "financial": { "limit": 1000, "term": 30, "percentage": "2.5", "code": "X", "code4": "ABCD" },
//       "bank": { "bank": 341, "agency": "...", "account": "...", "holder": "..." },
//       "percentages": [250, 0, 0, 0, 0],
//       "extra": "...", "contact": { "name": "...", "phone": "...", "email": "..." } } ] }
//
// "kind" is one of C, F, R, T, D; "flags" and "status" are the main record's
// bits; a registration without "bank" has no bank reference, one without
// "percentages" no percentage reference.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "family/company_fixture.h"
#include "family/family_records.h"

namespace vq::family {

struct CfrtAccount {
  ULONG number = 0;
  std::string name;
  std::string short_name;
  BYTE kinds = 0;  // the main record's kind bits (1 C, 2 F, 4 R, 8 T, 16 D)
};

struct CfrtRegistration {
  _REG_CFRTPS main{};
  std::string text1, text2;
  _CFRT_PESSOALPS personal{};
  _CFRT_PESSOAL2PS personal2{};
  _CFRT_JURIDICAPS legal{};
  _CFRT_ENDERECOPS address{};
  _CFRT_FINANCEIROPS financial{};
  _CFRT_BANCOPS bank{};
  _CFRT_PERCENTUAISPS percentages{};
  _Reg_InfoExtras_PS extra{};
  _REG_ZB_CFRT_CONTATOPS contact{};
};

struct CfrtSettings {
  bool short_name_required = false;
  std::string imported_customer_name;
  std::string imported_supplier_name;
};

// The file's contents; the writer is for tests and the sample company too.
struct CfrtFixture {
  CfrtSettings settings;
  std::vector<CfrtAccount> accounts;
  std::vector<CfrtRegistration> registrations;
};
inline constexpr char kCfrtFile[] = "cfrt.json";
// An empty fixture when the folder has no file; throws FixtureError on bad data.
CfrtFixture ReadCfrtFixture(const std::string& folder);
void WriteCfrtFixture(const std::string& folder, const CfrtFixture& fixture);

class CfrtRegistry {
 public:
  // The registry of the fixture's folder (read at the first use in the process).
  static std::shared_ptr<CfrtRegistry> Of(const CompanyFixture& company);
  // Forgets every registry of the process (tests).
  static void Forget();

  explicit CfrtRegistry(std::string folder);

  CfrtSettings Settings() const;
  std::optional<CfrtAccount> Account(ULONG number) const;
  std::optional<CfrtAccount> AccountNamed(const std::string& name) const;
  ULONG ReserveAccount();
  void WriteAccount(const CfrtAccount& account);

  std::optional<CfrtRegistration> Find(ULONG code) const;
  // The code given, or a new one for 0.
  ULONG ReserveCode(ULONG code);
  // Changes one registration (created empty when new) and writes the file.
  template <class Change>
  void Update(ULONG code, Change change) {
    std::lock_guard<std::mutex> lock(mutex_);
    CfrtRegistration& r = registrations_[code];
    r.main.iCodigo = code;
    change(r);
    SaveLocked();
  }
  // Registrations in code order; those whose name begins with the letter.
  std::vector<CfrtRegistration> All() const;
  std::vector<CfrtRegistration> NamedWith(char letter) const;

 private:
  void SaveLocked() const;

  std::string folder_;
  mutable std::mutex mutex_;
  CfrtSettings settings_;
  std::map<ULONG, CfrtAccount> accounts_;
  std::map<ULONG, CfrtRegistration> registrations_;
};

}  // namespace vq::family
