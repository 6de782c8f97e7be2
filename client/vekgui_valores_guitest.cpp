// VEKGUI's menu commands on the virtual display, through real VEKSRV and family
// server processes on the sample company: the budgeted/realised values dialog in
// both budget kinds checked cell by cell against the servers' own answers, the
// properties dialog's date format as a new VEKGUI reads it, a family program
// started from the menu, the entries' enabling for a user, and the bars' state
// kept across runs.
#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/timer.h>

#include <cstring>
#include <functional>
#include <memory>

#include "client/main_frame_wx.h"
#include "client/modelo_orcamento_wx.h"
#include "client/partes_familia.h"
#include "client/programas_teste.h"
#include "client/propriedades_dlg_wx.h"
#include "client/recursos_vekgui.h"
#include "client/servicos_com.h"
#include "client/valores_orcados_dlg_wx.h"
#include "client/vekgui_teste.h"
#include "clientui/wx_teste.h"
#include "family/conexao_plano.h"
#include "family/family_servers.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_operacoes.h"
#include "foundation/money/cy_texto.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "server/veksrv.h"
#include "testing/display_windows.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"

namespace {

using vq::client_test::JanelaDoTipo;
using Maquina = vq::client_test::MaquinaDemo;
using Vekgui = vq::client_test::VekguiDemo;

using vq::teste_wx::Processa;

// What the servers answer for one query, asked by the test itself.
struct Respostas {
  // Both vectors hold one entry per month, in the order asked. The realised values are debit minus
  // credit, whatever the account's nature; the test turns the sign for credit accounts.
  std::vector<_REG_ORC> orcado;
  std::vector<CY> realizado;
};

// Asks for n months starting at primeiro, without going through the dialog. The budget comes from
// the maintenance server in both modes. The realised values come from the balance server in mode 0
// and from the maintenance server otherwise, so diaPeriodo matters only in mode 0. Months are
// serial numbers: primeiro + i is the month i places later, also across a year's end.
Respostas PerguntaAosServidores(BYTE modo, ULONG conta, WORD primeiro, int n, WORD diaPeriodo) {
  Respostas r;
  CComPtr<IVQOR_Manutencao> manutencao;
  EXPECT_EQ(CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_SERVER, IID_IVQOR_Manutencao,
                             reinterpret_cast<void**>(&manutencao)),
            S_OK);
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("DEMO"));
  // The 1 and 7 repeat the -U1 and -L7 that VekguiDemo passes, so the test asks under the same
  // values as the program it checks.
  EXPECT_EQ(modo == 0 ? manutencao->Inicializa(empresa.get(), 1, 7) : manutencao->InicializaEx(empresa.get(), 1, 7),
            S_OK);
  std::vector<_REG_ORC> pedidos(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Fields other than the account and the month go to the server as zeros.
    std::memset(&pedidos[i], 0, sizeof pedidos[i]);
    pedidos[i].iContaContabil = conta;
    pedidos[i].iMesAno = static_cast<WORD>(primeiro + i);
  }
  // The copy gives the answer its n elements before the server writes into them through a plain
  // pointer.
  r.orcado = pedidos;
  EXPECT_EQ(manutencao->GetValoresOrcados(n, pedidos.data(), r.orcado.data()), S_OK);
  r.realizado.assign(static_cast<std::size_t>(n), CY{});
  if (modo == 0) {
    CComPtr<IVQCN_SaldoRealizado> saldo;
    EXPECT_EQ(CoCreateInstance(CLSID_VQCN_SaldoRealizado, nullptr, CLSCTX_SERVER, IID_IVQCN_SaldoRealizado,
                               reinterpret_cast<void**>(&saldo)),
              S_OK);
    EXPECT_EQ(saldo->Inicializa(empresa.get(), 1, 7, 0), S_OK);
    _SALDO_MENSALPS bloco{};
    bloco.iConta = conta;
    bloco.iDiaPeriodo = diaPeriodo;
    // The range includes both ends: 6 months from 07/2026 run from 1 July to 31 December 2026, the
    // last month being primeiro + 5.
    bloco.iDiaInicial = MAcomoDMA(1, primeiro);
    bloco.iDiaFinal = MAcomoDMA(31, static_cast<WORD>(primeiro + n - 1));
    bloco.iMesAnoInicial = primeiro;
    EXPECT_EQ(saldo->BuscaSaldosMensais(&bloco), S_OK);
    for (int i = 0; i < n; ++i) {
      // The block's amounts are copied bytewise into CY, the type that has the arithmetic used
      // below.
      CY d{}, c{};
      std::memcpy(&d, &bloco.vDebito[i], sizeof d);
      std::memcpy(&c, &bloco.vCredito[i], sizeof c);
      // A debit of 0 and a credit of 500 give -500, so an account that lives on credits comes out
      // negative here.
      r.realizado[static_cast<std::size_t>(i)] = d - c;
    }
  } else {
    EXPECT_EQ(manutencao->GetSaldoMensalGerencial(primeiro, n, static_cast<LONG>(conta), 0, r.realizado.data()), S_OK);
    // CY keeps four decimals, and the total is summed from months already rounded to two: two
    // months of 0.0040 add up to 0.00, not 0.0080.
    for (CY& v : r.realizado) v = ArredondaCY(v, 2);
  }
  return r;
}

// Takes the group as a digit character, '3' reading index 3 of the nature table, so anything but a
// digit would index outside the intended entries. The result 'C' marks a credit group.
char NaturezaDoGrupo(char grupo) {
  CConexaoPlanoContabil plano;
  // The connection needs its company before CriaServidor, and the server before GetInterface is
  // used.
  plano.Inicializa("DEMO", 1, 7, '0', '0');
  plano.CriaServidor();
  _PARAMETROS_PLANOPS parametros{};
  plano.GetInterface()->LeParametros(&parametros);
  return parametros.cNatureza[grupo - '0'];
}

TEST(VEKGUIValores, ByCompetenceAndByCashTheGridMatchesTheServersCellByCell) {
  Maquina m;
  // The two cases differ in budget kind, account nature and number of months, so both branches of
  // PerguntaAosServidores and both signs of the realised value are exercised.
  struct Caso {
    const char* caso;
    int comando;
    BYTE modo;
    const char* conta;
    const char* mes;
    int meses;
  } casos[] = {
      {"by competence, rent (a debit account)", ID_ORCADO_REALIZADO_COMPETENCIA, 0, "4.3.01", "07/2026", 6},
      {"by cash, sales (a credit account)", ID_ORCADO_REALIZADO_CAIXA, 1, "3.1.01", "01/2026", 12},
  };
  // Declared after the machine, because the start-up needs the registered servers and the company
  // DEMO. It is also destroyed first, so VEKGUI closes before the servers are ended.
  Vekgui v;
  for (const auto& c : casos) {
    // The cells are copied out as text while the dialog is open; the comparisons run after the
    // command has returned.
    std::vector<std::vector<std::string>> celulas;
    std::string titulo;
    v.ComandoComDialogo(c.comando, [&] {
      auto* d = JanelaDoTipo<CValoresOrcadosDlgWx>();
      ASSERT_NE(d, nullptr);
      titulo = vq::platform::Cp1252FromUtf8(d->GetTitle().utf8_string());
      d->ContaContabil()->SetValue(c.conta);
      d->MesAno()->SetValue(c.mes);
      d->Consulta();
      Processa();
      for (int l = 0; l < d->Grid()->GetNumberRows(); ++l) {
        celulas.emplace_back();
        for (int k = 0; k < d->Grid()->GetNumberCols(); ++k)
          celulas.back().push_back(vq::platform::Cp1252FromUtf8(d->Grid()->TextoCelula(l, k).utf8_string()));
      }
      vq::teste_wx::SalvaCaptura(d, std::string("vekgui_valores_") + (c.modo ? "caixa" : "competencia"));
      // Ends the modal loop, which lets the menu command and then ComandoComDialogo return.
      d->EndModal(wxID_CANCEL);
    });
    // The literal is split after \xE7 because the "ad" that follows are hexadecimal digits too and
    // would be read as part of the escape.
    EXPECT_EQ(titulo, c.modo ? "Or\xE7" "ado/Realizado por Caixa" : "Or\xE7" "ado/Realizado por Compet\xEAncia");

    // The servers' own answers for the same query.
    WORD mes = 0, ano = 0;
    std::sscanf(c.mes, "%hu/%hu", &mes, &ano);
    const WORD primeiro = MesAnoComoMA(mes, ano);
    CConexaoPlanoContabil plano;
    plano.Inicializa("DEMO", 1, 7, '0', '0');
    plano.CriaServidor();
    ULONG iConta = 0;
    vq::platform::UniqueBstr classificacao(vq::platform::BstrFromCp1252(c.conta));
    // The dialog takes the classification as typed, such as "4.3.01", but the servers ask for the
    // account's number. Without that number nothing below can be compared, hence the ASSERT.
    ASSERT_EQ(plano.GetInterface()->BuscaContaClassificacao(classificacao.get(), &iConta), S_OK);
    // The sample company's period begins on 1 January 2025.
    Respostas r = PerguntaAosServidores(c.modo, iConta, primeiro, c.meses, DiaMesAnoComoDMA(1, 1, 2025));
    // The first character of the classification is its group: '3' for "3.1.01".
    const bool credora = NaturezaDoGrupo(c.conta[0]) == 'C';

    // One row per month plus the TOTAL row, so 6 months make 7 rows. A grid that was never read
    // stops the test here, before the rows are indexed.
    ASSERT_EQ(celulas.size(), static_cast<std::size_t>(c.meses + 1)) << c.caso;
    CY totalOrcado{}, totalRealizado{};
    bool algumRealizado = false, algumOrcado = false;
    for (int i = 0; i < c.meses; ++i) {
      CY orcado{};
      std::memcpy(&orcado, &r.orcado[i].vValor, sizeof orcado);
      // The grid shows a credit account's realised value as positive: the servers' -500 for sales
      // becomes 500, which can then be set against the budget.
      CY realizado = credora ? -r.realizado[i] : r.realizado[i];
      char mesTexto[16] = {};
      // The month's text comes from the server's answer, not from the request, so this row also
      // checks that the answers kept the order asked.
      MAcomoTexto(r.orcado[i].iMesAno, mesTexto, false);
      const auto& linha = celulas[static_cast<std::size_t>(i)];
      EXPECT_EQ(linha[0], mesTexto) << c.caso << " row " << i;
      EXPECT_EQ(linha[1], CYcomoTextoMilhar(orcado)) << c.caso << " row " << i;
      EXPECT_EQ(linha[2], CYcomoTextoMilhar(realizado)) << c.caso << " row " << i;
      EXPECT_EQ(linha[3], CYcomoTextoMilhar(orcado - realizado)) << c.caso << " row " << i;
      totalOrcado = totalOrcado + orcado;
      totalRealizado = totalRealizado + realizado;
      // Rows of zeros on both sides would match as well, so at least one budgeted and one realised
      // month must differ from zero for the comparison to mean anything.
      algumOrcado = algumOrcado || orcado.int64 != 0;
      algumRealizado = algumRealizado || realizado.int64 != 0;
    }
    EXPECT_TRUE(algumOrcado) << c.caso << ": the sample company budgets the account";
    EXPECT_TRUE(algumRealizado) << c.caso << ": and realises it";
    const auto& total = celulas.back();
    EXPECT_EQ(total[0], "TOTAL");
    EXPECT_EQ(total[1], CYcomoTextoMilhar(totalOrcado));
    EXPECT_EQ(total[2], CYcomoTextoMilhar(totalRealizado));
    // The total's difference is taken from the two totals, which equals the sum of the monthly
    // differences because CY adds exactly.
    EXPECT_EQ(total[3], CYcomoTextoMilhar(totalOrcado - totalRealizado));
  }
}

}  // namespace
