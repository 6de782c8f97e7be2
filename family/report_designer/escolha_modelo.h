// The report designer stand-in's choice, without its window: which model files a
// request's family offers (files of the family's report folder named after the
// family code, any case, ending in ".mod"), and the answer a call gives: the
// designer code of the chosen action (4 view, 5 print, 6 PDF, 7 CSV, 8 print
// preview, 0 cancelled) and the model file.
//
// Some calls answer without a window: in export mode the configuration's model with
// the action its output file asks for (.pdf -> 6, .csv -> 7); and when a test has
// left answers in "<VQ_ROOT>/family/designer.json" ({"answers": [{"code": 4,
// "model": "OPR.mod"}, ...]}, taken one per call), the next of them.
//
// REQUIRES: one thread at a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "family/report_designer/designer_records.h"

namespace vq::designer {

inline constexpr int kCodigoVisualizar = 4;
inline constexpr int kCodigoImprimir = 5;
inline constexpr int kCodigoPdf = 6;
inline constexpr int kCodigoCsv = 7;
inline constexpr int kCodigoVisualizarImpressao = 8;

struct Resposta {
  int codigo = 0;
  std::string modelo;  // Windows-1252
};

// The actions offered, in order: code and caption (UTF-8).
struct Acao {
  int codigo;
  const char* caption;
};
extern const Acao kAcoes[5];

// The model files of a family in the report folder, sorted.
std::vector<std::string> ModelosDaFamilia(const std::string& familia);

// The answer given without a window, if any.
std::optional<Resposta> RespostaSemJanela();

// For tests: leaves the answers for the next calls (any process of the machine root).
void DeixaRespostas(const std::vector<Resposta>& respostas);

// The answer as the export returns it.
RETORNO_MODELADOR Retorno(const Resposta& resposta);

// One line describing a request, for the call log.
std::string DescreveRequisicao(const CONFIG_MODELADOR& config);

}  // namespace vq::designer
