/*
 * Turns the cause of a failed file operation into a rule by looking it up in a constant table, one
 * row per cause and one column per operation. TraduzFalha first brings the cause into range, then
 * returns a copy of the cell. The caller's retry loop asks that copy for the code of the current
 * try, so nothing is remembered here between tries.
 */
#include "foundation/recfile/vq_falha_arquivo.h"

#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"

namespace {

using R = FalhaArquivo;
// Ends the operation on the first failure, for causes where the table allows no further try.
constexpr R Ja(int codigo) { return {R::Imediata, codigo}; }
// Gives 0 on earlier tries and the specific code on the last: a sharing violation on Abre is tried
// again and ends as 16110.
constexpr R Ultima(int codigo) { return {R::NaUltimaTentativa, codigo}; }
// Differs from Ultima in that the cause is lost: when the tries run out the caller sees 16144.
constexpr R kRepete{R::Repete, VQ_ERRO_GENERICO};
constexpr R kGenerico = Ja(VQ_ERRO_GENERICO);

// Must stay one more than the highest cause, endOfFile = 14. A row left out of the table would be
// zero-filled, which reads as Imediata with code 0, the value that means success.
constexpr int kCausas = 15;
// Must match the number of OperacaoArquivo enumerators, whose values are the column indexes.
constexpr int kOperacoes = 7;

// Rows: causes 0..14 (none, generic, not found, bad path, too many open files,
// access denied, invalid file, remove current directory, directory full, bad
// seek, hardware I/O, sharing, lock, disk full, end of file). Columns: the
// operations in the order of OperacaoArquivo.
constexpr R kTabela[kCausas][kOperacoes] = {
    // Abre, Grava, LeRegistro, LeBytes, GravaBytes, Posiciona, Fecha
    {kRepete, kRepete, kGenerico, kGenerico, kGenerico, kGenerico, kGenerico},
    {kRepete, kRepete, kGenerico, kGenerico, kGenerico, kGenerico, kGenerico},
    {Ja(VQ_ERRO_NAO_ENCONTRADO), Ja(VQ_ERRO_NAO_ENCONTRADO), kGenerico, kGenerico,
     Ja(VQ_ERRO_NAO_ENCONTRADO), kGenerico, kGenerico},
    {Ja(VQ_ERRO_CAMINHO), Ja(VQ_ERRO_CAMINHO), kGenerico, kGenerico, Ja(VQ_ERRO_CAMINHO),
     kGenerico, kGenerico},
    {Ultima(VQ_ERRO_MUITOS_ABERTOS), kRepete, kGenerico, kGenerico, kGenerico, kGenerico,
     kGenerico},
    {Ultima(VQ_ERRO_ACESSO_NEGADO), Ultima(VQ_ERRO_ACESSO_NEGADO), Ja(VQ_ERRO_ACESSO_NEGADO),
     Ja(VQ_ERRO_ACESSO_NEGADO), Ja(VQ_ERRO_ACESSO_NEGADO), Ja(VQ_ERRO_ACESSO_NEGADO),
     Ja(VQ_ERRO_ACESSO_NEGADO)},
    {Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO),
     Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO), Ja(VQ_ERRO_ARQUIVO_INVALIDO),
     Ja(VQ_ERRO_ARQUIVO_INVALIDO)},
    {kRepete, kRepete, kGenerico, kGenerico, kGenerico, kGenerico, kGenerico},
    {Ja(VQ_ERRO_DIRETORIO_CHEIO), kRepete, kGenerico, kGenerico, kGenerico, kGenerico,
     kGenerico},
    {kRepete, Ja(VQ_ERRO_POSICIONA), Ja(VQ_ERRO_POSICIONA), Ja(VQ_ERRO_POSICIONA),
     Ja(VQ_ERRO_POSICIONA), Ja(VQ_ERRO_POSICIONA), kGenerico},
    {kRepete, Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE),
     Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE), Ja(VQ_ERRO_HARDWARE)},
    {Ultima(VQ_ERRO_COMPARTILHAMENTO), Ultima(VQ_ERRO_COMPARTILHAMENTO),
     Ja(VQ_ERRO_COMPARTILHAMENTO), Ja(VQ_ERRO_COMPARTILHAMENTO), Ja(VQ_ERRO_COMPARTILHAMENTO),
     Ja(VQ_ERRO_COMPARTILHAMENTO), Ja(VQ_ERRO_COMPARTILHAMENTO)},
    {Ultima(VQ_ERRO_BLOQUEIO), Ultima(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO),
     Ja(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO), Ja(VQ_ERRO_BLOQUEIO)},
    {Ultima(VQ_ERRO_DISCO_CHEIO), Ultima(VQ_ERRO_DISCO_CHEIO), kGenerico, kGenerico,
     Ja(VQ_ERRO_DISCO_CHEIO), kGenerico, kGenerico},
    {kRepete, kRepete, Ja(VQ_ERRO_FIM_ARQUIVO), Ja(VQ_ERRO_FIM_ARQUIVO), kGenerico,
     Ja(VQ_ERRO_FIM_ARQUIVO), kGenerico},
};

}  // namespace

FalhaArquivo TraduzFalha(OperacaoArquivo operacao, int causa) {
  // A failure reported without a cause is still a failure, so none is read as generic. The range
  // test has to come before the lookup because the cause is used directly as the row index.
  if (causa < 0 || causa >= kCausas || causa == CVQFileException::none)
    causa = CVQFileException::genericException;
  return kTabela[causa][static_cast<int>(operacao)];
}
