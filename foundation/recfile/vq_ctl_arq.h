// The control file "VQCTLARQ.DAT" of a folder: the names of the data files
// the record-file classes created there, so that a file that was created once
// and has gone missing is reported instead of silently created empty again.
//
// A record file of 32-byte records: record 0 is zero bytes, each further
// record one name (upper case, zero padded; a name of 32 characters or more
// has no terminating zero). Records are only appended. The control file is
// held open for writing (mode 'G', which keeps other writers out) from the
// lookup until the new file exists and is listed, which serialises the
// creators of one folder across processes and threads.
// REQUIRES: nothing beyond a usable platform.
#pragma once

#include <functional>
#include <string_view>

#include "foundation/recfile/vq_arq_ex.h"

class CVQCtlArq {
 public:
  static constexpr const char* kNome = "VQCTLARQ.DAT";
  static constexpr int kTamanhoRegistro = 32;

  // How a class lists its names.
  struct Regra {
    bool emMaiusculas;    // the stored text is put in upper case before it is compared
    int caracteres;       // characters of the name stored (at most 32)
    bool repeteOcupado;   // a control file held by another writer is tried once more after 50 ms
  };

  // Under the control file of `diretorio` (a folder part of a path, ending in
  // its separator, or empty for the current folder), created with its zero
  // header when missing: when `nome` is listed, sets `listado` and does
  // nothing else; otherwise runs `cria` (which creates the data file and
  // returns 0 or a code) and, when it succeeds, lists `nome`. Returns 0 or the
  // first code of a failed step.
  static int CriaListado(std::string_view diretorio, std::string_view nome, const Regra& regra,
                         const std::function<int()>& cria, bool& listado);
};
