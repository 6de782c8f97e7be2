/*
 * Runs CBaseOrManutencao on real files in a test company's folder, with the branch permissions
 * supplied by the fixture instead of the server. Tests write lines and runs of values through orc,
 * then compare return codes, what is read back and often the raw bytes of the files, which shows
 * that a refused call wrote nothing. Where the result must come from disk and not from orc's own
 * index, or another kind of budget is needed, a second object is opened with Prepara. The
 * permission table is shared by all objects of a test and can be changed halfway through it.
 */
#include "server/business/base_or_manutencao.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "foundation/recfile/vq_arquivo.h"
#include "platform/file.h"
#include "server/business/base_or_mestre.h"
#include "server/business/empresa_teste.h"
#include "server/files/cy_empacotado.h"

namespace vq::server::teste {
namespace {

// Expected when a record number lies past the last record of a file.
constexpr HRESULT kFimArquivo = static_cast<HRESULT>(0x80043E95);

// Branch f has its entry at 2 + f, so hiding branch 3 clears entry 5. The first two entries stay
// 0.
TabelaPermissoesFilial Tabela(std::initializer_list<USHORT> ocultas = {}) {
  TabelaPermissoesFilial t{};
  for (std::size_t i = 2; i < t.size(); ++i) t[i] = 1;
  for (USHORT f : ocultas) t[2 + f] = 0;
  return t;
}

// Start and count of the run stay 0, so Grava accepts the line without looking into the values
// file.
_OR_MANUTENCAOPS Linha(USHORT filial, ULONG contabil, ULONG gerencial) {
  _OR_MANUTENCAOPS l{};
  l.chave = {filial, contabil, gerencial};
  std::snprintf(reinterpret_cast<char*>(l.cDescricao), sizeof l.cDescricao, "Linha %u/%u/%u", filial,
                contabil, gerencial);
  return l;
}

// Amounts are in ten-thousandths, so 1000000 means 100.0000. Months count up from 1800, which
// gives the second value 1801.
std::vector<_OR_DATA_VALORESPS> Valores(std::initializer_list<LONGLONG> dezMilesimos) {
  std::vector<_OR_DATA_VALORESPS> v;
  USHORT mes = 1800;
  for (LONGLONG d : dezMilesimos) {
    _OR_DATA_VALORESPS x{};
    PoeCy(&x.vValor, static_cast<LONGLONG>(d));
    x.iMesAno = mes++;
    v.push_back(x);
  }
  return v;
}

class BaseOrManutencaoTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepara(orc); }

  void Prepara(CBaseOrManutencao& o, BYTE tipo = 0) {
    // The table is copied at each query, so a test that changes tabela sees the effect at the next
    // count or new line.
    o.SetBuscaPermissoes([this](const CBase&, TabelaPermissoesFilial& t) {
      ++consultas;
      t = tabela;
      return S_OK;
    });
    // A failed ASSERT leaves only Prepara, and the calling test goes on, so later failures may
    // follow from this one.
    ASSERT_EQ(o.Inicializa(std::string_view(EmpresaTeste::kEmpresa), 1, 1, tipo), S_OK);
  }

  // A failed write returns -1, which no record has, so comparisons with the result fail too.
  LONG Grava(const _OR_MANUTENCAOPS& linha, LONG posicao = 0) {
    LONG n = -1;
    EXPECT_EQ(orc.Grava(posicao, linha, 0, &n), S_OK);
    return n;
  }

  LONG Quantidade(CBaseOrManutencao& o) {
    LONG q = -1;
    EXPECT_EQ(o.BuscaQuantidade(&q), S_OK);
    return q;
  }

  // The count has to come first: it builds the index and gives the exact size that BuscaPonteiros
  // is asked for.
  std::vector<LONG> Ponteiros(CBaseOrManutencao& o) {
    std::vector<LONG> p(static_cast<std::size_t>(Quantidade(o)));
    EXPECT_EQ(o.BuscaPonteiros(static_cast<LONG>(p.size()), p.data()), S_OK);
    return p;
  }

  // Raw bytes of the competence file, taken before and after a call to show whether it wrote
  // anything.
  std::vector<unsigned char> Linhas() const { return EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")); }

  // Declared before orc and therefore destroyed after it, so the test company outlives the object
  // that uses its files.
  EmpresaTeste empresa;
  TabelaPermissoesFilial tabela = Tabela();
  // Atomic because the test with concurrent writers runs the permission callback from several
  // threads at once.
  std::atomic<int> consultas{0};
  CBaseOrManutencao orc;
};

TEST_F(BaseOrManutencaoTest, GravaLeListaEExclui) {
  const LONG a = Grava(Linha(1, 10, 20));
  const LONG b = Grava(Linha(1, 11, 20));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Ponteiros(orc), (std::vector<LONG>{1, 2}));

  _OR_MANUTENCAOPS lida{};
  ASSERT_EQ(orc.Le(b, &lida), S_OK);
  // The plus sign makes a temporary value. EXPECT_EQ takes its arguments by reference, which a
  // packed field or a bit-field may not allow.
  EXPECT_EQ(+lida.chave.ipContabil, 11u);
  EXPECT_STREQ(reinterpret_cast<const char*>(lida.cDescricao), "Linha 1/11/20");

  ASSERT_EQ(orc.Exclui(a), S_OK);
  // A new object has no index yet, so its list comes from the file and shows that the deletion was
  // stored.
  CBaseOrManutencao outro;
  Prepara(outro);
  EXPECT_EQ(Ponteiros(outro), (std::vector<LONG>{2}));
  ASSERT_EQ(outro.Le(a, &lida), S_OK);  // a deleted line is still read
  EXPECT_EQ(+lida.chave.ipContabil, 10u);
}

TEST_F(BaseOrManutencaoTest, ChaveRepetidaDaMenos10ENaoGrava) {
  Grava(Linha(1, 10, 20));
  const auto antes = Linhas();
  // The 77 must survive, as a refused Grava leaves the output position alone.
  LONG n = 77;
  EXPECT_EQ(orc.Grava(0, Linha(1, 10, 20), 0, &n), -10);
  EXPECT_EQ(n, 77);
  EXPECT_EQ(Linhas(), antes);
  LONG existente = 0;
  ASSERT_EQ(orc.ExisteChave(10, 20, 1, &existente), S_OK);
  EXPECT_EQ(existente, 1);
  // The same accounts in another branch are a different key; the answer must also replace the 1
  // left by the lookup before.
  ASSERT_EQ(orc.ExisteChave(10, 20, 2, &existente), S_OK);
  EXPECT_EQ(existente, 0);
}

TEST_F(BaseOrManutencaoTest, ContasQueSoDiferemAcimaDe16BitsSaoChavesDiferentes) {
  // 65541 and 131077 are 65536 + 5 and 131072 + 5, so both have 5 in their low 16 bits, and 65546
  // likewise shares 10 with account 10. A key cut to 16 bits would make these three lines
  // duplicates.
  Grava(Linha(1, 10, 65541));
  EXPECT_EQ(Grava(Linha(1, 10, 131077)), 2);
  EXPECT_EQ(Grava(Linha(1, 65546, 65541)), 3);
  LONG n = 0;
  ASSERT_EQ(orc.ExisteChave(10, 131077, 1, &n), S_OK);
  EXPECT_EQ(n, 2);
}

TEST_F(BaseOrManutencaoTest, LinhaJaExcluidaNaReconstrucaoNaoImpedeAChave) {
  Grava(Linha(1, 10, 20));
  ASSERT_EQ(orc.Exclui(1), S_OK);
  // The index of this object is built after the deletion, so the deleted line never enters it.
  CBaseOrManutencao outro;
  Prepara(outro);
  EXPECT_EQ(Quantidade(outro), 0);
  LONG n = 0;
  ASSERT_EQ(outro.Grava(0, Linha(1, 10, 20), 0, &n), S_OK);
  // The deleted record keeps its place and is not reused, so the new line becomes record 2.
  EXPECT_EQ(n, 2);
}

TEST_F(BaseOrManutencaoTest, AcrescimoAparecePorUltimoNaLista) {
  Grava(Linha(1, 1, 1));
  Grava(Linha(1, 2, 1));
  // Counting here builds the index before the third line is added, so the append has to show up in
  // a list that already existed.
  EXPECT_EQ(Quantidade(orc), 2);
  Grava(Linha(1, 3, 1));
  EXPECT_EQ(Ponteiros(orc), (std::vector<LONG>{1, 2, 3}));
}

TEST_F(BaseOrManutencaoTest, FilialOcultaNaoEContadaNemImpedeAChave) {
  Grava(Linha(3, 1, 1));
  Grava(Linha(1, 1, 1));
  // Both lines were written while every branch was visible. Hiding branch 3 now leaves only record
  // 2 in the list.
  tabela = Tabela({3});
  EXPECT_EQ(Ponteiros(orc), (std::vector<LONG>{2}));
  LONG n = 0;
  ASSERT_EQ(orc.Grava(0, Linha(3, 1, 1), 0, &n), S_OK);  // the visible lines have no such key
  EXPECT_EQ(n, 3);
}

TEST_F(BaseOrManutencaoTest, FalhaDoServidorDePermissoesVoltaComoResultado) {
  orc.SetBuscaPermissoes([](const CBase&, TabelaPermissoesFilial&) { return REGDB_E_CLASSNOTREG; });
  LONG q = 5, n = 5;
  EXPECT_EQ(orc.BuscaQuantidade(&q), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(orc.Grava(0, Linha(1, 1, 1), 0, &n), REGDB_E_CLASSNOTREG);
  // Grava asks for the permissions before it appends, so the failure comes before the file would
  // be created.
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORMANUT.DAT")));
}

TEST_F(BaseOrManutencaoTest, ValoresDaLinhaEOTotal) {
  auto v = Valores({1000000, 501234});  // 100.0000 and 50.1234
  LONG inicio = -1;
  ASSERT_EQ(orc.GravaLista(0, 0, 2, v.data(), &inicio), S_OK);
  EXPECT_EQ(inicio, 1);
  _OR_MANUTENCAOPS linha = Linha(1, 1, 1);
  linha.ipMesAnoValor = static_cast<ULONG>(inicio);
  linha.iQuantidadeMAV = 2;
  const LONG n = Grava(linha);
  _OR_MANUTENCAOPS lida{};
  ASSERT_EQ(orc.Le(n, &lida), S_OK);
  // The total comes from the amounts as stored, 1000000 + 501234. Adding up what LeLista hands out
  // would give 1501200, because the second amount is rounded there.
  EXPECT_EQ(+CyEm(&lida.vTotal).int64, 1501234);
  std::vector<_OR_DATA_VALORESPS> lidos(2);
  ASSERT_EQ(orc.LeLista(inicio, 2, lidos.data()), S_OK);
  EXPECT_EQ(+CyEm(&lidos[1].vValor).int64, 501200);  // rounded to cents
  EXPECT_EQ(+lidos[1].iMesAno, 1801);

  std::vector<_OR_MANUTENCAOPS> varias(2);
  // The same line is asked for twice, so its second reading must start again at the beginning of
  // the run.
  const LONG numeros[] = {n, n};
  ASSERT_EQ(orc.BuscaRegistrosManutencao(2, numeros, varias.data()), S_OK);
  EXPECT_EQ(+CyEm(&varias[1].vTotal).int64, 1501234);
}

// Many lines read at once open each file once (single reads open the values
// file at every window refill), read what single reads read, and leave neither
// file open, also when a line fails; a write after them works.
TEST_F(BaseOrManutencaoTest, LinhasLidasJuntasAbremCadaArquivoUmaVez) {
  std::vector<LONG> numeros;
  for (ULONG c = 1; c <= 12; ++c) {
    // Runs that fill more than one read window (48 KiB).
    std::vector<_OR_DATA_VALORESPS> v = Valores({});
    // The line number is part of each amount, so reading the run of another line would change the
    // total and be noticed.
    for (int i = 0; i < 255; ++i) v.push_back(Valores({LONGLONG(c) * 10000 + i})[0]);
    LONG inicio = 0;
    ASSERT_EQ(orc.GravaLista(0, 0, 255, v.data(), &inicio), S_OK);
    _OR_MANUTENCAOPS linha = Linha(1, c, 7);
    linha.ipMesAnoValor = static_cast<ULONG>(inicio);
    linha.iQuantidadeMAV = 255;
    numeros.push_back(Grava(linha));
  }
  std::map<std::string, int> aberturas;
  // Returning 0 lets the file call go ahead; the hook is used here only to count how often each
  // file is opened.
  CVQArquivo::SetInjetorDeFalhas([&aberturas](CVQArquivo::Chamada chamada, std::string_view caminho) -> DWORD {
    if (chamada == CVQArquivo::Chamada::Abre) ++aberturas[std::string(CVQArquivo::Nome(caminho))];
    return 0;
  });
  // Share mode 0 asks for the file exclusively, so the open fails while another handle to it
  // exists. That makes it a test for files left open.
  const auto livre = [](const char* nome) {
    HANDLE h = CreateFileA((EmpresaTeste::PastaWindows() + nome).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  };
  CBaseOrManutencao uma;
  Prepara(uma);
  std::vector<_OR_MANUTENCAOPS> sos(numeros.size());
  // Cleared after Prepara, so that files opened during initialisation do not count.
  aberturas.clear();
  for (std::size_t i = 0; i < numeros.size(); ++i) ASSERT_EQ(uma.Le(numeros[i], &sos[i]), S_OK);
  EXPECT_GT(aberturas["ORDATVAL.DAT"], 1);  // one open a window refill
  CBaseOrManutencao juntas;
  Prepara(juntas);
  std::vector<_OR_MANUTENCAOPS> lidas(numeros.size());
  aberturas.clear();
  ASSERT_EQ(juntas.BuscaRegistrosManutencao(static_cast<LONG>(numeros.size()), numeros.data(), lidas.data()), S_OK);
  EXPECT_EQ(std::memcmp(lidas.data(), sos.data(), lidas.size() * sizeof lidas[0]), 0);
  EXPECT_EQ(aberturas["ORMANUT.DAT"], 1);
  EXPECT_EQ(aberturas["ORDATVAL.DAT"], 1);
  // The hook holds a reference to the local map and is not tied to this object, so it must be
  // removed before the test ends.
  CVQArquivo::SetInjetorDeFalhas(nullptr);
  EXPECT_TRUE(livre("ORMANUT.DAT"));
  EXPECT_TRUE(livre("ORDATVAL.DAT"));
  // The first line is read with success, so the files are already held open when record 99, far
  // past the 12 lines, fails.
  const LONG comFalha[] = {numeros[0], 99};
  EXPECT_EQ(juntas.BuscaRegistrosManutencao(2, comFalha, lidas.data()), kFimArquivo);
  EXPECT_TRUE(livre("ORMANUT.DAT"));
  EXPECT_TRUE(livre("ORDATVAL.DAT"));
  EXPECT_EQ(Grava(Linha(1, 99, 7)), numeros.back() + 1);
}

TEST_F(BaseOrManutencaoTest, ListaMaiorVaiAoFimMenorFicaNoLugarDoChamador) {
  std::vector<_OR_DATA_VALORESPS> doze(12), treze(13);
  LONG inicio = 0;
  ASSERT_EQ(orc.GravaLista(0, 0, 12, doze.data(), &inicio), S_OK);
  _OR_MANUTENCAOPS linha = Linha(1, 1, 1);
  linha.ipMesAnoValor = static_cast<ULONG>(inicio);
  linha.iQuantidadeMAV = 12;
  const LONG n = Grava(linha);

  LONG saida = 0;
  ASSERT_EQ(orc.GravaLista(n, inicio, 13, treze.data(), &saida), S_OK);
  // 13 values do not fit a line that has 12, so the position passed in is dropped and the run goes
  // after the 12 existing records, at 13.
  EXPECT_EQ(saida, 13);
  // The stored line still says 12, since GravaLista does not update it. A run of 12 or fewer
  // therefore goes where the caller says, here 3, even though the line starts at 1.
  ASSERT_EQ(orc.GravaLista(n, 3, 12, doze.data(), &saida), S_OK);
  EXPECT_EQ(saida, 3);
  ASSERT_EQ(orc.GravaLista(n, 2, 5, doze.data(), &saida), S_OK);
  EXPECT_EQ(saida, 2);
}

TEST_F(BaseOrManutencaoTest, NumerosEQuantidadesDoClienteSaoConferidos) {
  Grava(Linha(1, 1, 1));
  std::vector<_OR_DATA_VALORESPS> v(3);
  LONG inicio = 0;
  ASSERT_EQ(orc.GravaLista(0, 0, 3, v.data(), &inicio), S_OK);
  const auto linhas = Linhas();
  const auto valores = EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT"));

  _OR_MANUTENCAOPS lida{};
  LONG n = 0, saida = 0;
  LONG ponteiros[4];
  struct Caso {
    const char* nome;
    HRESULT esperado;
    std::function<HRESULT()> chamada;
  };
  const Caso casos[] = {
      {"Le -1", E_INVALIDARG, [&] { return orc.Le(-1, &lida); }},
      {"Le 0", E_INVALIDARG, [&] { return orc.Le(0, &lida); }},
      {"Le 2", kFimArquivo, [&] { return orc.Le(2, &lida); }},
      {"Exclui -3", E_INVALIDARG, [&] { return orc.Exclui(-3); }},
      {"Exclui 2", kFimArquivo, [&] { return orc.Exclui(2); }},
      {"Grava -1", E_INVALIDARG, [&] { return orc.Grava(-1, Linha(1, 2, 2), 0, &n); }},
      {"Grava 2", kFimArquivo, [&] { return orc.Grava(2, Linha(1, 2, 2), 0, &n); }},
      {"Grava 3", kFimArquivo, [&] { return orc.Grava(3, Linha(1, 2, 2), 0, &n); }},
      {"GravaLista -1 valores", E_INVALIDARG, [&] { return orc.GravaLista(0, 0, -1, v.data(), &saida); }},
      {"GravaLista 256 valores", E_INVALIDARG, [&] { return orc.GravaLista(0, 0, 256, v.data(), &saida); }},
      {"GravaLista inicio -1", E_INVALIDARG, [&] { return orc.GravaLista(0, -1, 3, v.data(), &saida); }},
      {"GravaLista inicio 4", kFimArquivo, [&] { return orc.GravaLista(0, 4, 3, v.data(), &saida); }},
      {"GravaLista linha 9", kFimArquivo, [&] { return orc.GravaLista(9, 1, 3, v.data(), &saida); }},
      {"LeLista -1 valores", E_INVALIDARG, [&] { return orc.LeLista(1, -1, v.data()); }},
      {"LeLista inicio 0", E_INVALIDARG, [&] { return orc.LeLista(0, 3, v.data()); }},
      {"LeLista passa do fim", kFimArquivo, [&] { return orc.LeLista(2, 3, v.data()); }},
      {"BuscaPonteiros 2", E_INVALIDARG, [&] { return orc.BuscaPonteiros(2, ponteiros); }},
      {"BuscaPonteiros -1", E_INVALIDARG, [&] { return orc.BuscaPonteiros(-1, ponteiros); }},
      {"BuscaRegistros -1", E_INVALIDARG, [&] { return orc.BuscaRegistrosManutencao(-1, ponteiros, &lida); }},
  };
  // The count builds an index with one entry, so BuscaPonteiros with 2 is refused for asking too
  // much and not for want of an index.
  ASSERT_EQ(Quantidade(orc), 1);
  for (const auto& c : casos) EXPECT_EQ(c.chamada(), c.esperado) << c.nome;
  // Compared once after all the cases, so a write by any of them would show.
  EXPECT_EQ(Linhas(), linhas);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT")), valores);
}

TEST_F(BaseOrManutencaoTest, InicioQueNaoCabeERecusadoSemGravar) {
  _OR_MANUTENCAOPS linha = Linha(1, 1, 1);
  // The count is 0, so the check of the run lets this line through. The refusal must come from a
  // later step of Grava, before the file is created.
  linha.ipMesAnoValor = kMaiorInicioValores + 1;
  LONG n = 0;
  EXPECT_EQ(orc.Grava(0, linha, 0, &n), E_INVALIDARG);
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORMANUT.DAT")));
}

TEST_F(BaseOrManutencaoTest, LinhaCujosValoresNaoEstaoNoArquivoERecusada) {
  // ORDATVAL.DAT holds three values; a line must point at a run inside them,
  // or every later read of its values (and every lookup) would fail.
  std::vector<_OR_DATA_VALORESPS> v = Valores({10000, 20000, 30000});
  LONG inicio = 0;
  ASSERT_EQ(orc.GravaLista(0, 0, 3, v.data(), &inicio), S_OK);
  ASSERT_EQ(inicio, 1);
  const LONG existente = Grava(Linha(1, 1, 1));
  struct Caso {
    ULONG inicio;
    BYTE quantidade;
    HRESULT esperado;
  };
  // With three values stored, {3, 1} ends at 3 and passes, while {2, 3} ends at 4 and fails. {77,
  // 0} passes because the start is not looked at when the count is 0.
  const Caso casos[] = {
      {1, 3, S_OK},          {3, 1, S_OK},          {2, 2, S_OK},          {0, 0, S_OK},
      {77, 0, S_OK},         {0, 1, E_INVALIDARG},  {2, 3, E_INVALIDARG},  {4, 1, E_INVALIDARG},
      {3, 255, E_INVALIDARG}, {0xFFFFFF, 1, E_INVALIDARG},
  };
  ULONG conta = 100;
  for (const Caso& c : casos) {
    // Each case is tried as a new line and as a rewrite of an existing one, since both must pass
    // the same check.
    for (LONG posicao : {LONG{0}, existente}) {
      SCOPED_TRACE(std::to_string(c.inicio) + "+" + std::to_string(c.quantidade) + " at " +
                   std::to_string(posicao));
      // A fresh account each time keeps a duplicate key from giving -10 in place of the expected
      // result.
      _OR_MANUTENCAOPS linha = Linha(1, ++conta, 1);
      linha.ipMesAnoValor = c.inicio;
      linha.iQuantidadeMAV = c.quantidade;
      const auto antes = Linhas();
      LONG n = -1;
      EXPECT_EQ(orc.Grava(posicao, linha, 0, &n), c.esperado);
      if (c.esperado != S_OK) {
        EXPECT_EQ(Linhas(), antes);
        EXPECT_EQ(n, -1);
        continue;
      }
      _OR_MANUTENCAOPS lida{};
      EXPECT_EQ(orc.Le(n, &lida), S_OK);
    }
  }
}

TEST_F(BaseOrManutencaoTest, ReinicializacaoQueFalhaNaoDeixaAEmpresaAnterior) {
  Grava(Linha(1, 1, 1));
  const auto antes = Linhas();
  // This company has no registration, so Inicializa fails after the file names have been cleared.
  EXPECT_EQ(orc.Inicializa(std::string_view("SEM REGISTRO"), 1, 1, 0), static_cast<HRESULT>(0x80043F59));
  LONG n = 0, q = 0;
  EXPECT_NE(orc.Grava(0, Linha(1, 2, 2), 0, &n), S_OK);
  // Record 1 exists in the previous company's file, so this rewrite and the deletion below would
  // succeed if the old name were still set.
  EXPECT_NE(orc.Grava(1, Linha(1, 2, 2), 0, &n), S_OK);
  EXPECT_NE(orc.Exclui(1), S_OK);
  EXPECT_NE(orc.BuscaQuantidade(&q), S_OK);
  std::vector<_OR_DATA_VALORESPS> v(1);
  EXPECT_NE(orc.GravaLista(0, 0, 1, v.data(), &n), S_OK);
  EXPECT_NE(orc.Compacta(), S_OK);
  EXPECT_EQ(Linhas(), antes);
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORDATVAL.DAT")));
}

TEST_F(BaseOrManutencaoTest, OrcamentoDeCaixaUsaOutroArquivoEOsMesmosValores) {
  CBaseOrManutencao caixa;
  Prepara(caixa, 1);
  EXPECT_EQ(caixa.GetTipoOrcamento(), 1);
  LONG n = 0;
  ASSERT_EQ(caixa.Grava(0, Linha(1, 1, 1), 0, &n), S_OK);
  std::vector<_OR_DATA_VALORESPS> v(2);
  LONG a = 0, b = 0;
  ASSERT_EQ(caixa.GravaLista(0, 0, 2, v.data(), &a), S_OK);
  ASSERT_EQ(orc.GravaLista(0, 0, 2, v.data(), &b), S_OK);
  // Both kinds append to the same values file: the cash run takes two records, and the next run
  // starts right after them.
  EXPECT_EQ(b, a + 2);
  EXPECT_TRUE(EmpresaTeste::Existe(empresa.Arquivo("ORCAIXA.DAT")));
  // The line was written to the cash file, so the competence budget stays empty.
  EXPECT_EQ(Quantidade(orc), 0);
}

TEST_F(BaseOrManutencaoTest, FiliaisAtivasSaoCopiadas) {
  EXPECT_EQ(orc.GetFiliaisAtivas(), nullptr);
  _OR_FILIAIS_ATIVAS f{};
  f.iFilial[998] = 7;
  ASSERT_EQ(orc.SetFiliaisAtivas(f), S_OK);
  // Changed after the call; the object must still show 7 because it holds its own copy.
  f.iFilial[998] = 8;
  EXPECT_EQ(orc.GetFiliaisAtivas()->iFilial[998], 7);
}

// Objects of several threads add lines at once, some with keys of their own
// and some with keys they all try: every key ends up in the file once.
TEST_F(BaseOrManutencaoTest, EscritoresConcorrentesNaoRepetemChaves) {
  constexpr int kEscritores = 8, kProprias = 40, kComuns = 20;
  std::vector<std::thread> threads;
  std::atomic<int> gravadas{0}, repetidas{0}, falhas{0};
  for (int e = 0; e < kEscritores; ++e) {
    threads.emplace_back([&, e] {
      // Each thread has its own object, as one object serves one thread at a time; the threads
      // meet only in the files.
      CBaseOrManutencao o;
      Prepara(o);
      for (int k = 0; k < kProprias + kComuns; ++k) {
        // Own keys run from 1000 to 1039 for the first thread up to 8000 to 8039 for the last. The
        // common keys are 40 to 59, the same in each thread, and cannot meet an own key.
        const ULONG contabil = k < kProprias ? static_cast<ULONG>(1000 * (e + 1) + k) : static_cast<ULONG>(k);
        LONG n = 0;
        HRESULT r = o.Grava(0, Linha(1, contabil, 5), 0, &n);
        (r == S_OK ? gravadas : r == -10 ? repetidas : falhas)++;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(falhas, 0);
  // 8 * 40 own keys plus 20 common ones give 340 lines. Each common key is refused to the 7
  // threads that come late, which gives 140 and accounts for all 480 attempts.
  EXPECT_EQ(gravadas, kEscritores * kProprias + kComuns);
  EXPECT_EQ(repetidas, (kEscritores - 1) * kComuns);
  const auto bytes = Linhas();
  std::set<ULONG> chaves;
  // Records are 128 bytes long, and the loop starts at 128 to skip the header in record 0. The
  // file is read directly, so a duplicate that an index might hide would still be found.
  for (std::size_t o = 128; o + 128 <= bytes.size(); o += 128) {
    REG_MANUTENCAO r;
    std::memcpy(&r, &bytes[o], sizeof r);
    EXPECT_TRUE(chaves.insert(r.ipContabil).second) << r.ipContabil;
  }
  EXPECT_EQ(chaves.size(), static_cast<std::size_t>(gravadas.load()));
}

}  // namespace
}  // namespace vq::server::teste
