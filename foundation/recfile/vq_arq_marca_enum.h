// IVQArqMarcaEnum: the numbering of the record-file library's inter-process
// marks and the code each mark answers when it stays busy. CVQArqEx derives
// from it; it has no data.
#pragma once

struct IVQArqMarcaEnum {
  // The code PegaMarca returns when mark `marca` stays busy; 17396 for a
  // mark without a code of its own.
  static int CodigoMarcaOcupada(int marca);
};
