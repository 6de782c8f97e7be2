/*
 * Upgrades a company's budget-line files in two steps, both driven by the version in the master
 * record and run under the folder lock. The first rewrites each file through a converted copy and
 * two moves; the second takes one account per line from the kept original. The version is stored
 * after each step succeeds, so a failed run resumes at the step that did not finish. Which of the
 * file, its ".V01" and its ".V02" exist tells a retry how far the earlier attempt came.
 */
#include "server/files/atualiza_versao.h"

#include <array>
#include <cstring>
#include <string_view>

#include "foundation/recfile/vq_arq.h"
#include "foundation/recfile/vq_erro.h"
#include "platform/file.h"
#include "server/files/bloqueio_pasta.h"
#include "server/files/reg_manutencao_v1.h"

namespace {

constexpr std::array<std::string_view, 2> kArquivosLinhas = {"ORMANUT.DAT", "ORCAIXA.DAT"};
constexpr int kTamanhoV1 = sizeof(REG_MANUTENCAO_V1);
constexpr int kTamanhoV2 = sizeof(REG_MANUTENCAO);

bool Existe(const std::string& caminho) { return GetFileAttributesA(caminho.c_str()) != INVALID_FILE_ATTRIBUTES; }

// "…\ORMANUT.DAT" with another extension.
std::string ComExtensao(const std::string& caminho, std::string_view extensao) {
  // Drops the last four characters, dot included, so "ORMANUT.DAT" becomes "ORMANUT" plus ".V01".
  // The path must end in a dot and three letters.
  return caminho.substr(0, caminho.size() - 4) + std::string(extensao);
}

// Opens a first-format file and a file of the current format; false, with
// neither left open, when either open fails.
bool AbreOsDois(CVQarq& velho, const std::string& caminhoVelho, CVQarq& atual, const std::string& caminhoAtual,
                char modoAtual) {
  if (velho.Abre(caminhoVelho, 'L', kTamanhoV1, 0) != 0) return false;
  if (atual.Abre(caminhoAtual, modoAtual, kTamanhoV2, modoAtual == 'C' ? 1 : 0) == 0) return true;
  velho.Fecha();
  return false;
}

// Both files close; false when either close fails or a file was not open.
bool FechaOsDois(CVQarq& a, CVQarq& b) {
  // Each close has its own statement because joining the calls with && would skip the second one
  // when the first fails and leave that file open.
  const bool okA = a.Fecha() == 0;
  const bool okB = b.Fecha() == 0;
  return okA && okB;
}

// Writes the conversion of every record of the first-format file `origem`,
// its header included, into `destino`, which is created empty.
bool ConverteV1(const std::string& origem, const std::string& destino) {
  CVQarq velho, novo;
  if (!AbreOsDois(velho, origem, novo, destino, 'C')) return false;
  bool ok = true;
  REG_MANUTENCAO_V1 antigo;
  // Counting starts at 0, the header record, so record numbers stay the same in both files.
  for (int n = 0;; ++n) {
    const int codigo = velho.Le(n, &antigo);
    if (codigo == VQ_ERRO_FIM_ARQUIVO) break;
    REG_MANUTENCAO convertido = ConverteManutencaoV1(antigo);
    // Grava gets a copy, so the loop counter keeps its value whatever the call does with its
    // argument.
    int registro = n;
    if (codigo != 0 || novo.Grava(&convertido, registro, kTamanhoV2) != 0) {
      ok = false;
      break;
    }
  }
  // The close stands before `ok`: in the other order a failed conversion would short-circuit past
  // it and leave both files open.
  return FechaOsDois(velho, novo) && ok;
}

// Whether `convertido` holds exactly the conversion of the first-format file `original`.
bool EhConversaoDe(const std::string& original, const std::string& convertido) {
  CVQarq velho, novo;
  if (!AbreOsDois(velho, original, novo, convertido, 'L')) return false;
  bool igual = true;
  REG_MANUTENCAO_V1 antigo;
  REG_MANUTENCAO atual;
  for (int n = 0;; ++n) {
    const int codigoVelho = velho.Le(n, &antigo);
    const int codigoNovo = novo.Le(n, &atual);
    // Both files must end at the same record. With 3 old records and 4 new ones, n = 3 gives
    // end-of-file on one side and 0 on the other, which the next test reports as a difference.
    if (codigoVelho == VQ_ERRO_FIM_ARQUIVO && codigoNovo == VQ_ERRO_FIM_ARQUIVO) break;
    if (codigoVelho != 0 || codigoNovo != 0) {
      igual = false;
      break;
    }
    const REG_MANUTENCAO esperado = ConverteManutencaoV1(antigo);
    if (std::memcmp(&esperado, &atual, sizeof atual) != 0) {
      igual = false;
      break;
    }
  }
  return FechaOsDois(velho, novo) && igual;
}

}  // namespace

CAtualizaVersao::CAtualizaVersao(std::string diretorio, CBaseORMestre& mestre)
    : diretorio_(std::move(diretorio)), mestre_(mestre),
      move_([](const std::string& de, const std::string& para) {
        return MoveFileA(de.c_str(), para.c_str()) != FALSE;
      }) {}

HRESULT CAtualizaVersao::Executa(USHORT versaoLida) {
  // The caller's version only decides whether the lock is worth taking; the steps below go by the
  // version read under it.
  if (versaoLida != 1 && versaoLida != 2) return S_OK;
  // Held until the function returns, so the writes of the new version are covered as well as the
  // file work.
  CBloqueioPasta bloqueio(diretorio_);
  if (bloqueio.Resultado() != S_OK) return kFalhaAtualizacao;
  // Another object may have upgraded the company while this one waited.
  _OR_REG_MESTREPS mestre{};
  if (HRESULT r = mestre_.LeMestre(&mestre); r != S_OK) return r;
  USHORT versao = mestre.iVersaoSistema;
  if (versao == 1) {
    if (Passo1Para2() != S_OK) return kFalhaAtualizacao;
    if (HRESULT r = mestre_.SetVersaoSistema(2); r != S_OK) return r;
    versao = 2;
  }
  if (versao != 2) return S_OK;
  if (Passo2Para3() != S_OK) return kFalhaAtualizacao;
  return mestre_.SetVersaoSistema(kVersaoAtual);
}

HRESULT CAtualizaVersao::Passo1Para2() {
  for (std::string_view nome : kArquivosLinhas)
    if (!AtualizaArquivoV1(diretorio_ + std::string(nome))) return kFalhaAtualizacao;
  return S_OK;
}

HRESULT CAtualizaVersao::Passo2Para3() {
  for (std::string_view nome : kArquivosLinhas)
    if (!AtualizaArquivoV2(diretorio_ + std::string(nome))) return kFalhaAtualizacao;
  return S_OK;
}

bool CAtualizaVersao::AtualizaArquivoV1(const std::string& arquivo) {
  const std::string v01 = ComExtensao(arquivo, ".V01");
  const std::string v02 = ComExtensao(arquivo, ".V02");
  // A ".V01" with no file beside it means that an earlier run stopped between its two moves; the
  // conversion is then made again from the ".V01", over any leftover ".V02".
  if (Existe(v01)) {
    // Converted by an earlier attempt: the original is kept as ".V01".
    if (Existe(arquivo)) return EhConversaoDe(v01, arquivo);
    return ConverteV1(v01, v02) && move_(v02, arquivo);
  }
  if (!Existe(arquivo)) return true;
  // The order keeps the data on disk at every point: the copy is complete before the original
  // moves, and if the last move fails the original is already under ".V01", where the branch above
  // picks it up.
  return ConverteV1(arquivo, v02) && move_(arquivo, v01) && move_(v02, arquivo);
}

bool CAtualizaVersao::AtualizaArquivoV2(const std::string& arquivo) {
  const std::string v01 = ComExtensao(arquivo, ".V01");
  // Without its first-format copy a file has no base-line accounts to take.
  if (!Existe(arquivo) || !Existe(v01)) return true;
  CVQarq velho, atual;
  if (!AbreOsDois(velho, v01, atual, arquivo, 'G')) return false;
  bool ok = true;
  REG_MANUTENCAO_V1 antigo;
  REG_MANUTENCAO linha;
  // Starts at 1 because the header carries no account, and stops at the end of the shorter file,
  // so lines added after the conversion keep their own value.
  for (int n = 1;; ++n) {
    const int codigoVelho = velho.Le(n, &antigo);
    // The current file is read only after a good read of the old one; otherwise the old file's
    // code is carried over, and one test below covers both failures.
    const int codigoAtual = codigoVelho == 0 ? atual.Le(n, &linha) : codigoVelho;
    if (codigoVelho == VQ_ERRO_FIM_ARQUIVO || codigoAtual == VQ_ERRO_FIM_ARQUIVO) break;
    if (codigoAtual != 0) {
      ok = false;
      break;
    }
    // Only this field comes from the old line; the rest was just read from the current file, so
    // later changes to the line survive. Running the step again writes the same value.
    linha.ipContabilOrcamento = antigo.ipContabilOrcamento;
    int registro = n;
    if (atual.Grava(&linha, registro, kTamanhoV2) != 0) {
      ok = false;
      break;
    }
  }
  return FechaOsDois(velho, atual) && ok;
}
