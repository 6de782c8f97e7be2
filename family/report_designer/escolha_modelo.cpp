/*
 * Answers a designer call without a dialog where possible, and supplies the model list, action
 * table and record packing that the dialog route shares. RespostaSemJanela tries the export
 * configuration first and the answers file second; nullopt sends the caller on to the window.
 * Either route ends in Retorno, which puts the Resposta into the fixed binary record. Model names
 * are Windows-1252 in memory and UTF-8 in the answers file, so they are converted on each
 * crossing.
 */
#include "family/report_designer/escolha_modelo.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "family/controls/vqae.h"
#include "family/stand_in_settings.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/path_map.h"
#include "platform/text_encoding.h"

namespace vq::designer {

namespace {

using nlohmann::json;

std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string ArquivoRespostas() { return vq::family::StandInFolder() + "/designer.json"; }

std::string Campo(const char* texto, std::size_t tamanho) { return std::string(texto, strnlen(texto, tamanho)); }

}  // namespace

const Acao kAcoes[5] = {
    {kCodigoVisualizar, "Visualizar"},
    {kCodigoImprimir, "Imprimir"},
    {kCodigoPdf, "Salvar como PDF"},
    {kCodigoCsv, "Salvar como CSV"},
    {kCodigoVisualizarImpressao, "Visualizar impressão"},
};

std::vector<std::string> ModelosDaFamilia(const std::string& familia) {
  std::vector<std::string> nomes;
  std::string pasta;
  // An empty family must stop here: a zero-length prefix matches any name, so every ".mod" file
  // would be offered.
  if (familia.empty() || vq::platform::MapPath(GetPastaRelatorios(), &pasta) != 0) return nomes;
  const std::string prefixo = Minusculas(familia);
  std::error_code ec;
  // With the error code argument, a folder that cannot be opened gives an empty range, and so an
  // empty list, instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(pasta, ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string nome = e.path().filename().string();
    std::string m = Minusculas(nome);
    // The length test comes first because m.size() - 4 would wrap around on a shorter name. Only
    // the lower-case copy is compared; the name is returned as spelled on disk, so "opr" finds
    // "OPR2.MOD".
    if (m.size() > 4 && m.compare(0, prefixo.size(), prefixo) == 0 && m.compare(m.size() - 4, 4, ".mod") == 0)
      nomes.push_back(nome);
  }
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

std::optional<Resposta> RespostaSemJanela() {
  if (VQAE::IsExporting()) {
    const VQAE::Configuracao& c = VQAE::GetConfiguracao();
    Resposta r;
    r.modelo = c.strModelo;
    std::string saida = Minusculas(c.strSaida);
    auto termina = [&](const char* fim) {
      std::size_t n = std::strlen(fim);
      return saida.size() >= n && saida.compare(saida.size() - n, n, fim) == 0;
    };
    // Without a model the export counts as cancelled. "Out.CSV" gives 7, and an output name with
    // any other ending gives 6, not just ".pdf".
    r.codigo = r.modelo.empty() ? 0 : termina(".csv") ? kCodigoCsv : kCodigoPdf;
    return r;
  }
  std::ifstream arquivo(ArquivoRespostas());
  if (!arquivo) return std::nullopt;
  std::stringstream texto;
  texto << arquivo.rdbuf();
  arquivo.close();
  // The false argument makes malformed text come back as a discarded value instead of throwing,
  // and the call then falls through to the window.
  json j = json::parse(texto.str(), nullptr, false);
  if (j.is_discarded() || !j.contains("answers") || !j["answers"].is_array() || j["answers"].empty())
    return std::nullopt;
  json primeira = j["answers"][0];
  // The answer is taken out and the file rewritten before returning, so the next call gets the
  // following one. Once the list is empty, calls go to the window again.
  j["answers"].erase(0);
  std::ofstream(ArquivoRespostas(), std::ios::trunc) << j.dump();
  Resposta r;
  r.codigo = primeira.value("code", 0);
  r.modelo = vq::platform::Cp1252FromUtf8(primeira.value("model", ""));
  return r;
}

void DeixaRespostas(const std::vector<Resposta>& respostas) {
  json lista = json::array();
  for (const auto& r : respostas)
    lista.push_back({{"code", r.codigo}, {"model", vq::platform::Utf8FromCp1252(r.modelo)}});
  std::ofstream(ArquivoRespostas(), std::ios::trunc) << json{{"answers", lista}}.dump();
}

RETORNO_MODELADOR Retorno(const Resposta& resposta) {
  RETORNO_MODELADOR r;
  std::memset(&r, 0, sizeof r);
  r.iAcao = resposta.codigo;
  // The copy stops one byte short of the zeroed field, so a name over 263 bytes is cut but still
  // ends in a NUL.
  std::strncpy(r.szArquivo, resposta.modelo.c_str(), sizeof r.szArquivo - 1);
  return r;
}

std::string DescreveRequisicao(const CONFIG_MODELADOR& c) {
  return "size=" + std::to_string(c.iTamanho) + " module=" + Campo(c.szModulo, sizeof c.szModulo) +
         " family=" + Campo(c.szFamilia, sizeof c.szFamilia) + " title=" + Campo(c.szTitulo, sizeof c.szTitulo) +
         " kind=" + std::to_string(c.iTipo) + " company=" + Campo(c.szEmpresa, sizeof c.szEmpresa) +
         " user=" + std::to_string(c.iUsuario) + " items=" + std::to_string(c.iQtdeItens);
}

}  // namespace vq::designer
