/*
 * Registers a company with its entries and budget, then runs the reports over it and saves what
 * they give as files that can be compared byte for byte. Each report run goes through one helper,
 * which clears the old file, runs the report, notes its result and copies the file out. The runs
 * share a Saida, which carries the folders and gathers the result lines. WriteCompany has to
 * succeed before WriteSnapshot, which sets up the report folder and models before the first run.
 */
#include "tools/report_snapshot/snapshot_company.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_marca_erro.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/path_map.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "server/business/base_or_manutencao.h"
#include "server/entries/gerencial_realizado.h"
#include "tools/report_snapshot/budget_lines.h"

namespace vq::snapshot {

namespace fs = std::filesystem;

namespace {

constexpr USHORT kUsuario = 1;
constexpr LONG kSecao = 1;

// A BSTR taken with get() from a temporary of this lasts to the end of the full expression, so it
// may be passed to a call but not kept after it.
vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

// Two lower-case digits a byte, high half first: the byte 0x3A gives "3a".
std::string Hex(const void* dados, std::size_t tamanho) {
  static const char kDigitos[] = "0123456789abcdef";
  const auto* b = static_cast<const unsigned char*>(dados);
  std::string texto;
  texto.reserve(2 * tamanho);
  for (std::size_t i = 0; i < tamanho; ++i) {
    texto += kDigitos[b[i] >> 4];
    texto += kDigitos[b[i] & 15];
  }
  return texto;
}

// Binary mode keeps line ends and report bytes as they are, which a byte comparison needs.
bool Grava(const fs::path& caminho, const std::string& texto) {
  std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
  saida << texto;
  return static_cast<bool>(saida);
}

std::string Le(const fs::path& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  std::ostringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

// The host path of a Windows path, or "" when it cannot be mapped.
std::string Hospedeiro(const std::string& windows) {
  std::string caminho;
  return vq::platform::MapPath(windows, &caminho) == ERROR_SUCCESS ? caminho : std::string();
}

// The files of a folder by name, each with its size and (when asked) bytes.
void ListaPasta(const std::string& pasta, const fs::path& destino, std::string* lista) {
  // The map sorts by name; a directory iterator gives no fixed order, and the listing must come
  // out the same on each run.
  std::map<std::string, fs::path> arquivos;
  std::error_code ec;
  // With the error code, a folder that is missing or cannot be read gives an empty list instead of
  // an exception.
  for (const auto& e : fs::directory_iterator(pasta, ec))
    if (e.is_regular_file()) arquivos[e.path().filename().string()] = e.path();
  for (const auto& [nome, caminho] : arquivos) {
    const std::string bytes = Le(caminho);
    char linha[128];
    std::snprintf(linha, sizeof linha, "%s %zu\n", nome.c_str(), bytes.size());
    *lista += linha;
    // An empty destino asks for the names and sizes only.
    if (!destino.empty()) Grava(destino / nome, bytes);
  }
}

std::string MarcadorDeErro() {
  return LeRegistroString(HKEY_LOCAL_MACHINE, CVQMarcaErro::kChave, "Arquivo", "(none)");
}

// The managerial filters of a run: the whole chart of the first four groups by
// the company's masks.
struct Mascaras {
  const char* cruzada;
  const char* contabil;
  const char* gerencial;
};

// The size of the chart picks the masks: 1000 accounting accounts or fewer take the narrow ones,
// 1001 the wide ones.
Mascaras MascarasDe(const CompanyData& c) {
  return c.fixture.accounting.accounts.size() > 1000 ? Mascaras{"A.BB.CC", "1.2.33.444.5", "1.22.33.4"}
                                                     : Mascaras{"A.B.CC", "1.2.33.4", "1.2.33.4"};
}

// The filter the managerial cases start from, covering the company's whole period. The managerial
// chart must have an account classified "1", since its number is read straight from the search
// result.
_OR_FILTRO_GERENCIALPS FiltroGerencial(const CompanyData& c, BYTE tipo) {
  // Zeroes the whole filter, so options not set below are off and the masks, copied without their
  // terminator, are followed by zeros.
  _OR_FILTRO_GERENCIALPS f{};
  f.iMesOrcInicial = f.iMesInicial = c.first_month;
  // The last month is included: 12 months starting at month n end at n + 11.
  f.iMesOrcFinal = f.iMesFinal = static_cast<WORD>(c.first_month + c.months - 1);
  f.iPeriodoContabilInicial = MAcomoDMA(1, c.first_month);
  f.MesInicioRelacionamento = c.first_month;
  f.Endentamento = 2;
  // g moves only when a group is found, so the numbers stay packed at the front even if the chart
  // lacks one of the groups.
  int g = 0;
  for (const char* grupo : {"1", "2", "3", "4"}) {
    if (const vq::family::ChartAccount* a = c.fixture.accounting.FindClassification(grupo))
      f.ContaContabilMultiplo[g++] = a->number;
  }
  f.ContaGerencial = c.fixture.managerial.FindClassification("1")->number;
  f.TipoContabil = 'T';
  f.TipoGerencial = 'T';
  const Mascaras m = MascarasDe(c);
  std::memcpy(f.MascaraCruzada, m.cruzada, std::strlen(m.cruzada));
  std::memcpy(f.MascaraContabil, m.contabil, std::strlen(m.contabil));
  std::memcpy(f.MascaraGerencial, m.gerencial, std::strlen(m.gerencial));
  f.ClassificacaoGerencial[0] = '1';
  f.FormatoBalancete = 'M';
  f.cTipoOrcamento = tipo;
  return f;
}

// Shared by all report runs of one snapshot. It holds the company by reference, so the company
// must outlive it; resultados grows by one line per run, in the order of the runs.
struct Saida {
  const CompanyData& empresa;
  fs::path pasta;
  std::string relatorios;  // host folder of the report writer
  std::string resultados;
};

// One report run: its result, the registry's error marker, and its file.
template <class Executa>
void Relatorio(Saida& s, const std::string& arquivo, Executa executa) {
  std::error_code ec;
  // Removed first, so that a run that writes nothing cannot have an earlier file copied as its
  // own.
  fs::remove(fs::path(s.relatorios) / arquivo, ec);
  // The temporary BSTR lives until executa returns, which is as long as the run needs it.
  const HRESULT hr = executa(Bstr(arquivo).get());
  char linha[256];
  // The result is printed as eight hex digits, so success reads 0x00000000 and a failure such as
  // E_FAIL reads 0x80004005.
  std::snprintf(linha, sizeof linha, "%s 0x%08" PRIX32 " marker=%s\n", arquivo.c_str(), static_cast<uint32_t>(hr),
                MarcadorDeErro().c_str());
  s.resultados += linha;
  // A failed run may leave no file; its line in the results is then the only trace of it.
  if (fs::exists(fs::path(s.relatorios) / arquivo)) Grava(s.pasta / arquivo, Le(fs::path(s.relatorios) / arquivo));
}

// Builds the list of filter variants for each budget type, then runs each variant under a file
// name made of the variant and the type, so no run overwrites another.
void RelatoriosGerenciais(Saida& s) {
  const CompanyData& c = s.empresa;
  const auto legal = Bstr(c.fixture.info.legal_name);
  for (BYTE tipo : {BYTE{0}, BYTE{1}, BYTE{2}}) {
    const std::string t = std::to_string(tipo);
    struct Caso {
      std::string nome;
      const char* modelo;
      bool soOrcado;
      _OR_FILTRO_GERENCIALPS filtro;
    };
    std::vector<Caso> casos;
    const _OR_FILTRO_GERENCIALPS base = FiltroGerencial(c, tipo);
    casos.push_back({"ORGger" + t, "ger.mod", false, base});
    _OR_FILTRO_GERENCIALPS f = base;
    // Narrows the realised months to the last one; the budget months keep the whole period.
    f.iMesInicial = f.iMesFinal;
    casos.push_back({"ORGult" + t, "ger.mod", false, f});
    // Each variant starts again from base, so options of the one before do not carry over.
    f = base;
    f.bSomenteContasComValor = 1;
    f.bNegritarContasTitulos = 1;
    f.cListarDiferenca = 1;
    f.bListarTotalPeriodo = 1;
    f.bAno4Casas = 1;
    casos.push_back({"ORGopc" + t, "ger.mod", false, f});
    f = base;
    f.cRelatorioHorizontal = 1;
    f.bConsiderarAbertos = 1;
    f.bConsiderarPrevisto = 1;
    f.cListarDiferenca = 1;
    casos.push_back({"ORGhor" + t, "hor.mod", false, f});
    for (USHORT formato : {USHORT{1}, USHORT{3}}) {
      f = base;
      f.iFormato = formato;
      // The format comes before the type in the name: format 3 with type 1 gives ORGsor31.
      casos.push_back({"ORGsor" + std::to_string(formato) + t, "sor.mod", true, f});
    }
    for (const Caso& caso : casos) {
      // The lambda captures by reference, which holds because Relatorio calls it before returning.
      Relatorio(s, caso.nome + ".tmp", [&](BSTR arquivo) {
        // A new report object for each run, so nothing held in one object reaches the next run.
        CBaseRelatorios relatorios;
        // Type 2 is opened as kind 0 and differs only in the filter, where cTipoOrcamento stays 2.
        // Any result other than S_OK ends the run and is recorded.
        if (HRESULT hr = relatorios.Inicializa(Bstr(c.name).get(), kUsuario, kSecao, tipo == 1 ? 1 : 0)) return hr;
        return caso.soOrcado
                   ? relatorios.RelatorioGerencialSoOrcado(arquivo, legal.get(), Bstr(caso.modelo).get(), caso.filtro)
                   : relatorios.RelatorioGerencial(arquivo, legal.get(), Bstr(caso.modelo).get(), caso.filtro);
      });
    }
  }
}

void RelatoriosOperacionais(Saida& s) {
  const CompanyData& c = s.empresa;
  const auto legal = Bstr(c.fixture.info.legal_name);
  const USHORT ultimo = static_cast<USHORT>(c.first_month + c.months - 1);
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) {
    for (const char* prefixo : {"OPR", "ORH"}) {
      const std::string nome = std::string(prefixo) + "lst" + std::to_string(tipo) + ".tmp";
      Relatorio(s, nome, [&](BSTR arquivo) {
        CBaseRelatorios relatorios;
        if (HRESULT hr = relatorios.Inicializa(Bstr(c.name).get(), kUsuario, kSecao, tipo)) return hr;
        // The second letter tells the two apart: "OPR" has P, "ORH" has R and is the horizontal
        // one.
        const bool horizontal = prefixo[1] == 'R';
        // The horizontal report always spans twelve months from the first, whatever the company's
        // own count; the other runs to the company's last month.
        return relatorios.RelatorioOperacional(arquivo, legal.get(), Bstr(horizontal ? "orh.mod" : "opr.mod").get(),
                                               c.first_month, horizontal ? USHORT(c.first_month + 11) : ultimo);
      });
    }
  }
}

// The accounting/financial report over every month, by competence and by cash:
// with the analytic accounts and the differences, horizontal, and of the
// budgeted accounts only with the period's total.
void RelatoriosContabeis(Saida& s) {
  const CompanyData& c = s.empresa;
  const auto legal = Bstr(c.fixture.info.legal_name);
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) {
    _OR_FILTRO_CONTABILPS base{};
    // The three periods of the filter are set to the same first month here and the same last month
    // below, so all cover the company's whole span.
    base.iMesAnoInicial = base.iMesAnoPeriodoContabilInicial = base.iMesAnoPeridoOrcadoInicial = c.first_month;
    base.iMesAnoFinal = base.iMesAnoPeriodoContabilFinal = base.iMesAnoPeridoOrcadoFinal =
        static_cast<USHORT>(c.first_month + c.months - 1);
    base.QtdMeses = static_cast<BYTE>(c.months);
    base.cListarContasAnaliticas = 1;
    base.cListarDiferenca = 1;
    base.cTipoOrcamento = tipo;
    _OR_FILTRO_CONTABILPS horizontal = base;
    horizontal.cRelatorioHorizontal = 1;
    _OR_FILTRO_CONTABILPS orcadas = base;
    orcadas.bListarSomenteOrcadas = 1;
    orcadas.bListarTotalPeriodo = 1;
    orcadas.bAno4Casas = 1;
    const std::pair<const char*, _OR_FILTRO_CONTABILPS> casos[] = {
        {"CONana", base}, {"CONhor", horizontal}, {"CONorc", orcadas}};
    for (const auto& [nome, filtro] : casos) {
      Relatorio(s, nome + std::to_string(tipo) + ".tmp", [&](BSTR arquivo) {
        // As the report object runs it: a walk context of the same kind.
        CContextoRelatorio contexto;
        // Declared after contexto and so destroyed before it, which keeps the pointer given to
        // SetContexto valid for the report object's whole life.
        CBaseRelatorios relatorios;
        if (HRESULT hr = contexto.Inicializa(Bstr(c.name).get(), kUsuario, kSecao, tipo)) return hr;
        if (HRESULT hr = relatorios.Inicializa(Bstr(c.name).get(), kUsuario, kSecao, tipo)) return hr;
        relatorios.SetContexto(&contexto);
        return relatorios.RelatorioContabil(arquivo, legal.get(), Bstr("con.mod").get(), filtro);
      });
    }
  }
}

// The visible lines of a kind as the maintenance object gives them, each with
// its run of values.
std::string LinhasOrcamento(const CompanyData& c, BYTE tipo) {
  // Count, record numbers and records are fetched in that order, each step only if the one before
  // succeeded. A failure is written into the text rather than reported, so it shows up as a
  // difference between snapshots.
  CBaseOrManutencao m;
  std::string texto;
  if (HRESULT hr = m.Inicializa(c.name, kUsuario, kSecao, tipo)) return "Inicializa " + std::to_string(hr) + "\n";
  LONG quantidade = 0;
  HRESULT hr = m.BuscaQuantidade(&quantidade);
  // A negative count is taken as zero, since it would otherwise turn into a huge vector size.
  std::vector<LONG> registros(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)));
  if (hr == S_OK) hr = m.BuscaPonteiros(quantidade, registros.data());
  std::vector<_OR_MANUTENCAOPS> linhas(registros.size());
  if (hr == S_OK) hr = m.BuscaRegistrosManutencao(quantidade, registros.data(), linhas.data());
  texto += "lines " + std::to_string(quantidade) + " hr " + std::to_string(hr) + "\n";
  for (std::size_t i = 0; i < linhas.size() && hr == S_OK; ++i) {
    const _OR_MANUTENCAOPS& l = linhas[i];
    // The whole structure goes out as raw bytes, so a change in any field shows, even one no
    // report prints.
    texto += std::to_string(registros[i]) + " " + Hex(&l, sizeof l) + "\n";
    std::vector<_OR_DATA_VALORESPS> valores(l.iQuantidadeMAV);
    // The line gives the position and length of its run of values. The result is written beside
    // the values and does not stop the remaining lines.
    const HRESULT r = m.LeLista(static_cast<LONG>(l.ipMesAnoValor), static_cast<SHORT>(valores.size()), valores.data());
    texto += "  values " + std::to_string(r) + " " + Hex(valores.data(), valores.size() * sizeof(_OR_DATA_VALORESPS)) +
             "\n";
  }
  return texto;
}

// The realised balance of every title account and of every 97th analytic one
// (of every tenth of those by cash, whose calls load the financial module
// each), alone, in the whole managerial chart and in one managerial account.
std::string Saldos(const CompanyData& c, BYTE tipo) {
  // The managerial numbers each account is asked with: 0 for the account alone, then the account
  // classified "1", then the first analytic account found below, if there is one.
  std::vector<ULONG> gerenciais = {0, c.fixture.managerial.FindClassification("1")->number};
  for (const vq::family::ChartAccount& a : c.fixture.managerial.accounts) {
    if (a.kind == 'A') {
      gerenciais.push_back(a.number);
      break;
    }
  }
  std::string texto;
  int analiticas = 0, escolhidas = 0;
  for (const vq::family::ChartAccount& a : c.fixture.accounting.accounts) {
    // The counter moves only for accounts that are not titles, because the kind is tested first.
    // Of those, numbers 0, 97, 194 and so on are kept; titles always pass.
    if (a.kind != 'T' && analiticas++ % 97 != 0) continue;
    // This counts every account that passed the line above, titles included, so by cash the 1st,
    // 11th, 21st and so on remain.
    if (tipo == 1 && escolhidas++ % 10 != 0) continue;
    for (ULONG g : gerenciais) {
      // The values start at zero, so months that a failed call leaves alone print as 0.
      std::vector<CY> meses(static_cast<std::size_t>(c.months));
      CGerencialRealizado realizado;
      realizado.Inicializa(c.name, kUsuario, kSecao, tipo);
      const HRESULT hr = realizado.BuscaSaldoMensal(c.first_month, c.months, a.number, g, meses.data());
      texto += std::to_string(a.number) + " " + std::to_string(g) + " " + std::to_string(hr);
      // Written as the scaled integer, where 1,00 is 10000, so no rounding or decimal format can
      // hide a difference.
      for (const CY& v : meses) texto += " " + std::to_string(v.int64);
      texto += "\n";
    }
  }
  return texto;
}

// Each field is titled with "C" and its number, such as "C101".
bool EscreveModelo(const std::string& nome, const std::vector<USHORT>& campos) {
  vq::report_writer::ReportModel modelo;
  for (USHORT id : campos) modelo.fields.push_back({id, "C" + std::to_string(id)});
  return vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\" + nome, modelo) == 0;
}

// Registers the report folder, creates it and writes the models the runs name. It must come before
// the first report.
std::string PreparaRelatorios() {
  if (GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios") != 0)
    return "the report folder could not be registered";
  std::error_code ec;
  fs::create_directories(Hospedeiro("C:\\VQ") + "/Relatorios", ec);
  std::vector<USHORT> ger = {101, 102, 103, 104, 105};
  for (USHORT id : {201, 202, 203, 204, 205, 301, 302, 303, 304, 305, 401, 402, 501, 502, 503, 504, 505})
    ger.push_back(id);
  std::vector<USHORT> sor = {101, 103, 104};
  for (USHORT id = 105; id <= 117; ++id) sor.push_back(id);
  std::vector<USHORT> opr;
  for (USHORT id = 101; id <= 113; ++id) opr.push_back(id);
  std::vector<USHORT> orh = {101, 102, 103, 104, 105, 106, 107, 108, 121, 122, 123};
  // Fields 109 to 120 are added after 121 to 123, so the model's order is not the numeric one.
  for (USHORT id = 109; id < 121; ++id) orh.push_back(id);
  if (!EscreveModelo("ger.mod", ger) || !EscreveModelo("con.mod", {103, 104, 105, 201, 202, 203, 204}) || !EscreveModelo("hor.mod", {101, 103, 104}) ||
      !EscreveModelo("sor.mod", sor) || !EscreveModelo("opr.mod", opr) || !EscreveModelo("orh.mod", orh))
    return "the report models could not be written";
  return "";
}

}  // namespace

std::string WriteCompany(const CompanyData& company, const std::function<std::string()>& write_entries) {
  // The company is registered first, since its budget can only be written for a registered
  // company. Each later step runs only while erro is empty, so the first failure is the one
  // returned.
  std::string erro =
      vq::family::RegisterCompany(company.name, "C:\\VQ\\Empresas\\" + company.name, company.fixture);
  if (erro.empty()) erro = write_entries();
  for (BYTE tipo : {BYTE{0}, BYTE{1}})
    if (erro.empty()) erro = WriteBudgetLines(company.name, tipo, company.budget[tipo]);
  return erro;
}

std::string WriteSnapshot(const CompanyData& company, const std::string& folder) {
  // The last two members are the host folder the reports are written to and the still empty result
  // lines.
  Saida s{company, fs::path(folder) / company.name, Hospedeiro("C:\\VQ") + "/Relatorios", ""};
  std::error_code ec;
  fs::create_directories(s.pasta, ec);
  // Only failures to prepare stop the snapshot. A report that fails is recorded in results.txt,
  // and the others still run.
  if (ec) return "the output folder could not be made";
  if (std::string erro = PreparaRelatorios(); !erro.empty()) return erro;
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) {
    Grava(s.pasta / ("budget" + std::to_string(tipo) + ".txt"), LinhasOrcamento(company, tipo));
    Grava(s.pasta / ("saldos" + std::to_string(tipo) + ".txt"), Saldos(company, tipo));
  }
  RelatoriosGerenciais(s);
  RelatoriosOperacionais(s);
  RelatoriosContabeis(s);
  Grava(s.pasta / "results.txt", s.resultados);
  // The files the runs leave in the company's folders.
  std::string lista;
  // Listed after all the runs, so that files they create or change are included.
  for (const char* modulo : {"OR", "CN"}) {
    lista += std::string("[") + modulo + "]\n";
    // The OR files are copied whole; an empty path makes the CN files appear by name and size
    // only.
    const fs::path copia = std::string(modulo) == "OR" ? s.pasta / "OR" : fs::path();
    if (!copia.empty()) fs::create_directories(copia, ec);
    ListaPasta(vq::family::CompanyCatalog::ModuleFolder(company.name, modulo), copia, &lista);
  }
  Grava(s.pasta / "folders.txt", lista);
  return "";
}

}  // namespace vq::snapshot
