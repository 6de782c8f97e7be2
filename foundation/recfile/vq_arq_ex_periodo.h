// CVQArqEx_: a record file of a family of files that differ only by a period
// in their names (one file per month, as the accounting module keeps its
// entries): directory + prefix + period + extension. A subclass gives the
// prefix; the directory (used as given, normally ending with a backslash) and
// the extension (".DAT" by default) are set on the object.
//
// Names are built into the caller's buffer only when the whole name fits it
// and the path limit (259 characters); otherwise nothing is written and null
// is returned. Month names (MMYY) exist for the months whose two-digit year
// reads back as the same year: January 1950 to December 2049.
//
// REQUIRES: one thread at a time per object.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/dates/vq_mes_ano.h"
#include "foundation/recfile/vq_arq_ex.h"

class CVQArqEx_ : public CVQArqEx {
 public:
  // The file-name prefix of the family ("CNLC").
  virtual std::string Prefixo() const = 0;

  // Extension = "." + text; returns the previous extension.
  std::string SetExtensao(std::string_view texto);
  std::string SetDiretorio(std::string_view texto);
  const std::string& GetExtensao() const { return extensao_; }
  const std::string& GetDiretorio() const { return diretorio_; }

  // directory + prefix + extension.
  char* MontaNome(char* buffer, std::size_t tamanho) const;
  // directory + prefix + MMYY + extension.
  char* MontaNomeMes(char* buffer, std::size_t tamanho, WORD mesAno) const;
  // directory + prefix + YYYYMM + extension, for a valid period.
  char* MontaNomePeriodo(char* buffer, std::size_t tamanho, const CVQMesAno& periodo) const;
  // The same names as texts; empty when they cannot be built.
  std::string NomeArquivo() const;
  std::string NomeArquivoMes(WORD mesAno) const;
  std::string NomeArquivoPeriodo(const CVQMesAno& periodo) const;

  static bool Existe(std::string_view caminho);
  bool ExisteArquivo() const;
  bool ExisteArquivoMes(WORD mesAno) const;
  bool ExisteArquivoPeriodo(const CVQMesAno& periodo) const;

  // The months (periods) for which a file of the object's family exists in
  // its directory, each stored under its own value; names whose period part
  // is not a month are left out. 0, or the search's system error or-ed with
  // 0x80070000.
  static HRESULT ListaArquivosMes(const CVQArqEx_& arquivo, std::map<WORD, WORD>& meses);
  static HRESULT ListaArquivosPeriodo(const CVQArqEx_& arquivo, std::map<WORD, CVQMesAno>& periodos);

  // The month numbers MontaNomeMes names.
  static WORD PrimeiroMesNomeavel();
  static WORD UltimoMesNomeavel();

 private:
  char* Copia(const std::string& nome, char* buffer, std::size_t tamanho) const;

  std::string extensao_ = ".DAT";
  std::string diretorio_;
};
