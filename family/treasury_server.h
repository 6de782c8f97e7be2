// The financial module's treasury (bank and cash) entries, as the family's
// treasury server (ITesouraria) answers for them:
//
//   3  Inicializa (company, user, session)
//   17 BuscaQuantidade (144-byte filter: first and last day at 66 and 70, 0 for
//      none; two values the caller fixes; out the number of entries selected)
//   18 BuscaPonteiros (count, out one 6-byte position per selected entry)
//   19 BuscaRegistros (count, positions, out the 186-byte entries)
//
// The entries' splits come from the receivables/payables server (type code 1).
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>
#include <vector>

#include "family/company_session.h"
#include "family/family_records.h"
#include "family/record_selection.h"

namespace vq::family {

class TreasuryServer {
 public:
  explicit TreasuryServer(std::string component = "treasury") : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company, WORD user, LONG session);
  HRESULT BuscaQuantidade(const _FILTRO_TESOURARIAPS& filter, LONG value1, LONG value2, LONG* count);
  HRESULT BuscaPonteiros(LONG count, _POSICAO_REGISTROPS* positions);
  HRESULT BuscaRegistros(LONG count, const _POSICAO_REGISTROPS* positions, _REG_TESOURARIAPS* entries);

 private:
  std::string component_;
  CompanySession session_;
  RecordSelection selection_{kArquivoTesouraria};
};

}  // namespace vq::family
