// VEKSRV and its clients killed with SIGKILL. A VEKSRV killed in the middle of
// a stream of writes from a client process loses no line it acknowledged, and
// the company's files open again when the next client starts a new VEKSRV; a
// client killed in the middle of its calls leaves VEKSRV with the descriptors
// and the memory it had. Run alone: they count another process's descriptors
// and memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/com/com_ptr.h"
#include "server/com/veksrv_empresa_teste.h"
#include "server/files/cy_empacotado.h"
#include "server/files/reg_data_valores.h"
#include "server/files/reg_manutencao.h"
#include "testing/forked_child.h"
#include "testing/started_servers.h"

namespace vq::server::teste {
namespace {

constexpr int kValores = 12;
constexpr USHORT kPrimeiroMes = 2113;

// What the writer reports for every line VEKSRV acknowledged.
struct Confirmada {
  int k;
  LONG registro;
  LONG inicio;
};

ULONG Conta(int rodada, int k) { return static_cast<ULONG>(200000 + rodada * 100000 + k); }
LONGLONG Valor(int rodada, int k, int j) { return (static_cast<LONGLONG>(rodada) * 1000003 + k * 13 + j) * 100; }

_OR_MANUTENCAOPS Linha(ULONG conta, LONG inicio) {
  _OR_MANUTENCAOPS l{};
  l.chave.ipFilial = 1;
  l.chave.ipContabil = conta;
  l.ipMesAnoValor = static_cast<ULONG>(inicio);
  l.iQuantidadeMAV = kValores;
  return l;
}

std::vector<_OR_DATA_VALORESPS> Valores(int rodada, int k) {
  std::vector<_OR_DATA_VALORESPS> v(kValores);
  for (int j = 0; j < kValores; ++j) {
    PoeCy(&v[static_cast<std::size_t>(j)].vValor, Valor(rodada, k, j));
    v[static_cast<std::size_t>(j)].iMesAno = static_cast<USHORT>(kPrimeiroMes + j);
  }
  return v;
}

// Line k of the round with its run of values, as a client writes it.
bool GravaLinha(IVQOR_Manutencao* p, int rodada, int k, Confirmada* c) {
  std::vector<_OR_DATA_VALORESPS> v = Valores(rodada, k);
  *c = {k, 0, 0};
  return p->GravaLista(0, 0, kValores, v.data(), &c->inicio) == S_OK &&
         p->Grava(0, Linha(Conta(rodada, k), c->inicio), 0, &c->registro) == S_OK;
}

// Writes lines until VEKSRV stops answering, reporting each acknowledged one.
int Escritor(const std::string& empresa, int rodada, int saida) {
  ComDaThread com;
  CComPtr<IVQOR_Manutencao> p;
  if (EmpresaVeksrv::Cria(&p) != S_OK || EmpresaVeksrv::Inicializa(p, empresa) != S_OK) return 1;
  for (int k = 0;; ++k) {
    Confirmada c;
    if (!GravaLinha(p, rodada, k, &c)) return 0;
    if (::write(saida, &c, sizeof c) != sizeof c) return 1;
  }
}

pid_t Veksrv() {
  for (int i = 0; i < 1000; ++i) {
    auto servidores = vq::test::StartedServersNamed("VEKSRV");
    if (!servidores.empty()) return *servidores.begin();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

TEST(QuedaVeksrv, MortoNoMeioDeUmaSequenciaDeGravacoesNaoPerdeNadaConfirmado) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  EmpresaVeksrv empresa;
  ASSERT_EQ(empresa.Erro(), "");
  const std::string nome = empresa.Nome();
  constexpr int kRodadas = 3;
  std::vector<std::vector<Confirmada>> confirmadas(kRodadas);
  for (int rodada = 0; rodada < kRodadas; ++rodada) {
    SCOPED_TRACE(rodada);
    vq::test::Pipe canal;
    ASSERT_TRUE(canal.ok());
    vq::test::ForkedChild escritor([&] { return Escritor(nome, rodada, canal.write_end()); },
                                   [&] { canal.CloseRead(); });
    canal.CloseWrite();
    // Killed at a different point of the stream in every round.
    const std::size_t antes = 150 + static_cast<std::size_t>(rodada) * 97;
    Confirmada c{};
    while (confirmadas[rodada].size() < antes && ::read(canal.read_end(), &c, sizeof c) == sizeof c)
      confirmadas[rodada].push_back(c);
    ASSERT_EQ(confirmadas[rodada].size(), antes) << "the writer stopped early";
    const pid_t servidor = Veksrv();
    ASSERT_GT(servidor, 0);
    ::kill(servidor, SIGKILL);
    // What was acknowledged before the kill is still on its way.
    while (::read(canal.read_end(), &c, sizeof c) == sizeof c) confirmadas[rodada].push_back(c);
    EXPECT_EQ(escritor.Wait(), 0);
    ASSERT_TRUE(vq::test::WaitForProcessEnd(servidor, 10000));
  }

  // Every file opens in the next VEKSRV, which finds every acknowledged line
  // with its run of values, and takes new lines.
  ComDaThread com;
  CComPtr<IVQOR_Manutencao> p;
  ASSERT_EQ(EmpresaVeksrv::Cria(&p), S_OK);
  ASSERT_EQ(EmpresaVeksrv::Inicializa(p, nome), S_OK);
  LONG quantidade = 0;
  ASSERT_EQ(p->BuscaQuantidade(&quantidade), S_OK);
  std::size_t total = 0;
  for (int rodada = 0; rodada < kRodadas; ++rodada) {
    total += confirmadas[rodada].size();
    for (const Confirmada& c : confirmadas[rodada]) {
      LONG registro = 0;
      ASSERT_EQ(p->ExisteChave(Conta(rodada, c.k), 0, 1, &registro), S_OK);
      ASSERT_EQ(registro, c.registro) << "round " << rodada << " line " << c.k;
      _OR_MANUTENCAOPS lida{};
      ASSERT_EQ(p->Le(c.registro, &lida), S_OK);
      ASSERT_EQ(static_cast<LONG>(lida.ipMesAnoValor), c.inicio);
      std::vector<_OR_DATA_VALORESPS> v(kValores);
      ASSERT_EQ(p->LeLista(c.inicio, kValores, v.data()), S_OK);
      for (int j = 0; j < kValores; ++j)
        ASSERT_EQ(CyEm(&v[static_cast<std::size_t>(j)].vValor).int64, Valor(rodada, c.k, j))
            << "round " << rodada << " line " << c.k << " value " << j;
    }
  }
  EXPECT_GE(static_cast<std::size_t>(quantidade), total);
  Confirmada nova;
  ASSERT_TRUE(GravaLinha(p, 9, 0, &nova));
  for (const auto& [arquivo, tamanho] :
       {std::pair{"ORMANUT.DAT", sizeof(REG_MANUTENCAO)}, {"ORDATVAL.DAT", sizeof(REG_DATA_VALORES)}})
    EXPECT_EQ(std::filesystem::file_size(empresa.Arquivo(arquivo)) % tamanho, 0u) << arquivo;
}

// Calls VEKSRV without a pause; says once (on `pronto`) that its calls began.
int ClienteOcupado(const std::string& empresa, int pronto, int chamadas) {
  ComDaThread com;
  CComPtr<IVQOR_Manutencao> p;
  if (EmpresaVeksrv::Cria(&p) != S_OK || EmpresaVeksrv::Inicializa(p, empresa) != S_OK) return 1;
  std::vector<_REG_ORC> pedidos(2000), respostas(2000);
  for (std::size_t i = 0; i < pedidos.size(); ++i) {
    pedidos[i].iContaContabil = Conta(0, static_cast<int>(i % 50));
    pedidos[i].iFilial = 1;
    pedidos[i].iMesAno = static_cast<USHORT>(kPrimeiroMes + i % kValores);
  }
  bool avisou = false;
  for (int n = 0; chamadas < 0 || n < chamadas; ++n) {
    if (p->GetValoresOrcados(static_cast<LONG>(pedidos.size()), pedidos.data(), respostas.data()) != S_OK) return 1;
    LONG quantidade = 0;
    if (p->BuscaQuantidade(&quantidade) != S_OK) return 1;
    if (!avisou && pronto >= 0) {
      const char c = 1;
      avisou = ::write(pronto, &c, 1) == 1;
    }
  }
  return 0;
}

TEST(QuedaVeksrv, ClienteMortoNoMeioDeUmaChamadaNaoDeixaDescritoresNemMemoria) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  EmpresaVeksrv empresa;
  ASSERT_EQ(empresa.Erro(), "");
  const std::string nome = empresa.Nome();
  // Lines to look up, and a client that keeps VEKSRV up all along.
  {
    vq::test::ForkedChild preparo([&] {
      ComDaThread com;
      CComPtr<IVQOR_Manutencao> p;
      if (EmpresaVeksrv::Cria(&p) != S_OK || EmpresaVeksrv::Inicializa(p, nome) != S_OK) return 1;
      Confirmada c;
      for (int k = 0; k < 50; ++k)
        if (!GravaLinha(p, 0, k, &c)) return 1;
      return 0;
    });
    ASSERT_EQ(preparo.Wait(), 0);
  }
  vq::test::Pipe fim;
  vq::test::ForkedChild guardiao(
      [&] {
        ComDaThread com;
        CComPtr<IVQOR_Manutencao> p;
        if (EmpresaVeksrv::Cria(&p) != S_OK || EmpresaVeksrv::Inicializa(p, nome) != S_OK) return 1;
        char c;
        fim.Receive(&c);
        return 0;
      },
      [&] { fim.CloseWrite(); });
  fim.CloseRead();
  const pid_t servidor = Veksrv();
  ASSERT_GT(servidor, 0);
  // Warmed up by clients that end normally, as many at once as later.
  for (int i = 0; i < 2; ++i) {
    auto ok = vq::test::RunInChildren(4, [&](int) { return ClienteOcupado(nome, -1, 200) == 0; });
    for (bool b : ok) ASSERT_TRUE(b);
  }
  // The server's descriptors once every connection of the ended clients is gone.
  const auto descritoresQuietos = [&] {
    int antes = -1;
    for (int i = 0; i < 500; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const int agora = vq::test::OpenDescriptors(servidor);
      if (agora == antes) return agora;
      antes = agora;
    }
    return antes;
  };
  const int descritores = descritoresQuietos();
  const std::size_t memoria = vq::test::ResidentBytes(servidor);
  ASSERT_GT(descritores, 0);
  ASSERT_GT(memoria, 0u);

  for (int vitima = 0; vitima < 24; ++vitima) {
    vq::test::Pipe pronto;
    vq::test::ForkedChild cliente([&] { return ClienteOcupado(nome, pronto.write_end(), -1); },
                                  [&] { pronto.CloseRead(); });
    pronto.CloseWrite();
    char c;
    ASSERT_TRUE(pronto.Receive(&c)) << "victim " << vitima;
    std::this_thread::sleep_for(std::chrono::milliseconds(vitima % 6));
    cliente.End();  // SIGKILL, in the middle of a call
  }
  int depois = -1;
  for (int i = 0; i < 500 && depois != descritores; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    depois = vq::test::OpenDescriptors(servidor);
  }
  EXPECT_EQ(depois, descritores) << "descriptors left behind by killed clients";
  const std::size_t memoriaDepois = vq::test::ResidentBytes(servidor);
  EXPECT_LE(memoriaDepois, memoria + memoria / 10) << memoria << " bytes before, " << memoriaDepois << " after";
  EXPECT_TRUE(vq::test::ProcessAlive(servidor));
  fim.Send();
  EXPECT_EQ(guardiao.Wait(), 0);
}

}  // namespace
}  // namespace vq::server::teste
