// For the managerial report's tests: a company of the family's stand-ins with
// charts made for the cross keys, its accounting entries and apportionments in
// real monthly files, budget lines written through the budget object, and a run
// of the generator up to the sorted inversion.
//
// The company "TESTE":
//   accounting chart (groups 1 debit and balance, 3 credit, 4 debit)
//     1 "1" T   2 "1.1" T   3 "1.1.01" A Caixa   4 "1.1.02" A Banco
//     10 "3" T  11 "3.1" T  12 "3.1.01" A Produtos   13 "3.1.02" A Serviços
//     20 "4" T  21 "4.1" T  22 "4.1.01" T  23 "4.1.01.001" A  24 "4.1.01.002" A
//     25 "4.2" T  28 "4.2.01.01.01.01.01.01.01" T  under it 26 "...0001" A
//     Aluguel and 27 "...0002" A, which pack alike (29 characters)
//   managerial chart (group 1 debit): 1 "1" T, 2 "1.01", 3 "1.02", 4 "1.03" A
//   branches 1 and 2; user 1 sees all, user 2 branch 1 only and not code 7;
//   a receivable (account 12, managerial 2 and 3) and a flagged payable
//   (account 26, managerial 3) of January 2025, both settled in February.
//
// REQUIRES: one fixture at a time (the stand-ins' state is per process).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "family/company_fixture.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/numbers/bcd.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/gerencial/rel_orc_ger.h"
#include "reports/teste_orcamento.h"
#include "server/business/familia_teste.h"
#include "server/entries/lancamentos_teste.h"
#include "testing/test_company.h"

namespace vq::reports::teste {

// Whole reais and cents as ten-thousandths.
constexpr LONGLONG R(LONGLONG reais, LONGLONG centavos = 0) { return (reais * 100 + centavos) * 100; }

inline const USHORT kDez24 = Mes(12, 2024);
inline const USHORT kJan25 = Mes(1, 2025);
inline const USHORT kFev25 = Mes(2, 2025);
inline const USHORT kMar25 = Mes(3, 2025);
inline const USHORT kDez25 = Mes(12, 2025);

inline vq::family::ChartAccount Conta(std::uint32_t numero, std::uint32_t pai, const char* classificacao,
                                      const char* nome, char tipo, char lado = 0) {
  vq::family::ChartAccount c;
  c.number = numero;
  c.parent = pai;
  c.classification = classificacao;
  c.name = vq::platform::Cp1252FromUtf8(nome);
  c.kind = tipo;
  c.side = lado;
  c.code = "C" + std::to_string(numero);
  c.short_code = "R" + std::to_string(numero);
  return c;
}

inline vq::family::CompanyFixture EmpresaGerencial() {
  vq::family::CompanyFixture f = vq::test::SmallCompanyFixture("TESTE");
  vq::family::Chart& c = f.accounting;
  c.groups.clear();
  c.groups['1'] = {'D', true, "9.9.99"};
  c.groups['3'] = {'C', false, "9.9.99"};
  c.groups['4'] = {'D', false, "9.9.99.999"};
  c.accounts = {
      Conta(1, 0, "1", "ATIVO", 'T'),
      Conta(2, 1, "1.1", "CIRCULANTE", 'T'),
      Conta(3, 2, "1.1.01", "Caixa", 'A', 'D'),
      Conta(4, 2, "1.1.02", "Banco", 'A', 'D'),
      Conta(10, 0, "3", "RECEITAS", 'T'),
      Conta(11, 10, "3.1", "VENDAS", 'T'),
      Conta(12, 11, "3.1.01", "Produtos", 'A', 'C'),
      Conta(13, 11, "3.1.02", "Serviços", 'A', 'C'),
      Conta(20, 0, "4", "DESPESAS", 'T'),
      Conta(21, 20, "4.1", "PESSOAL", 'T'),
      Conta(22, 21, "4.1.01", "SALÁRIOS", 'T'),
      Conta(23, 22, "4.1.01.001", "Ordenados", 'A', 'D'),
      Conta(24, 22, "4.1.01.002", "Horas extras", 'A', 'D'),
      Conta(25, 20, "4.2", "GERAIS", 'T'),
      Conta(28, 25, "4.2.01.01.01.01.01.01.01", "ALUGUÉIS", 'T'),
      // 29 characters: both pack into the same 14 bytes.
      Conta(26, 28, "4.2.01.01.01.01.01.01.01.0001", "Aluguel", 'A', 'D'),
      Conta(27, 28, "4.2.01.01.01.01.01.01.01.0002", "Aluguel da filial", 'A', 'D'),
  };
  c.Index();
  vq::family::Chart& g = f.managerial;
  g.groups.clear();
  g.groups['1'] = {'D', false, "9.99"};
  g.accounts = {
      Conta(1, 0, "1", "RESULTADO", 'T'),
      Conta(2, 1, "1.01", "Comercial", 'A'),
      Conta(3, 1, "1.02", "Administrativo", 'A'),
      Conta(4, 1, "1.03", "Industrial", 'A'),
  };
  g.Index();

  vq::family::Title& receber = f.titles[0];
  receber.amount = R(1000);
  receber.competence_date = DiaMesAnoComoDMA(10, 1, 2025);
  receber.splits = {{12, R(1000), 0, 0, "", {{2, R(600)}, {3, R(400)}}}};
  receber.settlements = {{101, DiaMesAnoComoDMA(10, 2, 2025), R(1000), 0, 0, 0, 0, {}}};
  vq::family::Title& pagar = f.titles[1];
  pagar.amount = R(500);
  pagar.flagged = true;
  pagar.competence_date = DiaMesAnoComoDMA(31, 1, 2025);
  pagar.splits = {{26, R(500), 0, 0, "", {{3, R(500)}}}};
  pagar.settlements = {{102, DiaMesAnoComoDMA(5, 2, 2025), R(500), 0, 0, 0, 0, {}}};
  f.treasury.clear();
  f.opening_balances.clear();
  return f;
}

// The values of the inversion by key text.
inline std::map<std::string, const REGORCINV_MENSAL*> RegistrosPorChave(const CInversaoMensal& inversao) {
  std::map<std::string, const REGORCINV_MENSAL*> registros;
  for (ULONG k = 0; k < inversao.m_iQtdeChaves; ++k) {
    const CHAVE_ORCINV_M& chave = inversao.m_arrayChaves[k];
    registros[chave.szChave] = &inversao.m_arrayRegistros[chave.iRegistro];
  }
  return registros;
}

class GeradorGerencialTeste : public ::testing::Test {
 protected:
  explicit GeradorGerencialTeste(const vq::family::CompanyFixture& empresa = EmpresaGerencial())
      : familia_(empresa), arquivos_(familia_.PastaContabil()) {}

  void SetUp() override { ASSERT_EQ(familia_.erro(), ""); }

  // A line of the budget of the kind (0 competence, 1 cash).
  void Grava(const LinhaOrcamento& linha, BYTE tipo = 0) {
    CBaseOrManutencao orcamento;
    ASSERT_EQ(orcamento.Inicializa(Bstr("TESTE").get(), 1, 7, tipo), S_OK);
    ASSERT_EQ(GravaLinha(orcamento, linha), S_OK);
  }

  // The entries of December 2024, January and February 2025 (see the test file).
  void GravaLancamentos(WORD mes, const std::vector<REG_LANCAMENTO_CONTABIL>& lancamentos,
                        const std::vector<REG_LANCAMENTO_GERENCIAL>& rateios) {
    arquivos_.GravaLancamentos(mes, lancamentos);
    arquivos_.GravaRateios(mes, rateios);
  }

  // Months of 2025, the realised entries from December 2024, the accounting
  // titles 10, 20 and 1 and the whole managerial chart, the masks of the charts.
  static _OR_FILTRO_GERENCIALPS Filtro(const char* mascara, BYTE tipoOrcamento = 0) {
    _OR_FILTRO_GERENCIALPS f{};
    f.iMesOrcInicial = f.iMesInicial = kJan25;
    f.iMesOrcFinal = f.iMesFinal = kDez25;
    f.iPeriodoContabilInicial = DiaMesAnoComoDMA(1, 1, 2025);
    f.MesInicioRelacionamento = kDez24;
    f.Endentamento = 2;
    f.ContaContabilMultiplo[0] = 10;
    f.ContaContabilMultiplo[1] = 20;
    f.ContaContabilMultiplo[2] = 1;
    f.ContaGerencial = 1;
    f.TipoContabil = 'T';
    f.TipoGerencial = 'T';
    Texto(f.MascaraCruzada, mascara);
    Texto(f.MascaraContabil, "1.2.33.444.5");
    Texto(f.MascaraGerencial, "1.22.3");
    Texto(f.ClassificacaoGerencial, "1");
    f.FormatoBalancete = 'M';
    f.cTipoOrcamento = tipoOrcamento;
    return f;
  }
  template <std::size_t N>
  static void Texto(BYTE (&campo)[N], const char* texto) {
    std::memset(campo, 0, N);
    std::memcpy(campo, texto, std::min(std::strlen(texto), N));
  }

  // The generator's phases up to the sorted inversion, for the filter, as the
  // report methods prepare them; 0 or the first failure.
  LONG Monta(const _OR_FILTRO_GERENCIALPS& filtro, USHORT usuario = 1,
             const std::string& empresa = "Empresa de Teste Ltda") {
    filtro_ = filtro;
    relatorios_ = std::make_unique<CBaseRelatorios>();
    contexto_ = std::make_unique<CContextoRelatorio>();
    const BYTE tipo = filtro_.cTipoOrcamento;
    if (HRESULT hr = relatorios_->Inicializa(Bstr("TESTE").get(), usuario, 7, tipo == 1 ? 1 : 0)) return hr;
    relatorios_->SetOpcoesGerenciais(filtro_, false);
    relatorios_->GetOpcoesGerenciais().m_strEmpresa = empresa;
    if (HRESULT hr = relatorios_->CarregaFinanceiroGerencial(filtro_, false)) return hr;
    if (HRESULT hr = relatorios_->CarregaLinhasGerenciais()) return hr;
    if (HRESULT hr = contexto_->Inicializa(Bstr("TESTE").get(), usuario, 7, tipo)) return hr;
    CRelOrcGer& gerador = relatorios_->GetRelOrcGer();
    gerador.m_pContexto = contexto_.get();
    gerador.m_pRelatorios = relatorios_.get();
    if (LONG r = gerador.SetFiltro(filtro_)) return r;
    return gerador.MontaInversao();
  }

  const CRelOrcGer& Gerador() const { return relatorios_->GetRelOrcGer(); }
  std::map<std::string, const REGORCINV_MENSAL*> Registros() const {
    return RegistrosPorChave(Gerador().GetInversao());
  }
  std::vector<std::string> Chaves() const {
    std::vector<std::string> chaves;
    const CInversaoMensal& inversao = Gerador().GetInversao();
    for (ULONG k = 0; k < inversao.m_iQtdeChaves; ++k) chaves.push_back(inversao.m_arrayChaves[k].szChave);
    return chaves;
  }

  vqteste::FamiliaTeste familia_;
  vqteste::ArquivosLancamentos arquivos_;
  _OR_FILTRO_GERENCIALPS filtro_{};
  std::unique_ptr<CBaseRelatorios> relatorios_;
  std::unique_ptr<CContextoRelatorio> contexto_;
};

}  // namespace vq::reports::teste
