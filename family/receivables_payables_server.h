// The financial module's receivable and payable titles, as the family's
// receivables/payables server (IRecPag) answers for them:
//
//   5  Inicializa (company, user, session)
//   9  SetFiltro (416-byte filter): the selection of the next count
//   21 BuscaQuantidade (type "R", "P" or "" for both, first and last day, three
//      values the caller fixes; out the number of titles selected):
//        selection 'B': titles with a settlement dated in the period;
//        selection 'V': titles still open (amount above what was settled)
//                       whose due date lies in the period;
//        otherwise:     receivables by issue date, payables by competence date.
//      The period is the count's days when given, else the filter's.
//   22 BuscaPonteiros (count, out one 6-byte position per selected title)
//   23 BuscaRegistros (count, positions, out the 676-byte titles)
//   16 BuscaRegistrosBaixa (month, title, count, out its 352-byte settlements)
//   37 BuscaContas (month, document, type code: 1 treasury entry, 2 payable, 3
//      its settlement, 4 receivable, 5 its settlement; out the splits text)
// REQUIRES: one caller at a time per object.
#pragma once

#include <string>
#include <vector>

#include "family/company_session.h"
#include "family/family_records.h"
#include "family/record_selection.h"

namespace vq::family {

class ReceivablesPayablesServer {
 public:
  explicit ReceivablesPayablesServer(std::string component = "receivables_payables")
      : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company, WORD user, LONG session);
  HRESULT SetFiltro(const _FILTRO_TITULOPS& filter);
  HRESULT BuscaRegistrosBaixa(USHORT month, ULONG title, USHORT count, _REG_BAIXAPS* settlements);
  HRESULT BuscaQuantidade(const std::string& type, USHORT first, USHORT last, USHORT value, LONG value1, LONG value2,
                          LONG* count);
  HRESULT BuscaPonteiros(LONG count, _POSICAO_REGISTROPS* positions);
  HRESULT BuscaRegistros(LONG count, const _POSICAO_REGISTROPS* positions, _REG_TITULOPS* titles);
  // The text is Windows-1252.
  HRESULT BuscaContas(USHORT month, ULONG document, SHORT type, std::string* text);

 private:
  bool Selected(const Title& title, const std::string& type, USHORT first, USHORT last) const;

  std::string component_;
  CompanySession session_;
  _FILTRO_TITULOPS filter_{};
  RecordSelection selection_{kArquivoTitulos};  // positions in the fixture's titles
};

}  // namespace vq::family
