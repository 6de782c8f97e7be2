// For tests: a machine root of the test's own with an accounting folder
// "C:\CN\" inside it, a manual clock (record-file retries take no time), the
// record-file failure seam, and writers of real "CNLC" and "CNLG" files.
// REQUIRES: one per test; tests of one process do not run in parallel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/money/cy_operacoes.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_arquivo.h"
#include "platform/file.h"
#include "platform/time_source.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "testing/scoped_machine_root.h"

namespace vqteste {

// An entry of `valor` ten-thousandths from `debito` to `credito`.
inline REG_LANCAMENTO_CONTABIL Lancamento(ULONG debito, ULONG credito, LONGLONG valor, BYTE dia = 1,
                                          SHORT filial = 1, BYTE excluido = 0) {
  REG_LANCAMENTO_CONTABIL l{};
  PoeCy(&l.vValor, valor);
  l.iContaDebito = debito;
  l.iContaCredito = credito;
  l.iFilial = filial;
  l.cDia = dia;
  l.cExcluido = excluido;
  return l;
}

inline REG_LANCAMENTO_GERENCIAL Rateio(DWORD lancamento, ULONG gerencial, ULONG contabil, LONGLONG valor) {
  REG_LANCAMENTO_GERENCIAL r{};
  PoeCy(&r.vValor, valor);
  r.iLancamento = lancamento;
  r.iContaGerencial = gerencial;
  r.iContaContabil = contabil;
  return r;
}

// Writes real "CNLC" and "CNLG" files into an accounting folder (a Windows
// path ending with a backslash).
class ArquivosLancamentos {
 public:
  explicit ArquivosLancamentos(std::string pasta) : pasta_(std::move(pasta)) {}

  const std::string& pasta() const { return pasta_; }
  std::string Caminho(const char* prefixo, WORD mesAno) const { return pasta_ + NomeArquivoMensal(prefixo, mesAno); }

  // Appends the records to the month's file (created when missing).
  template <class Registro>
  void Grava(const char* prefixo, WORD mesAno, const std::vector<Registro>& registros) const {
    CVQArqEx arquivo;
    ASSERT_EQ(arquivo.Abre(Caminho(prefixo, mesAno), 'G', sizeof(Registro), 1, true), 0);
    for (const Registro& r : registros) {
      int numero = 0;
      ASSERT_EQ(arquivo.Grava(&r, numero), 0);
    }
    arquivo.Fecha();
  }
  void GravaLancamentos(WORD mesAno, const std::vector<REG_LANCAMENTO_CONTABIL>& l) const {
    Grava(kPrefixoLancamentos, mesAno, l);
  }
  void GravaRateios(WORD mesAno, const std::vector<REG_LANCAMENTO_GERENCIAL>& r) const {
    Grava(kPrefixoRateios, mesAno, r);
  }

 private:
  std::string pasta_;
};

// A machine root of its own with the folder "C:\CN\" and a manual clock.
class PastaLancamentos : public ArquivosLancamentos {
 public:
  PastaLancamentos() : ArquivosLancamentos("C:\\CN\\") {
    relogio_ = std::make_shared<vq::platform::ManualTimeSource>();
    vq::platform::SetTimeSource(relogio_);
    CreateDirectoryA("C:\\CN", nullptr);
  }
  ~PastaLancamentos() {
    CVQArquivo::SetInjetorDeFalhas(nullptr);
    vq::platform::SetTimeSource(nullptr);
  }
  PastaLancamentos(const PastaLancamentos&) = delete;
  PastaLancamentos& operator=(const PastaLancamentos&) = delete;

  // Calls of the record files fail with `erro` while the rule says so.
  static void Falha(std::function<DWORD(CVQArquivo::Chamada, std::string_view)> regra) {
    CVQArquivo::SetInjetorDeFalhas(std::move(regra));
  }

 private:
  vq::test::ScopedMachineRoot raiz_;
  std::shared_ptr<vq::platform::ManualTimeSource> relogio_;
};

}  // namespace vqteste
