#include "server/files/compactacao_orcamento.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "server/files/arq_or_data_valores.h"
#include "server/files/arq_or_manutencao.h"
#include "server/files/bloqueio_pasta.h"

namespace {

constexpr std::array<std::string_view, 2> kArquivosLinhas = {"ORMANUT", "ORCAIXA"};

bool Existe(const std::string& caminho) { return GetFileAttributesA(caminho.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Move(const std::string& de, const std::string& para) { return MoveFileA(de.c_str(), para.c_str()) != FALSE; }

// An empty file with its zeroed header, whatever the path held before.
HRESULT CriaVazio(CArqUtil& arquivo) {
  HRESULT r = arquivo.AbreModoC();
  if (r != S_OK) return r;
  std::vector<BYTE> zeros(static_cast<std::size_t>(arquivo.GetTamanhoRegistro()));
  r = arquivo.GravaCabecalho(zeros.data());
  HRESULT fecha = arquivo.Fecha();
  return r == S_OK ? fecha : r;
}

// Copies the lines of one budget-line file that are not deleted into `novas`,
// each with its run copied from `valores` to the end of `novosValores`.
HRESULT CopiaLinhas(const std::string& origem, CArqOrManutencao& novas, CArqOrDataValores& valores,
                    CArqOrDataValores& novosValores) {
  CArqOrManutencao linhas;
  linhas.SetNomeArquivo(origem);
  LONG quantidade = 0;
  HRESULT r = linhas.ContaDados(&quantidade);
  for (LONG n = 1; r == S_OK && n <= quantidade; ++n) {
    if ((r = linhas.LeRegistro(n)) != S_OK) break;
    REG_MANUTENCAO linha = linhas.Linha();
    if (linha.cFlags & kManutencaoExcluida) continue;
    LONG inicio = static_cast<LONG>(InicioValores(linha));
    LONG novoInicio = 0;
    if (inicio != 0 && linha.iQuantidadeMAV > 0) {
      if ((r = valores.SetQuantidade(linha.iQuantidadeMAV)) != S_OK) break;
      if ((r = valores.LeLista(&inicio)) != S_OK) break;
      novosValores.SetValoresGravados(valores.Valores());
      if ((r = novosValores.GravaLista(&novoInicio)) != S_OK) break;
    }
    CodificaInicioValores(static_cast<ULONG>(novoInicio), linha);  // never larger than the old start
    novas.SetLinha(linha);
    LONG novoNumero = 0;
    r = novas.GravaRegistro(&novoNumero);
  }
  return r;
}

struct Troca {
  std::string atual;  // the budget file
  std::string novo;  // its compacted copy
  bool existia = false;
  bool guardado = false;  // moved to atual + "x"
  bool trocado = false;  // novo moved to atual
};

// Swaps every new file in; on a failed move puts back what was moved.
bool TrocaArquivos(std::vector<Troca>& trocas) {
  auto desfaz = [&] {
    for (auto& t : trocas) {
      if (t.trocado) Move(t.atual, t.novo);
      if (t.guardado) Move(t.atual + "x", t.atual);
    }
    return false;
  };
  for (auto& t : trocas) {
    t.existia = Existe(t.atual);
    if (t.existia && !(t.guardado = Move(t.atual, t.atual + "x"))) return desfaz();
  }
  for (auto& t : trocas)
    if (!(t.trocado = Move(t.novo, t.atual))) return desfaz();
  bool apagados = true;
  for (auto& t : trocas)
    if (t.existia && !DeleteFileA((t.atual + "x").c_str())) apagados = false;
  return apagados;
}

}  // namespace

CCompactacaoOrcamento::CCompactacaoOrcamento(std::string diretorio) : diretorio_(std::move(diretorio)) {}

HRESULT CCompactacaoOrcamento::Executa() {
  CBloqueioPasta bloqueio(diretorio_);
  if (bloqueio.Resultado() != S_OK) return bloqueio.Resultado();

  std::vector<Troca> trocas;
  for (std::string_view nome : kArquivosLinhas) {
    const std::string base = diretorio_ + std::string(nome);
    if (Existe(base + ".DAT")) trocas.push_back({base + ".DAT", base + ".BK"});
  }
  trocas.push_back({diretorio_ + "ORDATVAL.DAT", diretorio_ + "ORDATVAL.BK"});
  for (const auto& t : trocas)
    if (Existe(t.atual + "x")) return kFalhaTroca;

  CArqOrDataValores valores, novosValores;
  valores.SetNomeArquivo(trocas.back().atual);
  novosValores.SetNomeArquivo(trocas.back().novo);
  HRESULT r = CriaVazio(novosValores);
  for (std::size_t i = 0; r == S_OK && i + 1 < trocas.size(); ++i) {
    CArqOrManutencao novas;
    novas.SetNomeArquivo(trocas[i].novo);
    if ((r = CriaVazio(novas)) == S_OK) r = CopiaLinhas(trocas[i].atual, novas, valores, novosValores);
  }
  if (r != S_OK) return r;
  if (!TrocaArquivos(trocas)) return kFalhaTroca;

  // Read windows of this process may still hold the old files' records: a
  // header write makes every one of them miss.
  std::vector<BYTE> zeros(CArqOrDataValores::kTamanhoRegistro);
  valores.AbreGravacao();
  valores.GravaCabecalho(zeros.data());
  valores.Fecha();
  return S_OK;
}
