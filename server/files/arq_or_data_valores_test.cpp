/*
 * Exercises the values file through real files in a test company folder, comparing what the object
 * reports with the bytes on disk. The fixture supplies one prepared object, a helper that stores a
 * run and returns its start, and a raw reader of the stored records. The cases cover appending,
 * rewriting in place, length limits, rounding, deletion, concurrent writers and a file held open
 * between reads. Test values rise by one within a run, so a misplaced record shows up by its
 * amount.
 */
#include "server/files/arq_or_data_valores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "foundation/recfile/vq_arquivo.h"
#include "platform/file.h"
#include "server/business/empresa_teste.h"
#include "server/files/cy_empacotado.h"

namespace vq::server::teste {
namespace {

// Takes ten-thousandths, the unit of CY: 10000 is 1.0000.
CY Cy(LONGLONG dezMilesimos) {
  CY c;
  c.int64 = dezMilesimos;
  return c;
}

// Value i is base + i and its month 1000 + i, so both tell the position of a record within its
// run.
std::vector<_OR_DATA_VALORESPS> Valores(int quantidade, LONGLONG base) {
  std::vector<_OR_DATA_VALORESPS> v(static_cast<std::size_t>(quantidade));
  for (int i = 0; i < quantidade; ++i) {
    PoeCy(&v[static_cast<std::size_t>(i)].vValor, base + i);
    v[static_cast<std::size_t>(i)].iMesAno = static_cast<USHORT>(1000 + i);
  }
  return v;
}

class ArqOrDataValoresTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepara(arquivo); }

  // Static, so that tests can prepare further objects on the same file; the create flag lets the
  // first write make it.
  static void Prepara(CArqOrDataValores& a) {
    a.SetNomeArquivo(EmpresaTeste::PastaWindows() + "ORDATVAL.DAT");
    a.SetCriaArquivo(1);
  }

  // The start is a copy: passing 0 appends and returns the first record number given, while
  // another start comes back unchanged.
  LONG Grava(CArqOrDataValores& a, const std::vector<_OR_DATA_VALORESPS>& v, LONG inicio) {
    EXPECT_EQ(a.SetQuantidade(static_cast<SHORT>(v.size())), S_OK);
    EXPECT_EQ(a.SetValores(v.data()), S_OK);
    EXPECT_EQ(a.GravaLista(&inicio), S_OK);
    return inicio;
  }

  // Reads past the class under test. Index 0 is the header record, so element n of the result is
  // record n.
  std::vector<REG_DATA_VALORES> Gravados() const {
    auto bytes = EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT"));
    std::vector<REG_DATA_VALORES> r(bytes.size() / 16);
    std::memcpy(r.data(), bytes.data(), r.size() * 16);
    return r;
  }

  EmpresaTeste empresa;
  CArqOrDataValores arquivo;
};

TEST_F(ArqOrDataValoresTest, AcrescimoVaiAoFimERegravacaoFicaNoLugar) {
  EXPECT_EQ(Grava(arquivo, Valores(10, 0), 0), 1);
  EXPECT_EQ(Grava(arquivo, Valores(3, 500), 0), 11);
  // The runs so far fill records 1..10 and 11..13; this one replaces 5..7, so records 4 and 8 must
  // keep their first values, 3 and 7.
  EXPECT_EQ(Grava(arquivo, Valores(3, 900), 5), 5);
  const auto g = Gravados();
  // The header plus 13 data records.
  ASSERT_EQ(g.size(), 14u);
  EXPECT_EQ(+CyEm(&g[4].vValor).int64, 3);
  EXPECT_EQ(+CyEm(&g[5].vValor).int64, 900);
  EXPECT_EQ(+CyEm(&g[7].vValor).int64, 902);
  EXPECT_EQ(+CyEm(&g[8].vValor).int64, 7);
  EXPECT_EQ(+CyEm(&g[11].vValor).int64, 500);
  EXPECT_EQ(+g[13].iMesAno, 1002);
  for (const auto& r : g) {
    EXPECT_EQ(+r.cFlags, 0);
    for (BYTE b : r.cReservado) EXPECT_EQ(b, 0);
  }
}

TEST_F(ArqOrDataValoresTest, RegravacaoPodePassarDoFimMasNaoComecarDepoisDele) {
  Grava(arquivo, Valores(4, 0), 0);
  EXPECT_EQ(Grava(arquivo, Valores(3, 70), 3), 3);  // records 3..5: extends the file by one
  EXPECT_EQ(Gravados().size(), 6u);
  auto v = Valores(2, 0);
  arquivo.SetQuantidade(2);
  arquivo.SetValores(v.data());
  // The file now ends at record 5, so a start of 6 would leave no gap and is still refused: only a
  // start of 0 appends.
  LONG inicio = 6;
  EXPECT_EQ(arquivo.GravaLista(&inicio), static_cast<HRESULT>(0x80043E95));
  inicio = -1;
  EXPECT_EQ(arquivo.GravaLista(&inicio), E_INVALIDARG);
  EXPECT_EQ(Gravados().size(), 6u);
}

TEST_F(ArqOrDataValoresTest, QuantidadesForaDe0a255SaoRecusadas) {
  auto v = Valores(256, 0);
  // SetQuantidade itself accepts both lengths; the refusal comes from the methods that use them.
  for (SHORT q : {SHORT{-1}, SHORT{256}}) {
    arquivo.SetQuantidade(q);
    EXPECT_EQ(arquivo.SetValores(v.data()), E_INVALIDARG);
    LONG inicio = 1;
    EXPECT_EQ(arquivo.LeLista(&inicio), E_INVALIDARG);
  }
  arquivo.SetQuantidade(0);
  ASSERT_EQ(arquivo.SetValores(v.data()), S_OK);
  LONG inicio = 0;
  EXPECT_EQ(arquivo.GravaLista(&inicio), S_OK);
  EXPECT_EQ(inicio, 0);
  // Writing the empty run succeeded without creating the file.
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORDATVAL.DAT")));
}

TEST_F(ArqOrDataValoresTest, ValoresSaemComDuasCasasESomaComQuatro) {
  std::vector<_OR_DATA_VALORESPS> v(2);
  PoeCy(&v[0].vValor, 123456);  // 12.3456
  v[0].iMesAno = 1900;
  PoeCy(&v[1].vValor, 1);  // 0.0001
  v[1].iMesAno = 1901;
  const LONG inicio = Grava(arquivo, v, 0);
  arquivo.SetQuantidade(2);
  ASSERT_EQ(arquivo.LeLista(&inicio), S_OK);
  std::vector<_OR_DATA_VALORESPS> lidos(2);
  ASSERT_EQ(arquivo.GetValores(lidos.data()), S_OK);
  // 12.3456 rounds to 12.35 and 0.0001 to 0, although the file holds all four decimals.
  EXPECT_EQ(+CyEm(&lidos[0].vValor).int64, 123500);
  EXPECT_EQ(+lidos[0].iMesAno, 1900);
  EXPECT_EQ(+CyEm(&lidos[1].vValor).int64, 0);
  // The odd starting amount shows whether SomaValores touched the total: it must be replaced on
  // success and survive a failure.
  CY total = Cy(-5);
  ASSERT_EQ(arquivo.SomaValores(inicio, 2, &total), S_OK);
  // 123456 + 1: the sum uses the stored amounts, not the rounded ones, which would give 123500.
  EXPECT_EQ(+total.int64, 123457);
  total = Cy(-5);
  EXPECT_EQ(arquivo.SomaValores(inicio + 5, 2, &total), static_cast<HRESULT>(0x80043E95));
  EXPECT_EQ(+total.int64, -5);
}

TEST_F(ArqOrDataValoresTest, ExclusaoMarcaOValor) {
  Grava(arquivo, Valores(3, 0), 0);
  ASSERT_EQ(arquivo.Exclui(2), S_OK);
  // Index 2 is record 2, because the header takes index 0.
  EXPECT_EQ(Gravados()[2].cFlags, kValorExcluido);
  EXPECT_EQ(arquivo.Exclui(4), static_cast<HRESULT>(0x80043E95));
}

// Appended runs of concurrent writers never interleave: every run is whole.
TEST_F(ArqOrDataValoresTest, AcrescimosConcorrentesNaoSeMisturam) {
  constexpr int kEscritores = 8, kRuns = 60, kTamanho = 12;
  std::vector<std::vector<LONG>> inicios(kEscritores);
  std::vector<std::thread> threads;
  for (int e = 0; e < kEscritores; ++e) {
    threads.emplace_back([&, e] {
      // Each thread has its own object, since one object serves one thread at a time; they meet
      // only in the file.
      CArqOrDataValores proprio;
      Prepara(proprio);
      for (int k = 0; k < kRuns; ++k) {
        // Bases lie at least 100 apart and a run has 12 values, so no two runs share an amount:
        // writer 2, run 3 holds 200300..200311.
        auto v = Valores(kTamanho, (e * 1000 + k) * 100);
        proprio.SetQuantidade(kTamanho);
        proprio.SetValores(v.data());
        LONG inicio = 0;
        if (proprio.GravaLista(&inicio) == S_OK) inicios[static_cast<std::size_t>(e)].push_back(inicio);
      }
    });
  }
  for (auto& t : threads) t.join();
  const auto g = Gravados();
  // One header and 8 * 60 * 12 = 5760 values: no run was lost or written over.
  ASSERT_EQ(g.size(), 1u + kEscritores * kRuns * kTamanho);
  for (int e = 0; e < kEscritores; ++e) {
    // A failed write stored no start, so it shows here as a missing entry.
    ASSERT_EQ(inicios[static_cast<std::size_t>(e)].size(), static_cast<std::size_t>(kRuns));
    for (int k = 0; k < kRuns; ++k) {
      const LONG inicio = inicios[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
      for (int j = 0; j < kTamanho; ++j)
        ASSERT_EQ(CyEm(&g[static_cast<std::size_t>(inicio + j)].vValor).int64, (e * 1000 + k) * 100 + j);
    }
  }
}

// Held over a pass, the values file is opened once for many runs and gives what
// single reads give; a write in between lands and is read back; released, the
// file is closed (an exclusive open gets it).
TEST_F(ArqOrDataValoresTest, PassagemSeguraOArquivoEntreAsLeituras) {
  const LONG a = Grava(arquivo, Valores(4, 100), 0);
  const LONG b = Grava(arquivo, Valores(2, 700), 0);
  int aberturas = 0;
  // Counts the opens; returning 0 lets the call go ahead.
  CVQArquivo::SetInjetorDeFalhas([&aberturas](CVQArquivo::Chamada chamada, std::string_view) -> DWORD {
    if (chamada == CVQArquivo::Chamada::Abre) ++aberturas;
    return 0;
  });
  struct Leitura {
    LONG inicio;
    SHORT quantidade;
    LONGLONG primeiro;  // the first value, four decimals
  };
  // The third run starts inside the first, at its value 102, and the last goes back to the start,
  // so the reads are not merely sequential.
  const Leitura leituras[] = {{a, 4, 100}, {b, 2, 700}, {a + 2, 2, 102}, {a, 1, 100}};
  CArqOrDataValores leitor;
  Prepara(leitor);
  leitor.SeguraLeituras(true);
  for (const Leitura& l : leituras) {
    ASSERT_EQ(leitor.SetQuantidade(l.quantidade), S_OK);
    ASSERT_EQ(leitor.LeLista(&l.inicio), S_OK);
    ASSERT_EQ(leitor.Valores().size(), static_cast<std::size_t>(l.quantidade));
    EXPECT_EQ(CyEm(&leitor.Valores()[0].vValor).int64, l.primeiro) << l.inicio;
  }
  EXPECT_EQ(aberturas, 1);
  // A write through the held object, then its run read back.
  const LONG c = Grava(leitor, Valores(3, 900), 0);
  // Run b has two records, so the appended run starts right after them.
  EXPECT_EQ(c, b + 2);
  ASSERT_EQ(leitor.SetQuantidade(3), S_OK);
  ASSERT_EQ(leitor.LeLista(&c), S_OK);
  EXPECT_EQ(CyEm(&leitor.Valores()[2].vValor).int64, 902);
  // A share mode of 0 makes the open fail while another handle to the file is open, which shows
  // whether the reader still holds it.
  const auto exclusivo = [&] {
    HANDLE h = CreateFileA((EmpresaTeste::PastaWindows() + "ORDATVAL.DAT").c_str(), GENERIC_READ, 0, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  };
  EXPECT_FALSE(exclusivo());
  // Ending the hold closes the file at once, without waiting for another read.
  leitor.SeguraLeituras(false);
  EXPECT_TRUE(exclusivo());
  // Not held, no read leaves the file open.
  ASSERT_EQ(leitor.LeLista(&a), S_OK);
  EXPECT_TRUE(exclusivo());
  // The injector is static and its lambda refers to a local counter, so it must be removed before
  // the test returns.
  CVQArquivo::SetInjetorDeFalhas(nullptr);
}

}  // namespace
}  // namespace vq::server::teste
