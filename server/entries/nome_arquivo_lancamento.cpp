/*
 * Builds monthly file names and tells which runs of months get distinct ones.
 */
#include "server/entries/nome_arquivo_lancamento.h"

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"

std::string NomeArquivoMensal(const char* prefixo, WORD mesAno) {
  char texto[kTamanhoTextoData] = {};
  MAcomoTexto(mesAno, texto, false);  // "MM/YY"
  std::string nome(prefixo);
  // From "03/14" takes "03" and, past the slash, "14": CNLC0314.DAT.
  nome.append(texto, 2).append(texto + 3, 2).append(".DAT");
  return nome;
}

bool MesesComArquivoProprio(WORD primeiro, LONG quantidade) {
  if (quantidade <= 0) return true;
  static const LONG kPrimeiro = MesAnoComoMA(1, 1950);
  static const LONG kUltimo = MesAnoComoMA(12, 2049);
  // From January 1950, 1200 months just fit; 1201 do not.
  return primeiro >= kPrimeiro && LONG{primeiro} + quantidade - 1 <= kUltimo;
}
