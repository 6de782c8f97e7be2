// Sixteen client processes write into one company at once through VEKSRV, each
// 2,000 budget lines with runs of 12 values and, besides, the same 20 lines as
// every other client: afterwards every line and every value is in place, each
// key is there once and no run is torn.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/com/com_ptr.h"
#include "server/com/veksrv_empresa_teste.h"
#include "server/files/cy_empacotado.h"
#include "server/files/reg_data_valores.h"
#include "server/files/reg_manutencao.h"
#include "testing/forked_child.h"

namespace vq::server::teste {
namespace {

constexpr int kClientes = 16;
constexpr int kLinhas = 2000;
constexpr int kValores = 12;
// Has to divide kLinhas evenly: 2000 / 20 makes every 100th line of a client also write a common
// one, numbers 0 to 19.
constexpr int kComuns = 20;
// Above every account Conta gives (the highest is 251999), so the account alone tells a common
// line from a client's own.
constexpr ULONG kContaComum = 900000;

// The value j of line k of client c: a count of ten-thousandths of its own.
LONGLONG Valor(int c, int k, int j) { return ((static_cast<LONGLONG>(c) * kLinhas + k) * kValores + j) * 10000 + 1234; }

ULONG Conta(int c, int k) { return static_cast<ULONG>(100000 + c * 10000 + k); }

_OR_MANUTENCAOPS Linha(ULONG contabil, ULONG gerencial, LONG inicio, BYTE quantidade) {
  _OR_MANUTENCAOPS l{};
  l.chave.ipFilial = 1;
  l.chave.ipContabil = contabil;
  l.chave.ipGerencial = gerencial;
  l.ipMesAnoValor = static_cast<ULONG>(inicio);
  l.iQuantidadeMAV = quantidade;
  return l;
}

// Runs in a forked child and stops at the first unexpected result. `com` is declared before `p` so
// that the pointer is released while COM is still up.
bool Cliente(const std::string& empresa, int c) {
  ComDaThread com;
  CComPtr<IVQOR_Manutencao> p;
  if (EmpresaVeksrv::Cria(&p) != S_OK || EmpresaVeksrv::Inicializa(p, empresa) != S_OK) return false;
  std::vector<_OR_DATA_VALORESPS> valores(kValores);
  for (int k = 0; k < kLinhas; ++k) {
    for (int j = 0; j < kValores; ++j) {
      PoeCy(&valores[static_cast<std::size_t>(j)].vValor, Valor(c, k, j));
      valores[static_cast<std::size_t>(j)].iMesAno = static_cast<USHORT>(1800 + j);
    }
    LONG inicio = 0, n = 0;
    // The run goes first because the line has to carry the start position returned here.
    if (p->GravaLista(0, 0, kValores, valores.data(), &inicio) != S_OK) return false;
    if (p->Grava(0, Linha(Conta(c, k), static_cast<ULONG>(c + 1), inicio, kValores), 0, &n) != S_OK) return false;
    if (k % (kLinhas / kComuns) == 0) {
      const HRESULT r = p->Grava(0, Linha(kContaComum + static_cast<ULONG>(k / (kLinhas / kComuns)), 0, 0, 0), 0, &n);
      // All clients try the same common keys, so one gets S_OK and the others the duplicate-key
      // result -10; both are right here.
      if (r != S_OK && r != -10) return false;
    }
  }
  return true;
}

// Reads a file as an array of records. An incomplete record at the end is dropped by the division,
// and a file that cannot be opened gives an empty vector.
template <typename T>
std::vector<T> Registros(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  std::vector<T> r(bytes.size() / sizeof(T));
  std::memcpy(r.data(), bytes.data(), r.size() * sizeof(T));
  return r;
}

TEST(VeksrvCargaTest, DezesseisClientesGravandoNaMesmaEmpresa) {
  // VEKSRV and the stand-in server outlive the client that caused them: they
  // come back to this process, which ends them.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  EmpresaVeksrv empresa;
  ASSERT_EQ(empresa.Erro(), "");
  const std::string nome = empresa.Nome();
  const std::vector<bool> ok = vq::test::RunInChildren(kClientes, [&](int c) { return Cliente(nome, c); });
  for (int c = 0; c < kClientes; ++c) EXPECT_TRUE(ok[static_cast<std::size_t>(c)]) << "client " << c;

  const auto linhas = Registros<REG_MANUTENCAO>(empresa.Arquivo("ORMANUT.DAT"));
  const auto valores = Registros<REG_DATA_VALORES>(empresa.Arquivo("ORDATVAL.DAT"));
  // Record 0 is not a line: 1 + 32000 + 20 = 32021 records, and 384001 for the values.
  ASSERT_EQ(linhas.size(), 1u + kClientes * kLinhas + kComuns);
  ASSERT_EQ(valores.size(), 1u + kClientes * kLinhas * kValores);

  std::map<std::pair<ULONG, ULONG>, int> chaves;
  std::vector<bool> vistos(kClientes * kLinhas, false);
  for (std::size_t i = 1; i < linhas.size(); ++i) {
    const REG_MANUTENCAO& l = linhas[i];
    ++chaves[{l.ipContabil, l.ipGerencial}];
    // Must come before the client is worked out: a common line has ipGerencial 0, which would give
    // client -1.
    if (l.ipContabil >= kContaComum) {
      EXPECT_EQ(l.iQuantidadeMAV, 0);
      continue;
    }
    const int c = static_cast<int>(l.ipGerencial) - 1;
    const int k = static_cast<int>(l.ipContabil) - static_cast<int>(Conta(c, 0));
    ASSERT_TRUE(c >= 0 && c < kClientes && k >= 0 && k < kLinhas) << l.ipContabil;
    vistos[static_cast<std::size_t>(c * kLinhas + k)] = true;
    ASSERT_EQ(l.iQuantidadeMAV, kValores);
    const ULONG inicio = InicioValores(l);
    // Keeps the indexing below within the file, the last value read being at inicio + 11.
    ASSERT_LE(inicio + kValores, valores.size());
    for (int j = 0; j < kValores; ++j) {
      const REG_DATA_VALORES& v = valores[inicio + static_cast<ULONG>(j)];
      ASSERT_EQ(CyEm(&v.vValor).int64, Valor(c, k, j)) << "client " << c << " line " << k << " value " << j;
      ASSERT_EQ(v.iMesAno, 1800 + j);
    }
  }
  for (const auto& [chave, vezes] : chaves) EXPECT_EQ(vezes, 1) << chave.first << "/" << chave.second;
  EXPECT_EQ(chaves.size(), static_cast<std::size_t>(kClientes * kLinhas + kComuns));
  // A failing index i stands for client i / 2000 and line i % 2000.
  for (std::size_t i = 0; i < vistos.size(); ++i) ASSERT_TRUE(vistos[i]) << i;
}

}  // namespace
}  // namespace vq::server::teste
