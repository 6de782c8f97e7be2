/*
 * Drives CRelContabilDlg without a window: the tests open its logic with OnInitDialog, change
 * texts, checks and radios, call the handlers a window would call, and read the filter, the focus,
 * the captured message boxes or the reported errors. The fixture supplies a test company, a
 * document, a profile and false services; document and dialog fields that steer the opening must
 * be set before it. The export tests pass a key table between dialogs or straight into one, and in
 * that mode the opening also presses OK. One test stores a filter record and has the server
 * process read it back.
 */
#include "client/rel_contabil_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/ambiente_dialogo_teste.h"
#include "client/orcamento_app.h"
#include "client/programas_teste.h"
#include "client/servicos_falsos.h"
#include "client/tabela_exportacao_teste.h"
#include "family/fault_plan.h"
#include "family/family_class_table.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

// A field of a packed record read by value (never bound to a reference).
template <class T>
T Valor(T valor) {
  return valor;
}

using namespace contabil;
using vq::client_test::TabelaExportacao;

// The dialog's texts and the export keys are held in code page 1252, so an accented literal must
// be converted before it can compare equal.
std::string T(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }
WORD Mes(int mes, int ano) { return MesAnoComoMA(static_cast<WORD>(mes), static_cast<WORD>(ano)); }

// A company with its family's servers in this process; VEKSRV is not registered,
// so the dialog starts from the defaults of the accounting period.
class RelContabil : public testing::Test {
 protected:
  RelContabil() {
    dlg_.m_pDoc = &doc_;
    dlg_.m_pPerfil = &perfil_;
  }
  // The ASSERT sits in a helper, so a failed opening leaves only Abre and the calling test goes
  // on.
  void Abre() { ASSERT_TRUE(dlg_.OnInitDialog()); }
  void Meses(WORD oi, WORD of, WORD ri, WORD rf) { Meses(dlg_, oi, of, ri, rf); }
  // Static, with the dialog as a parameter that hides the member, so that table tests can use it
  // on a dialog of their own for each case.
  static void Meses(CRelContabilDlg& dlg_, WORD oi, WORD of, WORD ri, WORD rf) {
    auto poe = [&](int id, WORD m) {
      char texto[16] = {};
      MAcomoTexto(m, texto, false);
      // Month 0 stands for an empty field, so it is entered as empty text and not as a formatted
      // date.
      dlg_.SetTexto(id, m ? texto : "");
    };
    poe(kOrcadoInicial, oi);
    poe(kOrcadoFinal, of);
    poe(kRealizadoInicial, ri);
    poe(kRealizadoFinal, rf);
    // SetTexto only changes the text; the handlers run as if the user had left each field. They
    // come after all four texts are in place, so none of them sees a mix of old and new months.
    dlg_.OnKillfocusOrcadoInicial();
    dlg_.OnKillfocusOrcadoFinal();
    dlg_.OnKillfocusRealizadoInicial();
    dlg_.OnKillfocusRealizadoFinal();
  }
  std::vector<LONG> Mensagens() const { return amb_.Mensagens(); }

  vq::client_test::AmbienteDialogo amb_;
  // These references point into amb_, so amb_ must stay declared above them. dlg_ comes last and
  // is therefore destroyed first, while the document and the profile it points to still exist.
  vq::test::TestCompanyRoot& raiz_ = amb_.raiz;
  vq::client_test::ServicosFalsos& servicos_ = amb_.servicos;
  COrcamentoDoc& doc_ = amb_.doc;
  CPerfilAplicacao& perfil_ = amb_.perfil;
  CRelContabilDlg dlg_;
};

TEST_F(RelContabil, AberturaSemFiltroGuardadoUsaOPeriodoContabil) {
  Abre();
  const _OR_FILTRO_CONTABILPS& f = dlg_.m_Filtro;
  EXPECT_EQ(Valor(f.iMesAnoInicial), Mes(1, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeridoOrcadoInicial), Mes(1, 2025));
  EXPECT_EQ(Valor(f.iMesAnoFinal), Mes(12, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeridoOrcadoFinal), Mes(12, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeriodoContabilInicial), Mes(1, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeriodoContabilFinal), Mes(12, 2025));
  EXPECT_EQ(Valor(f.TipoValor), 255);
  // Both ends count: January to December 2025 gives 12.
  EXPECT_EQ(Valor(f.QtdMeses), 12);
  EXPECT_EQ(dlg_.GetTexto(kOrcadoInicial), "01/25");
  EXPECT_EQ(dlg_.GetTexto(0), T("Relatório – Contábil/Financeiro – Vertical"));
  EXPECT_FALSE(dlg_.Visivel(kDiferenca));
  // The kind is a position in kGrupoTipo, so 0 is kCompetenciaContabil.
  EXPECT_EQ(dlg_.m_iTipoOrcamento, 0);
  EXPECT_FALSE(dlg_.Habilitado(kCaixa));  // no budgets by cash
  EXPECT_TRUE(dlg_.Habilitado(kSomarSaldoAnterior));
  // The report object could not be created (VEKSRV is not registered).
  EXPECT_EQ(Mensagens(), (std::vector<LONG>{kMsgContabilCriaRelatorio}));
  EXPECT_EQ(servicos_.erros[0].componente, 701);
  EXPECT_EQ(servicos_.erros[0].fonte, "RelContabilDlg");
}

TEST_F(RelContabil, PeriodoDeCaixaDoServidorDeFiliais) {
  // Cash budgets without accounting ones make the opening take its period from the branch server
  // and start on kind 1, kCaixa. The flags must be set before Abre, which reads them.
  doc_.m_iTipoSistemaCaixa = 1;
  doc_.m_iTipoSistemaContabil = 0;
  dlg_.m_bHorizontal = 1;
  Abre();
  EXPECT_EQ(Valor(dlg_.m_Filtro.iMesAnoPeriodoContabilInicial), Mes(1, 2025));
  EXPECT_EQ(Valor(dlg_.m_Filtro.iMesAnoPeriodoContabilFinal), Mes(12, 2025));
  EXPECT_EQ(dlg_.m_iTipoOrcamento, 1);
  EXPECT_FALSE(dlg_.Habilitado(kCompetenciaContabil));
  EXPECT_FALSE(dlg_.Visivel(kSomarSaldoAnterior));
  EXPECT_TRUE(dlg_.Habilitado(kPrevistosEAbertos));  // cash, horizontal
  EXPECT_EQ(dlg_.GetTexto(0), T("Relatório – Contábil/Financeiro - Horizontal"));
}

TEST_F(RelContabil, FalhasDaAberturaSaoRelatadasEAAberturaSegue) {
  // Each case names one server method to fail, by component and slot, and the message it must
  // produce. caixa chooses the opening path that reaches that server.
  struct Caso {
    const char* componente;
    int slot;
    LONG mensagem;
    bool caixa;
  } casos[] = {
      {"accounting_parameters", 21, kMsgParametrosInicializa, false},
      {"accounting_parameters", 23, kMsgParametrosPrepara, false},
      {"accounting_parameters", 7, kMsgParametrosDiaInicial, false},
      {"accounting_parameters", 8, kMsgParametrosDiaFinal, false},
      {"branch", 14, kMsgFilialParametros, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    servicos_.erros.clear();
    // The plan is shared by the whole process, so the former case's fault is removed first;
    // otherwise two slots would fail at once.
    vq::family::FaultPlan::Instance().Clear();
    vq::family::FaultPlan::Instance().FailSlot(c.componente, c.slot, E_FAIL);
    doc_.m_iTipoSistemaCaixa = c.caixa;
    CRelContabilDlg dlg;
    dlg.m_pDoc = &doc_;
    ASSERT_TRUE(dlg.OnInitDialog());
    // More than one error may arrive, because the opening goes on and then also fails to create
    // the report object. Only the first must be the injected one.
    ASSERT_GE(servicos_.erros.size(), 1u);
    EXPECT_EQ(servicos_.erros[0].mensagem, c.mensagem);
    EXPECT_EQ(servicos_.erros[0].componente, c.caixa ? 8 : 7);
    EXPECT_EQ(servicos_.erros[0].hr, E_FAIL);
  }
}

TEST_F(RelContabil, ValidacaoDosPeriodos) {
  const std::string orcadoFinal = T("Período orçado deve possuir mês/ano final maior que mês/ano inicial.");
  const std::string orcado60 = T("Período orçado deve ser de no máximo 60 meses.");
  const std::string orcado24 = T("Período orçado deve ser de no máximo 24 meses.");
  const std::string riZero = T("Período realizado deve possuir mês/ano inicial diferente de zero.");
  const std::string rfZero = T("Período realizado deve possuir mês/ano final diferente de zero.");
  // Equal starts are accepted: with a budget from 02/2025, a realised start of 02/2025 passes and
  // 01/2025 is refused.
  const std::string riAntes =
      T("Período realizado deve possuir mês/ano inicial maior que mês/ano inicial do período orçado.");
  const std::string rfAntes = T("Período realizado deve possuir mês/ano final maior que mês/ano inicial.");
  // The length is counted from the start of the budgeted period, both ends included. From 01/2025,
  // an end of 01/2027 is month 25 and breaks the horizontal limit of 24; 01/2030 is month 61 and
  // breaks the vertical limit of 60.
  const std::string rf24 =
      T("Período realizado final deve ser de no máximo 24 meses (contados a partir do período orçado inicial).");
  const std::string rf60 =
      T("Período realizado final deve ser de no máximo 60 meses (contados a partir do período orçado inicial).");
  // The length cases stand on both sides of each limit. 01/2014 to 12/2018 is 60 months and passes
  // when vertical, while 01/2019 makes 61; 01/2014 to 12/2015 is 24 and passes when horizontal,
  // while 01/2016 makes 25.
  struct Caso {
    BYTE horizontal;
    WORD oi, of, ri, rf;
    std::string mensagem;  // "" = accepted
    // The control that has the focus after OnOK: the field the message is about, or kIdOk when the
    // periods are accepted.
    int foco;
  } casos[] = {
      {0, Mes(1, 2014), Mes(12, 2018), Mes(1, 2014), Mes(12, 2018), "", kIdOk},  // 60 months
      {0, Mes(1, 2014), Mes(1, 2019), Mes(1, 2014), Mes(1, 2019), orcado60, kOrcadoFinal},
      {1, Mes(1, 2014), Mes(12, 2015), Mes(1, 2014), Mes(12, 2015), "", kIdOk},  // 24 months
      {1, Mes(1, 2014), Mes(1, 2016), Mes(1, 2014), Mes(1, 2016), orcado24, kOrcadoFinal},
      {0, Mes(5, 2025), Mes(4, 2025), Mes(5, 2025), Mes(5, 2025), orcadoFinal, kOrcadoFinal},
      {0, Mes(1, 2025), Mes(12, 2025), 0, Mes(12, 2025), riZero, kRealizadoInicial},
      {0, Mes(1, 2025), Mes(12, 2025), Mes(1, 2025), 0, rfZero, kRealizadoFinal},
      {0, Mes(2, 2025), Mes(12, 2025), Mes(1, 2025), Mes(12, 2025), riAntes, kRealizadoInicial},  // one before
      {0, Mes(2, 2025), Mes(12, 2025), Mes(2, 2025), Mes(12, 2025), "", kIdOk},                  // equal
      {0, 0, 0, 0, 0, "", kIdOk},  // empty budget period with RI = 0 passes the zero checks
      {0, Mes(1, 2025), Mes(12, 2025), Mes(6, 2025), Mes(3, 2025), rfAntes, kRealizadoFinal},
      {1, Mes(1, 2025), Mes(12, 2025), Mes(1, 2025), Mes(1, 2027), rf24, kRealizadoFinal},
      {0, Mes(1, 2025), Mes(12, 2025), Mes(1, 2025), Mes(1, 2030), rf60, kRealizadoFinal},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem + " " + std::to_string(c.oi) + "-" + std::to_string(c.rf));
    // A new dialog for each case, because an accepted one is finished and its focus would carry
    // over.
    CRelContabilDlg dlg;
    dlg.m_pDoc = &doc_;
    dlg.m_bHorizontal = c.horizontal;
    ASSERT_TRUE(dlg.OnInitDialog());
    Meses(dlg, c.oi, c.of, c.ri, c.rf);
    CCapturaCaixas caixas;
    dlg.OnOK();
    if (c.mensagem.empty()) {
      EXPECT_TRUE(caixas.Caixas().empty());
      EXPECT_TRUE(dlg.Terminado());
      EXPECT_EQ(dlg.Resultado(), kIdOk);
    } else {
      ASSERT_EQ(caixas.Caixas().size(), 1u);
      EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem);
      EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
      EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK | MB_ICONEXCLAMATION);
      // A refusal must leave the dialog open, so that the user can correct the field and press OK
      // again.
      EXPECT_FALSE(dlg.Terminado());
    }
    EXPECT_EQ(dlg.GetFocus(), c.foco);
  }
}

TEST_F(RelContabil, GrauForaDeZeroANoveNaoPassa) {
  Abre();
  // Two texts that are not numbers, then the nearest values outside the range on each side, 10 and
  // -1.
  for (const char* grau : {"", "x", "10", "-1"}) {
    SCOPED_TRACE(grau);
    dlg_.SetTexto(kGrau, grau);
    CCapturaCaixas caixas;
    dlg_.OnOK();
    EXPECT_EQ(caixas.Caixas().size(), 1u);
    EXPECT_EQ(dlg_.GetFocus(), kGrau);
    EXPECT_FALSE(dlg_.Terminado());
    TabelaExportacao tabela;
    // caixas is still alive here, so a box raised by this call is captured too instead of waiting
    // for an answer.
    EXPECT_EQ(dlg_.OnGenerateCfgFile(tabela), 0);
    // The grade must be refused before the first key is written; otherwise a partial configuration
    // would be left behind.
    EXPECT_TRUE(tabela.ordem.empty());
  }
}

// An unattended run whose values the dialog refuses ends cancelled instead of
// leaving a window open that nobody will answer.
TEST_F(RelContabil, ExportacaoRecusadaTerminaSemEsperar) {
  TabelaExportacao tabela;
  // Only the grade is configured, one above its highest value of 9, so it alone causes the
  // refusal.
  tabela.SetValue_INT("Grau", 10);
  CRelContabilDlg dlg;
  dlg.m_pDoc = &doc_;
  dlg.m_pPerfil = &perfil_;
  dlg.m_pExportacao = &tabela;
  // The capture must exist before the opening, because OnInitDialog itself presses OK in export
  // mode.
  CCapturaCaixas caixas;
  // The opening still returns true; the refusal shows only in Terminado and Resultado.
  ASSERT_TRUE(dlg.OnInitDialog());
  ASSERT_TRUE(dlg.Terminado());
  EXPECT_EQ(dlg.Resultado(), kIdCancelar);
  EXPECT_EQ(caixas.Caixas().size(), 1u);
}

TEST_F(RelContabil, OkComEnterSoNoBotao) {
  Abre();
  // With this flag set, OnOK ends the dialog only while the focus is on the OK button, so Enter
  // pressed in the grade field does nothing.
  doc_.m_bTestarEnter = 1;
  dlg_.SetFocus(kGrau);
  dlg_.OnOK();
  EXPECT_FALSE(dlg_.Terminado());
  dlg_.SetFocus(kIdOk);
  dlg_.OnOK();
  EXPECT_TRUE(dlg_.Terminado());
}

TEST_F(RelContabil, FiltroPreenchidoByteAByte) {
  doc_.m_iTipoSistemaCaixa = 1;
  dlg_.m_bHorizontal = 1;
  Abre();
  dlg_.SetTexto(kConta, "1.1.01.002");
  // Leaving the field is what turns the typed code into the account's number, here 5, which the
  // filter stores.
  dlg_.OnKillfocusConta();
  Meses(Mes(1, 2025), Mes(12, 2025), Mes(1, 2025), Mes(6, 2025));
  dlg_.SetRadio(kGrupoTipo, 2);
  // SetRadio only moves the mark; the handler applies what depends on the kind.
  dlg_.OnTipoCompetenciaFinanceiro();
  for (int id : {kSomenteOrcadas, kSintetica, kDiferenca, kPorFilial, kUsarPeriodoRealizado, kLinhaBranco,
                 kTotalPeriodo, kOrdemAlfabetica})
    dlg_.SetCheck(id, 1);
  // These two handlers must run before the next checks: they enable kRealizadoTotalizadora and
  // kPrevistoComoRealizado, which depend on the boxes just marked.
  dlg_.OnListarSomenteOrcadas();
  dlg_.OnListarDiferenca();
  dlg_.SetCheck(kRealizadoTotalizadora, 1);
  dlg_.SetCheck(kPrevistoComoRealizado, 1);
  dlg_.SetTexto(kGrau, "3");
  dlg_.SetRadio(kGrupoSinal, 2);
  // Filled by hand as the command would do; OnOK must keep it, as byte 93 below expects.
  dlg_.m_Filtro.cRelatorioHorizontal = 1;
  dlg_.OnOK();
  ASSERT_TRUE(dlg_.Terminado());

  // The expected record starts as zeros, so a byte not set below must be zero in the filter too.
  BYTE esperado[104] = {};
  // The values are copied with memcpy because the record is packed: the 4-byte account at offset
  // 18, for one, is not aligned.
  auto u16 = [&](int o, WORD v) { std::memcpy(esperado + o, &v, 2); };
  auto u32 = [&](int o, ULONG v) { std::memcpy(esperado + o, &v, 4); };
  u32(0, 5);  // the account "1.1.01.002"
  u16(4, Mes(1, 2025));
  u16(6, Mes(6, 2025));
  u16(8, Mes(12, 2025));
  u16(10, Mes(1, 2025));
  u16(12, Mes(1, 2025));
  u16(14, Mes(12, 2025));
  u32(18, 5);
  esperado[80] = 3;    // grade
  // January to June with both ends counted; the 12 budgeted months do not enter.
  esperado[81] = 6;    // months of the realised period
  esperado[83] = 255;  // value kind of the defaults
  esperado[86] = 1;    // synthetic
  esperado[87] = 1;    // only budgeted accounts
  esperado[88] = 1;
  esperado[90] = 2;    // D/C
  esperado[91] = 1;
  esperado[92] = 1;
  esperado[93] = 1;    // set by the command
  esperado[94] = 1;
  esperado[96] = 1;    // difference
  esperado[98] = 1;    // by branch
  // Position 2 in kGrupoTipo, kCompetenciaFinanceiro.
  esperado[99] = 2;    // budget kind
  esperado[100] = 1;   // foreseen as realised (enabled by the difference)
  esperado[102] = 1;   // realised of the totals
  EXPECT_EQ(std::memcmp(&dlg_.m_Filtro, esperado, sizeof esperado), 0);
  // Repeats the comparison byte by byte so that a failure names the offsets that differ.
  for (int i = 0; i < 104; ++i)
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&dlg_.m_Filtro)[i], esperado[i]) << "byte " << i;
  // OK also stores the kind in the profile; the default of -1 would show that nothing was written.
  EXPECT_EQ(perfil_.GetProfileInt(kSecaoRelContabil, "TipoOrcamento", -1), 2u);
}

TEST_F(RelContabil, QuantidadeDeMesesEhOByteBaixoDaDiferenca) {
  Abre();
  Meses(Mes(1, 2014), Mes(12, 2018), Mes(1, 2014), Mes(12, 2018));
  dlg_.OnOK();
  // Four years of difference give 48, December over January gives 11, and counting both ends adds
  // 1: 60.
  EXPECT_EQ(Valor(dlg_.m_Filtro.QtdMeses), 60);
}

TEST_F(RelContabil, ControlesQueDependemUnsDosOutros) {
  doc_.m_iTipoSistemaCaixa = 1;
  Abre();
  // Kind 0: the opening balance only when the realised period starts with the accounting period.
  Meses(Mes(1, 2025), Mes(12, 2025), Mes(2, 2025), Mes(12, 2025));
  // Marked beforehand, so the handler has to clear the box as well as disable it.
  dlg_.SetCheck(kSomarSaldoAnterior, 1);
  dlg_.OnTipoCompetenciaContabil();
  EXPECT_FALSE(dlg_.Habilitado(kSomarSaldoAnterior));
  EXPECT_EQ(dlg_.GetCheck(kSomarSaldoAnterior), 0);
  // marcado is the box whose handler runs and which must stay marked; limpo is the opposite box,
  // which that handler must clear.
  struct Caso {
    void (CRelContabilDlg::*handler)();
    int marcado;
    int limpo;
  } pares[] = {{&CRelContabilDlg::OnNaoListarTotalizadoras, kNaoListarTotalizadoras, kSintetica},
               {&CRelContabilDlg::OnListarSintetica, kSintetica, kNaoListarTotalizadoras}};
  for (const Caso& c : pares) {
    // Both boxes are marked first, a state the handlers exist to prevent, so each one has
    // something to clear whichever case ran before.
    dlg_.SetCheck(kSintetica, 1);
    dlg_.SetCheck(kNaoListarTotalizadoras, 1);
    dlg_.SetCheck(c.marcado, 1);
    (dlg_.*c.handler)();
    EXPECT_EQ(dlg_.GetCheck(c.limpo), 0);
    EXPECT_EQ(dlg_.GetCheck(c.marcado), 1);
  }
  dlg_.SetCheck(kSomenteOrcadas, 0);
  dlg_.OnListarSomenteOrcadas();
  EXPECT_FALSE(dlg_.Habilitado(kRealizadoTotalizadora));
  dlg_.SetCheck(kSomenteOrcadas, 1);
  dlg_.OnListarSomenteOrcadas();
  EXPECT_TRUE(dlg_.Habilitado(kRealizadoTotalizadora));
  // With no alternative chart chosen the linked accounts are off.
  dlg_.SetCheck(kVinculadas, 1);
  dlg_.OnSelchangePlanoAlternativo();
  EXPECT_FALSE(dlg_.Habilitado(kVinculadas));
  EXPECT_EQ(dlg_.GetCheck(kVinculadas), 0);
  // The chosen-chart half runs only when the list offers a second entry to select.
  if (dlg_.m_PlanoAlternativo.GetCount() > 1) {
    dlg_.m_PlanoAlternativo.SetCurSel(1);
    dlg_.OnSelchangePlanoAlternativo();
    EXPECT_TRUE(dlg_.Habilitado(kVinculadas));
  }
}

TEST_F(RelContabil, ChavesDeExportacaoGravadasELidas) {
  doc_.m_iTipoSistemaCaixa = 1;
  dlg_.m_bHorizontal = 1;
  dlg_.m_strModelo = "HOR001.mod";
  std::memcpy(dlg_.m_RegUsuario.data() + 149, "SUPER", 5);
  Abre();
  dlg_.SetTexto(kConta, "3.1.01");
  dlg_.OnKillfocusConta();
  // Four different months, so that any two swapped on writing or reading would show.
  Meses(Mes(2, 2025), Mes(11, 2025), Mes(3, 2025), Mes(10, 2025));
  dlg_.SetRadio(kGrupoTipo, 1);
  dlg_.OnTipoCaixa();
  dlg_.SetCheck(kTotalPeriodo, 1);
  dlg_.SetCheck(kDiferenca, 1);
  dlg_.SetTexto(kGrau, "4");
  dlg_.SetRadio(kGrupoSinal, 1);
  // The same table serves both ways: OnGenerateCfgFile writes it here, and the second dialog reads
  // it through m_pExportacao.
  TabelaExportacao tabela;
  ASSERT_EQ(dlg_.OnGenerateCfgFile(tabela), 1);
  EXPECT_EQ(tabela.modulo, 8);
  EXPECT_EQ(tabela.empresa, "TESTE");
  EXPECT_EQ(tabela.apelido, "SUPER");
  EXPECT_EQ(tabela.modelo, "HOR001.mod");
  EXPECT_EQ(tabela.relatorio, "ContabFinHorizontal");
  // The order of writing is part of the check, not just the set of keys.
  const std::vector<std::string> chaves = {
      "TipoOrcamento", "Conta", T("OrçadoInicial"), T("OrçadoFinal"), "UsaPeriodoRealizado", "RealizadoInicial",
      "RealizadoFinal", "ListaFormaSintetica", "Grau", "SinalMenos", "PlanoAlternativo", "SomenteContasOrcadas",
      "ListarRealizadoTotalizadora", "NaoListarTotalizadoras", "DiferencaOrcadoRealizado", "TotalDoPeriodo",
      "OrdemAlfabeticaUltimoNivel", "RelacionarContasPorFilial", "SepararContasComLinhaBranco",
      "ConsiderarValorPrevisto", "ListarVinculadas"};
  EXPECT_EQ(tabela.ordem, chaves);  // "SomarSaldoAnterior" only while it is shown
  EXPECT_EQ(tabela.meses[T("OrçadoInicial")], Mes(2, 2025));
  // The configuration holds the account's position in the chart, not its number: 3.1.01 is written
  // as 8 and becomes number 12 again in the second dialog's filter.
  EXPECT_EQ(tabela.naturais["Conta"], 8u);  // position of 3.1.01 in the chart

  // An unattended run of a second dialog: it fills itself and presses OK.
  CRelContabilDlg outro;
  outro.m_pDoc = &doc_;
  outro.m_pPerfil = &perfil_;
  outro.m_bHorizontal = 1;
  outro.m_pExportacao = &tabela;
  // No setter or handler is called on this dialog, so the values checked below can only come from
  // the table and the opening's defaults.
  ASSERT_TRUE(outro.OnInitDialog());
  ASSERT_TRUE(outro.Terminado());
  EXPECT_EQ(Valor(outro.m_Filtro.iContaContabil), 12u);
  EXPECT_EQ(Valor(outro.m_Filtro.iMesAnoPeridoOrcadoInicial), Mes(2, 2025));
  EXPECT_EQ(Valor(outro.m_Filtro.iMesAnoPeridoOrcadoFinal), Mes(11, 2025));
  EXPECT_EQ(Valor(outro.m_Filtro.iMesAnoInicial), Mes(3, 2025));
  EXPECT_EQ(Valor(outro.m_Filtro.iMesAnoFinal), Mes(10, 2025));
  EXPECT_EQ(Valor(outro.m_Filtro.GrauSintetico), 4);
  EXPECT_EQ(Valor(outro.m_Filtro.iTipoSinalMenos), 1);
  EXPECT_EQ(Valor(outro.m_Filtro.bListarTotalPeriodo), 1);
  EXPECT_EQ(Valor(outro.m_Filtro.cListarDiferenca), 1);
  EXPECT_EQ(Valor(outro.m_Filtro.cTipoOrcamento), 1);
}

TEST_F(RelContabil, TipoDaConfiguracaoValeSobreOPerfil) {
  doc_.m_iTipoSistemaCaixa = 1;
  // The profile holds 1, so a result of 1 means the configuration gave no usable kind. A missing
  // key and the value 7, outside 0 to 2, both end there, while 0 and 2 win over the profile.
  perfil_.WriteProfileInt(kSecaoRelContabil, "TipoOrcamento", 1);
  struct Caso {
    int configurado;  // −1 = no key
    int tipo;
  } casos[] = {{-1, 1}, {0, 0}, {2, 2}, {7, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.configurado);
    TabelaExportacao tabela;
    if (c.configurado >= 0) tabela.SetValue_INT("TipoOrcamento", c.configurado);
    CRelContabilDlg dlg;
    dlg.m_pDoc = &doc_;
    dlg.m_pPerfil = &perfil_;
    dlg.m_pExportacao = &tabela;
    ASSERT_TRUE(dlg.OnInitDialog());
    ASSERT_TRUE(dlg.Terminado());
    EXPECT_EQ(Valor(dlg.m_Filtro.cTipoOrcamento), c.tipo);
    // The OK inside the opening stores the kind it used, so the profile goes back to 1 before the
    // next case.
    perfil_.WriteProfileInt(kSecaoRelContabil, "TipoOrcamento", 1);
  }
}

// Record 1 of "ORFILTRO.DAT" written as VEKSRV keeps it (804 bytes, the accounting
// filter's fields at their record offsets), read back through a VEKSRV process.
TEST_F(RelContabil, AberturaMostraOFiltroQueOServidorGuardou) {
  // Registering VEKSRV lets the opening create the report object, which fails in the tests that
  // leave it out.
  ASSERT_EQ(vq::client_test::Executa({vq::client_test::Programa("VEKSRV"), "-RegServer"}), 0);
  vq::test::EndServersAtExit encerra;
  std::array<BYTE, 804> registro{};
  auto u16 = [&](int o, WORD v) { std::memcpy(registro.data() + o, &v, 2); };
  auto u32 = [&](int o, ULONG v) { std::memcpy(registro.data() + o, &v, 4); };
  // The record has its own layout: the realised months come first, at 2 and 4, and the budgeted
  // ones at 6 and 8, unlike the filter's offsets in the byte test above.
  u16(2, Mes(3, 2025));   // realised
  u16(4, Mes(9, 2025));
  u16(6, Mes(2, 2025));   // budgeted
  u16(8, Mes(10, 2025));
  registro[44] = 5;       // grade
  registro[50] = 1;       // synthetic
  registro[54] = 1;       // sign in parentheses
  registro[56] = 1;       // total of the period
  registro[57] = 1;       // alphabetical
  registro[59] = 1;       // difference
  registro[61] = 1;       // by branch
  registro[65] = 1;       // linked accounts (no alternative chart: cleared again)
  u32(736, 12);           // Contas[0]
  u32(796, 12);
  {
    // The block closes the file before the opening, when the server process has to read it.
    CVQArqEx arquivo;
    const std::string caminho = raiz_.Folder("OR") + "/ORFILTRO.DAT";
    ASSERT_EQ(arquivo.Abre(caminho, 'C', 804, 1, false), 0);
    // The header is written before any record; the record that follows must then get number 1, the
    // one the server reads.
    std::array<BYTE, 804> cabecalho{};
    ASSERT_EQ(arquivo.GravaCabecalho(cabecalho.data(), 804), 0);
    int n = 0;
    ASSERT_EQ(arquivo.Grava(registro.data(), n), 0);
    EXPECT_EQ(n, 1);
  }
  Abre();
  EXPECT_TRUE(servicos_.erros.empty());
  const _OR_FILTRO_CONTABILPS& f = dlg_.m_Filtro;
  EXPECT_EQ(Valor(f.iMesAnoInicial), Mes(3, 2025));
  EXPECT_EQ(Valor(f.iMesAnoFinal), Mes(9, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeridoOrcadoInicial), Mes(2, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeridoOrcadoFinal), Mes(10, 2025));
  EXPECT_EQ(Valor(f.iMesAnoPeriodoContabilInicial), Mes(1, 2025));  // completed with the accounting period
  EXPECT_EQ(dlg_.GetTexto(kRealizadoInicial), "03/25");
  EXPECT_EQ(dlg_.GetTexto(kOrcadoFinal), "10/25");
  // The stored filter holds only the number 12; the opening looks it up to show code and name.
  EXPECT_EQ(dlg_.GetTexto(kNomeConta), "3.1.01   Vendas de mercadorias");
  EXPECT_EQ(dlg_.GetTexto(kGrau), "5");
  EXPECT_EQ(dlg_.GetRadio(kGrupoSinal), 1);
  for (int id : {kSintetica, kTotalPeriodo, kOrdemAlfabetica, kDiferenca, kPorFilial}) EXPECT_EQ(dlg_.GetCheck(id), 1) << id;
  EXPECT_EQ(dlg_.GetCheck(kVinculadas), 0);
  EXPECT_FALSE(dlg_.Habilitado(kVinculadas));
  // The realised period does not start with the accounting period: no opening balance.
  EXPECT_FALSE(dlg_.Habilitado(kSomarSaldoAnterior));
  dlg_.OnOK();
  ASSERT_TRUE(dlg_.Terminado());
  // Nothing was edited, so OK must give back the stored account.
  EXPECT_EQ(Valor(f.iContaContabil), 12u);
  EXPECT_EQ(Valor(f.Contas[0]), 12u);
  // March to September with both ends counted: 9 - 3 + 1 = 7, taken from the realised period and
  // not from the 9 budgeted months.
  EXPECT_EQ(Valor(f.QtdMeses), 7);
}

}  // namespace
