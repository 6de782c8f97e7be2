/*
 * Runs CLancamentosMes against real month files and checks how a read answers: S_OK with the
 * record, S_FALSE where there is none, a negative HRESULT for a true failure. Each test first
 * builds its own PastaLancamentos, which supplies the folder and writes the records. Trouble comes
 * in through the file system (a directory in a file's place, a shortened file) or through the
 * fixture's failure rule, which acts on calls made after it is set.
 */
#include "server/entries/lancamentos_mes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_marca_erro.h"
#include "platform/path_map.h"
#include "platform/registry.h"
#include "server/entries/lancamentos_teste.h"
#include "server/files/cy_empacotado.h"

namespace {

using vqteste::Lancamento;

const WORD kMarco2014 = MesAnoComoMA(3, 2014);

// Turns a Windows path into the host's own, which std::filesystem needs. The function returns a
// value, so it can only use EXPECT: a failed mapping is reported and the caller goes on with
// whatever the string holds.
std::string Hospedeiro(const std::string& caminho) {
  std::string host;
  EXPECT_EQ(vq::platform::MapPath(caminho, &host), ERROR_SUCCESS);
  return host;
}

TEST(LancamentosMes, LeOsRegistrosDoMesAteOFim) {
  vqteste::PastaLancamentos pasta;
  pasta.GravaLancamentos(kMarco2014, {Lancamento(11, 12, 10000, 3), Lancamento(13, 14, 20000, 31)});
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  REG_LANCAMENTO_CONTABIL l{};
  WORD m = 0;
  ASSERT_EQ(mes.LeLancamento(2, &l, &m), S_OK);
  // The unary plus makes a copy of the field: gtest takes its arguments by reference, and a
  // reference cannot bind to a field of a packed record.
  EXPECT_EQ(+l.iContaDebito, 13u);
  EXPECT_EQ(+l.cDia, 31);
  EXPECT_EQ(m, kMarco2014);
  EXPECT_EQ(mes.LeLancamento(3, &l, &m), S_FALSE);
  EXPECT_EQ(mes.LeLancamento(0, &l, &m), S_FALSE) << "record 0 is the header";
  REG_LANCAMENTO_GERENCIAL r{};
  EXPECT_EQ(mes.LeRateio(1, &r), S_FALSE) << "the missing CNLG file was created empty";
}

// The file the registry's error key names, "" when none.
std::string ArquivoMarcado() {
  HKEY chave = nullptr;
  // A key that cannot be opened counts as no marked file, so a machine root without the key passes
  // the test below.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CVQMarcaErro::kChave, 0, KEY_READ, &chave) != ERROR_SUCCESS) return "";
  char nome[300] = {};
  // One byte less than the buffer, so the last byte stays zero and the name is terminated even if
  // the stored value is not.
  DWORD tamanho = sizeof nome - 1;
  RegQueryValueExA(chave, "Arquivo", nullptr, nullptr, reinterpret_cast<BYTE*>(nome), &tamanho);
  RegCloseKey(chave);
  return nome;
}

TEST(LancamentosMes, OFimDoMesNaoMarcaErro) {
  vqteste::PastaLancamentos pasta;
  pasta.GravaLancamentos(kMarco2014, {Lancamento(11, 12, 10000)});
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  REG_LANCAMENTO_CONTABIL l{};
  WORD m = 0;
  REG_LANCAMENTO_GERENCIAL r{};
  EXPECT_EQ(mes.LeLancamento(2, &l, &m), S_FALSE);
  EXPECT_EQ(mes.LeRateio(1, &r), S_FALSE);
  // "CNL" is the common start of both prefixes, so one search covers the entries' and the
  // apportionments' file.
  EXPECT_EQ(ArquivoMarcado().find("CNL"), std::string::npos) << ArquivoMarcado();
}

TEST(LancamentosMes, ArquivoQueFaltaECriadoVazioNaPastaContabil) {
  vqteste::PastaLancamentos pasta;
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  REG_LANCAMENTO_CONTABIL l{};
  WORD m = 0;
  EXPECT_EQ(mes.LeLancamento(1, &l, &m), S_FALSE);
  mes.Fecha();
  for (const char* prefixo : {kPrefixoLancamentos, kPrefixoRateios}) {
    const std::string host = Hospedeiro(pasta.Caminho(prefixo, kMarco2014));
    ASSERT_TRUE(std::filesystem::exists(host)) << host;
    // A header takes the room of one record, 46 bytes for entries and 20 for apportionments.
    // Comparing pointers is enough here, since the loop's list holds the address of the constant
    // itself.
    EXPECT_EQ(std::filesystem::file_size(host), prefixo == kPrefixoLancamentos ? 46u : 20u) << "header only";
  }
}

TEST(LancamentosMes, ArquivoQueExisteENaoAbreFalhaComOCodigo) {
  vqteste::PastaLancamentos pasta;
  pasta.GravaLancamentos(kMarco2014, {Lancamento(11, 12, 10000)});
  const std::string alvo = Hospedeiro(pasta.Caminho(kPrefixoRateios, kMarco2014));
  std::filesystem::create_directory(alvo);  // a folder where the file should be
  CLancamentosMes mes;
  const HRESULT hr = mes.Abre(pasta.pasta(), kMarco2014);
  EXPECT_LT(hr, 0);
  // The upper half 0x8004 marks a failure of the interface facility; the lower 16 bits carry the
  // code and are left out of the comparison.
  EXPECT_EQ(static_cast<DWORD>(hr) & 0xFFFF0000u, 0x80040000u) << std::hex << hr;
}

TEST(LancamentosMes, FalhaDeLeituraQueNaoEFimDoArquivoEErro) {
  vqteste::PastaLancamentos pasta;
  pasta.GravaLancamentos(kMarco2014, {Lancamento(11, 12, 10000)});
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  // Set after Abre, so the open succeeds and the first read, which loads the file, meets the
  // fault. Returning 0 lets a call go through.
  pasta.Falha([](CVQArquivo::Chamada c, std::string_view) -> DWORD {
    return c == CVQArquivo::Chamada::Le ? ERROR_READ_FAULT : 0;
  });
  REG_LANCAMENTO_CONTABIL l{};
  WORD m = 0;
  const HRESULT hr = mes.LeLancamento(1, &l, &m);
  EXPECT_LT(hr, 0);
  // The end of the file has a code of its own and is answered with S_FALSE elsewhere; a read fault
  // must not be taken for it.
  EXPECT_NE(hr, HresultDeErroVQ(VQ_ERRO_FIM_ARQUIVO));
}


// Files of more records than one read asks for come in whole and in order,
// also across the reads' boundaries, and a second month reuses the buffers.
TEST(LancamentosMes, ArquivoGrandeLidoPorInteiroEmOrdem) {
  vqteste::PastaLancamentos pasta;
  constexpr LONG kQuantidade = 50000;  // 2.3 MB: three reads of 1 MiB
  std::vector<REG_LANCAMENTO_CONTABIL> muitos;
  for (LONG n = 1; n <= kQuantidade; ++n) muitos.push_back(Lancamento(static_cast<ULONG>(n), 7, n));
  const WORD abril = static_cast<WORD>(kMarco2014 + 1);
  pasta.GravaLancamentos(kMarco2014, muitos);
  pasta.GravaLancamentos(abril, {Lancamento(3, 4, 5)});
  CLancamentosMes mes;
  // Long, short, long again: April's single record must not let March's leftovers in the reused
  // buffers show, and March must then load whole once more.
  for (WORD m : {kMarco2014, abril, kMarco2014}) {
    ASSERT_EQ(mes.Abre(pasta.pasta(), m), S_OK);
    const LONG quantidade = m == abril ? 1 : kQuantidade;
    // 1 MiB holds 22795 whole records of 46 bytes (1048570 bytes), so 22795/22796 and 45590/45591
    // are the neighbours on either side of one and two such loads.
    for (LONG n : {LONG{1}, LONG{22795}, LONG{22796}, LONG{45590}, LONG{45591}, kQuantidade}) {
      if (n > quantidade) continue;
      REG_LANCAMENTO_CONTABIL l{};
      WORD lido = 0;
      ASSERT_EQ(mes.LeLancamento(n, &l, &lido), S_OK) << n;
      EXPECT_EQ(+l.iContaDebito, m == abril ? 3u : static_cast<ULONG>(n));
      EXPECT_EQ(CyEm(&l.vValor).int64, m == abril ? 5 : n);
    }
    REG_LANCAMENTO_CONTABIL l{};
    WORD lido = 0;
    EXPECT_EQ(mes.LeLancamento(quantidade + 1, &l, &lido), S_FALSE);
  }
}

// A file cut short between its open and its first read: the records still
// there are read and the walk ends at them, without a failure.
TEST(LancamentosMes, ArquivoEncurtadoDepoisDeAbertoTerminaNoQueRestou) {
  vqteste::PastaLancamentos pasta;
  std::vector<REG_LANCAMENTO_CONTABIL> cinco;
  for (ULONG n = 1; n <= 5; ++n) cinco.push_back(Lancamento(n, 9, 100));
  pasta.GravaLancamentos(kMarco2014, cinco);
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  // Must come before the first read: that read loads the whole file, and a later cut would go
  // unnoticed.
  std::filesystem::resize_file(Hospedeiro(pasta.Caminho(kPrefixoLancamentos, kMarco2014)),
                               4 * sizeof(REG_LANCAMENTO_CONTABIL));  // the header and 3 records
  REG_LANCAMENTO_CONTABIL l{};
  WORD m = 0;
  ASSERT_EQ(mes.LeLancamento(3, &l, &m), S_OK);
  EXPECT_EQ(+l.iContaDebito, 3u);
  // Record 4 was there when the file was opened, yet its loss reads as the end.
  EXPECT_EQ(mes.LeLancamento(4, &l, &m), S_FALSE);
}

// A walk over the entries alone never reads the apportionments' file.
TEST(LancamentosMes, LancamentosSemRateiosNaoLeemOArquivoDeRateios) {
  vqteste::PastaLancamentos pasta;
  pasta.GravaLancamentos(kMarco2014, {Lancamento(11, 12, 10000)});
  pasta.GravaRateios(kMarco2014, {vqteste::Rateio(1, 5, 11, 10000)});
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  // Fails reads of the "CNLG" file alone, so the entries can be walked to their end only if that
  // walk leaves the apportionments untouched.
  pasta.Falha([](CVQArquivo::Chamada c, std::string_view caminho) -> DWORD {
    return c == CVQArquivo::Chamada::Le && caminho.find("CNLG") != std::string_view::npos ? ERROR_READ_FAULT : 0;
  });
  REG_LANCAMENTO_CONTABIL l{};
  WORD m = 0;
  EXPECT_EQ(mes.LeLancamento(1, &l, &m), S_OK);
  EXPECT_EQ(mes.LeLancamento(2, &l, &m), S_FALSE);
  REG_LANCAMENTO_GERENCIAL r{};
  EXPECT_LT(mes.LeRateio(1, &r), 0) << "the apportionments are read when asked for, and their failure shows";
}

}  // namespace
