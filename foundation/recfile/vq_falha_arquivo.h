// How a failed file operation of the record-file classes turns into a code.
//
// Each failure of the platform carries a cause (CVQFileException numbering).
// Per operation a cause gives either a code at once, a code only when the
// cause is met on the last allowed try (earlier tries are repeated), or a
// repetition that ends in VQ_ERRO_GENERICO when the tries run out. Operations
// that do not retry treat every rule as "at once".
#pragma once

enum class OperacaoArquivo {
  Abre,          // open
  Grava,         // record write and header write
  LeRegistro,    // record read
  LeBytes,       // raw read
  GravaBytes,    // raw write
  Posiciona,     // position
  Fecha,         // close
};

struct FalhaArquivo {
  enum Regra { Imediata, NaUltimaTentativa, Repete };
  Regra regra;
  int codigo;  // the code of the rule; VQ_ERRO_GENERICO for Repete

  // The code to return now, or 0 to try again.
  int CodigoNaTentativa(bool ultima) const {
    if (regra == Imediata) return codigo;
    return ultima ? codigo : 0;
  }
};

// The rule for a cause (0 to 14) of an operation. A cause outside that range
// is read as the generic cause. The open's "file not found" rule is the code
// for an open that does not create the file.
FalhaArquivo TraduzFalha(OperacaoArquivo operacao, int causa);

// TraduzFalha for operations that never retry: the code, whatever the rule.
inline int CodigoDaFalha(OperacaoArquivo operacao, int causa) {
  return TraduzFalha(operacao, causa).codigo;
}
