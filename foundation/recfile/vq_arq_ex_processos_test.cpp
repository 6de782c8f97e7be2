// Record files shared by processes and threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/recfile/vq_arq.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_arq_test_util.h"
#include "foundation/recfile/vq_erro.h"

namespace {

using Chamada = CVQArquivo::Chamada;

// Record length for these tests. The longest mark, "2:149", fits with zeros to spare.
constexpr int L = 20;

class Compartilhado : public vqteste::ArquivoRegistroTeste {};

// Record of the append test: writer, sequence number.
std::string Marca(int escritor, int sequencia) {
  // The zero filling makes the bytes after the text predictable, so a whole record cut from the
  // file can be compared with a mark.
  char r[L] = {};
  std::snprintf(r, sizeof r, "%d:%d", escritor, sequencia);
  return std::string(r, sizeof r);
}

TEST_F(Compartilhado, TwoProcessesAppendingLoseNoRecord) {
  constexpr int kPorEscritor = 150;
  {
    // The scope ends the creating object before the children start; a writer still holding the
    // file would keep them out.
    CVQArqEx arq;
    ASSERT_EQ(arq.Abre(Caminho("ORDATVAL.DAT"), 'G', L, 1, true), 0);
  }
  // Holds both children back until they exist, so that their loops overlap. Each wait uses up one
  // send, hence two sends below.
  vqteste::Sinal partida;
  std::vector<Filho> filhos;
  for (int escritor = 1; escritor <= 2; ++escritor) {
    // Each step has its own exit code, so a failing child tells whether the open, the write, the
    // number or the close went wrong.
    filhos.push_back(NovoFilho([&, escritor] {
      partida.Espera();
      CVQArqEx arq;
      for (int i = 0; i < kPorEscritor; ++i) {
        // Open, append, close: as the budget files do for every operation.
        if (arq.Abre(Caminho("ORDATVAL.DAT"), 'G', L, 0, true) != 0) return 2;
        // Number 0 asks for an append and comes back as the record's number, at least 1 because
        // record 0 is the header.
        int numero = 0;
        if (arq.Grava(Marca(escritor, i).data(), numero) != 0) return 3;
        if (numero < 1) return 4;
        if (arq.Fecha() != 0) return 5;
      }
      return 0;
    }));
  }
  partida.Envia();
  partida.Envia();
  for (const Filho& pid : filhos) EXPECT_EQ(Espera(pid), 0);

  const std::string bytes = LeBruto("ORDATVAL.DAT");
  // One header and 300 records: 20 * 301 = 6020 bytes. Since the set below hides duplicates, it is
  // this size together with 300 distinct marks that proves nothing was lost or written twice.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(L * (1 + 2 * kPorEscritor)));
  std::set<std::string> vistos;
  for (std::size_t i = L; i < bytes.size(); i += L) vistos.insert(bytes.substr(i, L));
  for (int escritor = 1; escritor <= 2; ++escritor)
    for (int i = 0; i < kPorEscritor; ++i) EXPECT_EQ(vistos.count(Marca(escritor, i)), 1u);
}

TEST_F(Compartilhado, ReaderSeesAnotherProcessesRewriteOnceItsWindowIsStale) {
  GravaRegistros("ORMANUT.DAT", L, 10);
  CVQArqEx leitor;
  ASSERT_EQ(leitor.Abre(Caminho("ORMANUT.DAT"), 'L', L, 0, true), 0);
  std::string registro(L, '\0');
  // This read fills the window that must survive the close and answer after the reopening.
  ASSERT_EQ(leitor.Le(4, registro.data()), 0);
  ASSERT_EQ(leitor.Fecha(), 0);

  const Filho pid = NovoFilho([&] {
    CVQArqEx escritor;
    if (escritor.Abre(Caminho("ORMANUT.DAT"), 'G', L, 0, true) != 0) return 2;
    int numero = 4;
    return escritor.Grava(Registro(L, 'P').data(), numero) == 0 ? 0 : 3;
  });
  ASSERT_EQ(Espera(pid), 0);

  // Within the minute the window still answers; other processes' writes are
  // not announced to it.
  ASSERT_EQ(leitor.Abre(Caminho("ORMANUT.DAT"), 'L', L, 0, false), 0);
  ASSERT_EQ(leitor.Le(4, registro.data()), 0);
  EXPECT_EQ(registro, Registro(L, ByteDe(4)));
  // One millisecond beyond the validity; at exactly kValidadeCacheMs the window would still count.
  relogio_->Advance(CVQArqEx::kValidadeCacheMs + 1);
  ASSERT_EQ(leitor.Le(4, registro.data()), 0);
  EXPECT_EQ(registro, Registro(L, 'P'));
}

TEST_F(Compartilhado, FileHeldByAnotherWriterGetsTheRetriesThenSharingViolation) {
  GravaRegistros("ORMANUT.DAT", L, 2);
  // The first signal tells the parent that the child holds the file, the second keeps the child
  // alive until the checks are done.
  vqteste::Sinal aberto, fim;
  const Filho pid = NovoFilho([&] {
    CVQArqEx dono;
    if (dono.Abre(Caminho("ORMANUT.DAT"), 'G', L, 0, true) != 0) return 2;
    aberto.Envia();
    fim.Espera();
    return 0;
  });
  ASSERT_TRUE(aberto.Espera());
  CVQArqEx arq;
  EXPECT_EQ(arq.Abre(Caminho("ORMANUT.DAT"), 'G', L, 0, true), VQ_ERRO_COMPARTILHAMENTO);
  // Sixty tries have 59 pauses of 10 ms between them, which gives the 590 ms on the test clock.
  EXPECT_EQ(Chamadas(Chamada::Abre), 60);
  EXPECT_EQ(relogio_->SleptMilliseconds(), 590u);
  EXPECT_EQ(Marcador(), "ORMANUT.DAT");
  // Readers are never kept out by a writer.
  CVQArqEx leitor;
  EXPECT_EQ(leitor.Abre(Caminho("ORMANUT.DAT"), 'L', L, 0, true), 0);
  fim.Envia();
  EXPECT_EQ(Espera(pid), 0);
  EXPECT_EQ(arq.Abre(Caminho("ORMANUT.DAT"), 'G', L, 0, true), 0);
}

TEST_F(Compartilhado, TwoOpensInOneProcessExcludeEachOther) {
  GravaRegistros("F.DAT", L, 1);
  CVQArqEx a, b;
  ASSERT_EQ(a.Abre(Caminho("F.DAT"), 'G', L, 0, true), 0);
  // Mode 'C' would start the file anew, but the refusal comes before its contents are touched:
  // header and record are still there.
  EXPECT_EQ(b.Abre(Caminho("F.DAT"), 'C', L, 0, true), VQ_ERRO_COMPARTILHAMENTO);
  EXPECT_EQ(LeBruto("F.DAT").size(), 2u * L);
  // The other record file class respects the same hold.
  CVQarq c;
  EXPECT_EQ(c.Abre(Caminho("F.DAT"), 'G', L, 0), VQ_ERRO_COMPARTILHAMENTO);
}

TEST_F(Compartilhado, ProcessesCreatingOneFileAtOnceAllSucceed) {
  constexpr int kProcessos = 4;
  // A new name in each round makes the children race for a real creation every time.
  for (int rodada = 0; rodada < 5; ++rodada) {
    const std::string nome = "NOVO" + std::to_string(rodada) + ".DAT";
    vqteste::Sinal partida;
    std::vector<Filho> filhos;
    for (int i = 0; i < kProcessos; ++i) {
      filhos.push_back(NovoFilho([&, i] {
        partida.Espera();
        // Odd children use one class and even ones the other, so both must agree on how a file is
        // created and listed.
        if (i % 2) {
          CVQArqEx arq;
          return arq.Abre(Caminho(nome), 'L', L, 1, true) == 0 ? 0 : 2;
        }
        CVQarq arq;
        return arq.Abre(Caminho(nome), 'L', L, 1) == 0 ? 0 : 3;
      }));
    }
    for (int i = 0; i < kProcessos; ++i) partida.Envia();
    for (const Filho& pid : filhos) EXPECT_EQ(Espera(pid), 0) << nome;
    EXPECT_EQ(LeBruto(nome), std::string(L, '\0')) << nome;
  }
  // Every name listed once, the control file intact.
  const std::vector<std::string> nomes = Controle();
  ASSERT_EQ(nomes.size(), 5u);
  for (int rodada = 0; rodada < 5; ++rodada)
    EXPECT_EQ(std::count(nomes.begin(), nomes.end(), Preenchido("NOVO" + std::to_string(rodada) + ".DAT")), 1);
  // The control file begins with a 32-byte zero header, which concurrent listings must leave
  // alone.
  EXPECT_EQ(LeBruto("VQCTLARQ.DAT").substr(0, 32), std::string(32, '\0'));
}

TEST_F(Compartilhado, ThreadsWithObjectsOfTheirOwn) {
  constexpr int kRegistros = 50;
  GravaRegistros("T.DAT", L, kRegistros);
  std::atomic<bool> parar{false};
  std::atomic<int> erros{0};
  std::thread escritor([&] {
    CVQArqEx arq;
    for (int volta = 0; volta < 200; ++volta) {
      if (arq.Abre(Caminho("T.DAT"), 'G', L, 0, true) != 0) {
        ++erros;
        continue;
      }
      // Runs through records 1 to 50 again and again, so it rewrites and never appends.
      int numero = 1 + volta % kRegistros;
      if (arq.Grava(Registro(L, volta % 2 ? 'X' : 'Y').data(), numero) != 0) ++erros;
      arq.Fecha();
    }
    // Set after the last turn; the readers loop until they see it, so the writer is joined first.
    parar = true;
  });
  std::vector<std::thread> leitores;
  for (int t = 0; t < 3; ++t) {
    leitores.emplace_back([&, t] {
      CVQArqEx arq;
      std::string registro(L, '\0');
      int n = t;
      while (!parar) {
        // The last argument lets a window that is still good answer without opening the file, so
        // readers mix cached and real reads while the writer works.
        if (arq.Abre(Caminho("T.DAT"), 'L', L, 0, false) != 0) {
          ++erros;
          continue;
        }
        // Steps by 8 and wraps within 1 to 50: 8 leads to 16, and 48 to 6.
        n = 1 + (n + 7) % kRegistros;
        if (arq.Le(n, registro.data()) != 0) ++erros;
        arq.Fecha();
      }
    });
  }
  escritor.join();
  for (auto& t : leitores) t.join();
  EXPECT_EQ(erros.load(), 0);
}

}  // namespace
