// The registry marker that names the last file on which a record-file
// operation failed: HKEY_LOCAL_MACHINE "SOFTWARE\VQ Davevuzi\Erros", values
// "Arquivo" (the file's name without folder) and "Usuario" ("0").
//
// Written without coordination between processes: the last writer wins.
// Nothing in the system reads it back except Limpa.
// REQUIRES: the platform registry is usable (VQ_ROOT set).
#pragma once

#include <string_view>

class CVQMarcaErro {
 public:
  static constexpr const char* kChave = "SOFTWARE\\VQ Davevuzi\\Erros";

  // Kind 'A': "Usuario" = "0", then "Arquivo" = nome. Any other kind returns
  // VQ_ERRO_ARGUMENTO and writes nothing; a key or value that cannot be
  // written returns VQ_ERRO_REGISTRO_WINDOWS.
  static int Marca(char tipo, std::string_view nome);

  // After a successful creation of `nome`: when "Arquivo" equals it (with
  // case), "Usuario" becomes "0" and "Arquivo" one blank. Nothing happens when
  // the key is missing; VQ_ERRO_REGISTRO_WINDOWS when "Arquivo" cannot be read.
  static int Limpa(std::string_view nome);
};
