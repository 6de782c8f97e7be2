/*
 * Tests the report dialog without windows: texts and checks are set by control id, the focus and
 * radio handlers are called as a window would call them, and the resulting filter record, message
 * boxes and focus are examined. The Gerencial fixture owns the environment and one dialog; Abre
 * opens it and Meses types its four months. The dialog's state lasts between cases of one test, so
 * some tables rely on the order of their rows and others reopen the dialog with Reabre. The last
 * tests feed it from an export table and from a stored filter record.
 */
#include "client/inversao_tab_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/ambiente_dialogo_teste.h"
#include "client/orcamento_app.h"
#include "client/programas_teste.h"
#include "client/servicos_falsos.h"
#include "client/tabela_exportacao_teste.h"
#include "family/family_class_table.h"
#include "family/fixture_values.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/numbers/bcd.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "platform/text_encoding.h"
#include "testing/com_thread.h"
#include "testing/test_company_root.h"

namespace {

// A field of a packed record read by value (never bound to a reference).
template <class T>
T Valor(T valor) {
  return valor;
}

using namespace contas;
using vq::client_test::TabelaExportacao;

std::string T(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }
WORD Mes(int mes, int ano) { return MesAnoComoMA(static_cast<WORD>(mes), static_cast<WORD>(ano)); }
// The result of ParseDate is dereferenced unchecked, so only a valid date may be passed.
WORD Dia(const char* texto) { return *vq::family::ParseDate(texto); }
// strnlen stops at the field's end, so a field filled without a terminator is still read within
// bounds.
std::string Campo(const BYTE* campo, std::size_t tamanho) {
  const char* c = reinterpret_cast<const char*>(campo);
  return std::string(c, strnlen(c, tamanho));
}

TEST(MascarasDoPlano, FormaDeNiveisENumeracao) {
  struct Caso {
    const char* mascara;
    const char* forma;
    const char* numerada;
  } casos[] = {
      {"9.9.99.999", "9.9.99.999.:", "1.2.33.444.5"},
      {"1.2.33", "1.2.33.4", "1.2.33.4"},
      {"99.XX-99", "99.99.:", "11.22.3"},  // other characters are dropped
      {"9.9.9.9.9.9.9.9.9.9.9", "9.9.9.9.9.9.9.9.9.9.9.:", "1.2.3.4.5.6.7.8.9.Z.Y.X"},
      {"", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mascara);
    EXPECT_EQ(CRelGerencialDlg::MascaraNivel(c.mascara), c.forma);
    EXPECT_EQ(CRelGerencialDlg::NumeraNiveis(CRelGerencialDlg::MascaraNivel(c.mascara)), c.numerada);
  }
  // Above the fifteenth level the characters stay.
  EXPECT_EQ(CRelGerencialDlg::NumeraNiveis("1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.7"), "1.2.3.4.5.6.7.8.9.Z.Y.X.W.V.U.7");
}

// The dialog on the small test company (relationships 1, 2 and 5), its family's
// servers in this process and no VEKSRV: the filter starts from the defaults.
class Gerencial : public testing::Test {
 protected:
  explicit Gerencial(const vq::family::CompanyFixture& f = vq::test::SmallCompanyFixture("TESTE"))
      : amb_(f) {
    dlg_.m_pDoc = &doc_;
    dlg_.m_pPerfil = &perfil_;
    dlg_.m_strRelatorio = "GerMensalAcumuladoV";
    // Stands in for the selection window: it loads the list, marks the numbers in marcar_, which
    // count from 1, and answers OK or Cancel through aceitar_.
    dlg_.m_mostraMultiplos = [this](MultiploRelacionamento& m) {
      if (!m.OnInitDialog()) return false;
      for (int n : marcar_) m.m_Relacionamentos[static_cast<std::size_t>(n - 1)].bConsiderar = 1;
      return aceitar_;
    };
  }
  // A failed ASSERT here returns only from Abre; the calling test goes on.
  void Abre() {
    ASSERT_TRUE(dlg_.OnInitDialog());
    dlg_.m_pDetalhes->SetAcumulado(!dlg_.m_bMensalHorizontal && !dlg_.m_bOrcado);
  }
  CRelGerencialDlg& C() { return *dlg_.m_pContas; }
  void Texto(int id, const std::string& t) { C().SetTexto(id, t); }
  // All four texts are in place before the first focus handler runs; the handlers are called by
  // hand because no window is there to move the focus.
  void Meses(WORD oi, WORD of, WORD vi, WORD vf) {
    auto poe = [&](int id, WORD m) {
      char texto[16] = {};
      MAcomoTexto(m, texto, false);
      C().SetTexto(id, texto);
    };
    poe(kOrcamentoInicial, oi);
    poe(kOrcamentoFinal, of);
    poe(kVisualizacaoInicial, vi);
    poe(kVisualizacaoFinal, vf);
    C().OnKillfocusOrcamentoInicial();
    C().OnKillfocusOrcamentoFinal();
    C().OnKillfocusVisualizacaoInicial();
    C().OnKillfocusVisualizacaoFinal();
  }
  std::vector<LONG> Mensagens() const { return amb_.Mensagens(); }

  // The references below are bound to members of amb_, and members are initialised in declaration
  // order, so amb_ has to stay above them.
  vq::client_test::AmbienteDialogo amb_;
  vq::test::TestCompanyRoot& raiz_ = amb_.raiz;
  vq::client_test::ServicosFalsos& servicos_ = amb_.servicos;
  COrcamentoDoc& doc_ = amb_.doc;
  CPerfilAplicacao& perfil_ = amb_.perfil;
  CInversaoTabDlg dlg_;
  std::vector<int> marcar_;
  bool aceitar_ = true;
};

TEST_F(Gerencial, AberturaCarregaORelacionamentoUm) {
  Abre();
  const _OR_FILTRO_GERENCIALPS& f = dlg_.m_Filtro;
  EXPECT_EQ(Valor(f.iMesOrcInicial), Mes(1, 2025));
  EXPECT_EQ(Valor(f.iMesOrcFinal), Mes(12, 2025));
  EXPECT_EQ(Valor(f.iMesInicial), Mes(1, 2025));
  EXPECT_EQ(Valor(f.iMesFinal), Mes(12, 2025));
  EXPECT_EQ(Valor(f.iPeriodoContabilInicial), Dia("2025-01-01"));
  EXPECT_EQ(Valor(f.iPeriodoContabilFinal), Dia("2025-12-31"));
  EXPECT_EQ(C().GetTexto(kOrcamentoFinal), "12/25");
  EXPECT_EQ(C().GetTexto(kRelacionamento), "1");  // relationship 0 becomes 1
  EXPECT_EQ(C().GetTexto(kContaContabil), "3.1.01");
  EXPECT_EQ(C().GetTexto(kNomeContabil), "3.1.01   Vendas de mercadorias");
  EXPECT_EQ(C().GetTexto(kNomeGerencial), "1.1   Comercial");
  EXPECT_EQ(C().GetTexto(kMascaraContabil), "1.2.33.444.5");
  EXPECT_EQ(C().GetTexto(kMascaraGerencial), "A.BB.C");
  EXPECT_EQ(C().m_iMesInicioRelacionamento, Mes(1, 2025));
  // Relationship 1 ties accounting account 12, 3.1.01, to managerial account 2, 1.1; later tests
  // expect these numbers again.
  EXPECT_EQ(C().m_iContaContabil, 12u);
  EXPECT_EQ(C().m_iContaGerencial, 2u);
  EXPECT_EQ(C().m_cTipoContabil, 'A');
  EXPECT_EQ(C().m_iTipoOrcamento, 0);
  // Here kind 0 is chosen and Caixa is disabled; the next test, with a cash system only, gets kind
  // 1 and a disabled kCompetenciaContabil.
  EXPECT_FALSE(C().Habilitado(kCaixa));
  EXPECT_EQ(Mensagens(), (std::vector<LONG>{kMsgGerCriaRelatorio}));
}

TEST_F(Gerencial, PeriodoDeCaixaDoServidorDeRelacionamentos) {
  doc_.m_iTipoSistemaCaixa = 1;
  doc_.m_iTipoSistemaContabil = 0;
  Abre();
  EXPECT_EQ(Valor(dlg_.m_Filtro.iPeriodoContabilInicial), Dia("2025-01-01"));
  EXPECT_EQ(Valor(dlg_.m_Filtro.iPeriodoContabilFinal), Dia("2025-12-31"));
  EXPECT_EQ(C().m_iTipoOrcamento, 1);
  EXPECT_FALSE(C().Habilitado(kCompetenciaContabil));
}

TEST_F(Gerencial, MascaraDeInversaoEnquantoODigita) {
  Abre();
  struct Caso {
    const char* contabil;
    const char* gerencial;
    const char* digitada;
    const char* resultado;
  } casos[] = {
      {"1.2.33.4", "A.B.CC.D", "3.c.1", "33.CC.1"},  // the worked example
      {"1.2.33.444.5", "A.BB.C", "1.b", "1.BB"},
      {"1.2.33.444.5", "A.BB.C", "2.2.a", "2.A"},      // a character repeated: one group
      {"1.2.33.444.5", "A.BB.C", "1.Z.a", "1..A"},     // absent from its mask: empty group
      {"1.2.33.444.5", "A.BB.C", "4 . 3", "444.33"},
      {"1.2.33.444.5", "A.BB.C", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitada);
    Texto(kMascaraContabil, c.contabil);
    Texto(kMascaraGerencial, c.gerencial);
    Texto(kMascaraInversao, c.digitada);
    C().OnKillfocusMascaraInversao();
    EXPECT_EQ(C().GetTexto(kMascaraInversao), c.resultado);
  }
  // Never longer than the filter's field.
  Texto(kMascaraContabil, std::string(80, '1'));
  // This picks the group of 80 characters set above, so the result has to be cut.
  Texto(kMascaraInversao, "1");
  C().AtualizaMascaraInversao();
  EXPECT_EQ(C().GetTexto(kMascaraInversao).size(), kMaximoMascaraInversao);
}

// The first six rows must leave account 12, loaded by Abre, in place: five are refused and one
// leaves for Cancelar, which skips the check. Then 2 loads account 22 and 5 loads account 10. The
// dialog is not reopened between rows, so their order matters.
TEST_F(Gerencial, NumeroDoRelacionamento) {
  Abre();
  const std::string informado = "Relacionamento deve ser informado.";
  const std::string naoCadastrado = T("Relacionamento não cadastrado.");
  const std::string invalido = T("Relacionamento inválido.");
  struct Caso {
    const char* texto;
    const char* foco;  // text of the window taking the focus
    std::string mensagem;
    ULONG contabil;    // account loaded afterwards
  } casos[] = {
      {"0", "", informado, 12},      {"", "", informado, 12},         {"101", "", naoCadastrado, 12},
      {"65537", "", naoCadastrado, 12},  // not narrowed to 1
      {"3", "", invalido, 12},       {"2", "Cancelar", "", 12},       {"2", "", "", 22},
      {"5", "", "", 10},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // 65537 is 65536 + 1 and would turn into relationship 1 if it were stored in 16 bits before
    // the check.
    Texto(kRelacionamento, c.texto);
    CCapturaCaixas caixas;
    C().OnKillfocusRelacionamento(c.foco);
    if (c.mensagem.empty()) {
      EXPECT_TRUE(caixas.Caixas().empty());
    } else {
      ASSERT_EQ(caixas.Caixas().size(), 1u);
      EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem);
      EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
      EXPECT_EQ(C().GetFocus(), kRelacionamento);
    }
    EXPECT_EQ(C().m_iContaContabil, c.contabil);
  }
  // The loop ended on relationship 5, whose account 3 has type 'T', unlike the 'A' of account
  // 3.1.01.
  EXPECT_EQ(C().GetTexto(kNomeContabil), "3   RECEITAS");
  EXPECT_EQ(C().m_cTipoContabil, 'T');
  EXPECT_EQ(C().GetTexto(kMascaraContabil), "1.2.33.444.5");
  // Typing the relationship already loaded does not load it again.
  Texto(kContaContabil, "3.1");
  C().OnKillfocusContaContabil();
  Texto(kRelacionamento, "5");
  C().OnKillfocusRelacionamento();
  // A reload would have put the relationship's own account, 3, back in this edit.
  EXPECT_EQ(C().GetTexto(kContaContabil), "3.1");
}

TEST_F(Gerencial, ClassificacaoEmBrancoNaoDaMascara) {
  Abre();
  const std::string antes = C().GetTexto(kMascaraContabil);
  C().m_pParametrosPlano = {};  // no mask for any group
  std::memset(C().m_pParametrosPlano.szMascaraContabil[3], ' ', 27);
  // Forgetting the last number makes relationship 1 count as not yet loaded, so it is read again
  // with the changed parameters.
  C().m_iUltimoRelacionamento = 0;
  C().CarregaRelacionamento(1);
  EXPECT_EQ(C().GetTexto(kMascaraContabil), "");  // blanks only: no mask
  EXPECT_NE(antes, "");
}

// Two marked relationships empty the number and disable the edits; a single one, 5, is loaded as
// if typed and enables them again. Relationships 1 and 5 start in January and March 2025, so the
// earlier month is kept and a warning is given. The last two rows see 5 because the third left it
// there, so the rows cannot be reordered.
TEST_F(Gerencial, MultiplosRelacionamentos) {
  Abre();
  const std::string datas = "Relacionamentos com datas diferentes.";
  struct Caso {
    std::vector<int> marcar;
    bool aceitar;
    std::vector<ULONG> contas;
    std::string relacionamento;
    bool habilitados;
    WORD inicio;
    std::string mensagem;
  } casos[] = {
      {{1, 2}, true, {12, 22}, "", false, Mes(1, 2025), ""},
      {{1, 5}, true, {12, 10}, "", false, Mes(1, 2025), datas},  // earliest start, and a warning
      {{5}, true, {10}, "5", true, Mes(3, 2025), ""},
      {{}, true, {}, "5", true, 0, ""},
      {{1, 2}, false, {}, "5", true, 0, ""},  // cancelled: the lists are cleared all the same
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marcar.size() * 10 + c.aceitar);
    marcar_ = c.marcar;
    aceitar_ = c.aceitar;
    // A value other than 0 is planted so that the check below proves the field was cleared by
    // OnMultiplos.
    dlg_.m_Filtro.ContaContabilMultiplo2 = 0xEEEE;
    CCapturaCaixas caixas;
    C().OnMultiplos();
    std::vector<ULONG> contas;
    for (int i = 0; i < 10 && Valor(dlg_.m_Filtro.ContaContabilMultiplo[i]); ++i)
      contas.push_back(Valor(dlg_.m_Filtro.ContaContabilMultiplo[i]));
    EXPECT_EQ(contas, c.contas);
    EXPECT_EQ(Valor(dlg_.m_Filtro.ContaContabilMultiplo2), 0u);
    EXPECT_EQ(C().GetTexto(kRelacionamento), c.relacionamento);
    EXPECT_EQ(C().Habilitado(kContaContabil), c.habilitados);
    EXPECT_EQ(C().Habilitado(kRelacionamento), c.habilitados);
    if (c.aceitar) {
      EXPECT_EQ(C().m_iMesInicioRelacionamento, c.inicio);
    }
    EXPECT_EQ(caixas.Caixas().size(), c.mensagem.empty() ? 0u : 1u);
    if (!c.mensagem.empty()) {
      EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem);
    }
  }
}

// A company with 13 relationships: the filter holds 11 of them.
vq::family::CompanyFixture TrezeRelacionamentos() {
  auto f = vq::test::SmallCompanyFixture("TESTE");
  f.relationships.clear();
  // Relationships 1 to 7 use account 12 and 8 to 13 account 22, so the stored accounts show which
  // were kept.
  for (std::uint16_t n = 1; n <= 13; ++n) f.relationships.push_back({n, n <= 7 ? 12u : 22u, 2, Dia("2025-01-01")});
  return f;
}
class GerencialTreze : public Gerencial {
 protected:
  GerencialTreze() : Gerencial(TrezeRelacionamentos()) {}
};

TEST_F(GerencialTreze, NoMaximoOsRelacionamentosQueOFiltroGuarda) {
  Abre();
  marcar_ = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  C().OnMultiplos();
  // Ten accounts fill the array and the eleventh goes to ContaContabilMultiplo2; relationships 12
  // and 13 are left out.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Valor(dlg_.m_Filtro.ContaContabilMultiplo[i]), i < 7 ? 12u : 22u) << i;
  EXPECT_EQ(Valor(dlg_.m_Filtro.ContaContabilMultiplo2), 22u);
  // The array starts at byte 22 of the record and its ten 4-byte entries end at 62, where
  // ContaGerencial begins, so an eleventh write would show here. OnOK has not run, so the field is
  // still 0.
  EXPECT_EQ(Valor(dlg_.m_Filtro.ContaGerencial), 0u);  // nothing ran past the lists
}

// Of the six combinations, only OnTipoCompetenciaFinanceiro without the horizontal flag enables
// kPrevistoComoRealizado, and only OnTipoCaixa with it enables kPrevistosEAbertos.
TEST_F(Gerencial, TiposDeOrcamentoMudamAPaginaDeDetalhes) {
  struct Caso {
    BYTE horizontal;
    void (CRelGerencialDlg::*radio)();
    bool previsto;
    bool abertos;
  } casos[] = {
      {0, &CRelGerencialDlg::OnTipoCompetenciaContabil, false, false},
      {1, &CRelGerencialDlg::OnTipoCompetenciaContabil, false, false},
      {0, &CRelGerencialDlg::OnTipoCompetenciaFinanceiro, true, false},
      {1, &CRelGerencialDlg::OnTipoCompetenciaFinanceiro, false, false},
      {0, &CRelGerencialDlg::OnTipoCaixa, false, false},
      {1, &CRelGerencialDlg::OnTipoCaixa, false, true},
  };
  for (const Caso& c : casos) {
    dlg_.m_bHorizontal = c.horizontal;
    Abre();
    CInversaoDlgTab2& d = dlg_.Detalhes();
    // Both boxes start checked, so a disabled box must also have been cleared.
    d.SetCheck(detalhes::kPrevistoComoRealizado, 1);
    d.SetCheck(detalhes::kPrevistosEAbertos, 1);
    (C().*c.radio)();
    EXPECT_EQ(d.Habilitado(detalhes::kPrevistoComoRealizado), c.previsto);
    EXPECT_EQ(d.Habilitado(detalhes::kPrevistosEAbertos), c.abertos);
    if (!c.previsto) {
      EXPECT_EQ(d.GetCheck(detalhes::kPrevistoComoRealizado), 0);
    }
    if (!c.abertos) {
      EXPECT_EQ(d.GetCheck(detalhes::kPrevistosEAbertos), 0);
    }
  }
}

TEST_F(Gerencial, MensalHorizontalLimitaOPeriodoAoContabil) {
  struct Caso {
    WORD fimContabil;
    WORD fimEsperado;
  } casos[] = {{Dia("2014-12-31"), Mes(12, 2014)}, {Dia("2015-12-31"), Mes(2, 2015)}};
  // From March 2014, eleven months on is February 2015. The first row's accounting period ends
  // earlier, in December 2014, and wins; the second ends later and changes nothing.
  for (const Caso& c : casos) {
    dlg_.m_bMensalHorizontal = 1;
    Abre();
    EXPECT_FALSE(C().Habilitado(kVisualizacaoInicial));
    EXPECT_FALSE(C().Habilitado(kOrcamentoFinal));
    Meses(Mes(3, 2014), Mes(3, 2014), Mes(3, 2014), Mes(3, 2014));
    // Set after Abre, which fills this field from the company's accounting period.
    dlg_.m_Filtro.iPeriodoContabilFinal = c.fimContabil;
    Texto(kMascaraInversao, "1");
    dlg_.OnOK();
    ASSERT_TRUE(dlg_.Terminado());
    EXPECT_EQ(Valor(dlg_.m_Filtro.iMesOrcFinal), c.fimEsperado);
    EXPECT_EQ(Valor(dlg_.m_Filtro.iMesFinal), c.fimEsperado);
    EXPECT_EQ(Valor(dlg_.m_Filtro.iMesInicial), Mes(3, 2014));
    dlg_.Reabre();
  }
}

// Limits are tested on both sides: for the vertical report December 2029 is month 60 from January
// 2025 and passes, January 2030 is refused. Some rows break two rules to pin the order of the
// checks: with a budget of 5/2025 to 4/2025 the visualisation also starts after its end, yet the
// budget's message comes first.
TEST_F(Gerencial, ValidacaoNoOk) {
  const std::string orcado = T("Período orçado deve possuir mês/ano final maior que mês/ano inicial.");
  const std::string m24 = T("O Período do Vorevovav Final está maior 24 meses do Período Orçado Inicial");
  const std::string m12 = T("O Período do Vorevovav Final está maior 12 meses do Período Orçado Inicial");
  const std::string m60 = T("O Período do Vorevovav Final está maior 60 meses do Período Orçado Inicial");
  const std::string viAntes = T("Período de visualização inical deve ser maior que período do orçamento inicial.");
  const std::string viDepois = T("Período de visualização inicial deve ser menor que período orçado final.");
  const std::string vfDepois = T("Período de visualização final deve ser menor que período do orçamento final.");
  const std::string vfAntes = T("Período de visualização deve possuir mês/ano final maior que o mês/ano inicial.");
  enum Relatorio { kAcumV, kAcumH, kOrcado };
  struct Caso {
    Relatorio relatorio;
    WORD oi, of, vi, vf;
    const char* relacionamento;  // typed into 1066 ("" leaves relationship 1)
    const char* contaContabil;
    const char* contaGerencial;
    const char* mascara;
    std::string mensagem;
    int foco;
  } casos[] = {
      {kAcumV, Mes(1, 2025), Mes(12, 2029), Mes(1, 2025), Mes(12, 2029), "", "", "", "1", "", kIdOk},  // 60 months
      {kAcumV, Mes(1, 2025), Mes(1, 2030), Mes(1, 2025), Mes(1, 2025), "", "", "", "1", m60, kOrcamentoFinal},
      {kAcumH, Mes(1, 2025), Mes(12, 2026), Mes(1, 2025), Mes(1, 2025), "", "", "", "1", "", kIdOk},
      {kAcumH, Mes(1, 2025), Mes(1, 2027), Mes(1, 2025), Mes(1, 2025), "", "", "", "1", m24, kOrcamentoFinal},
      {kOrcado, Mes(1, 2025), Mes(12, 2025), Mes(1, 2025), Mes(1, 2025), "", "", "", "1", "", kIdOk},
      {kOrcado, Mes(1, 2025), Mes(1, 2026), Mes(1, 2025), Mes(1, 2025), "", "", "", "1", m12, kOrcamentoFinal},
      {kAcumV, Mes(5, 2025), Mes(4, 2025), Mes(5, 2025), Mes(5, 2025), "", "", "", "1", orcado, kOrcamentoFinal},
      {kAcumV, Mes(2, 2025), Mes(6, 2025), Mes(1, 2025), Mes(6, 2025), "", "", "", "1", viAntes, kVisualizacaoInicial},
      {kAcumV, Mes(2, 2025), Mes(6, 2025), Mes(7, 2025), Mes(7, 2025), "", "", "", "1", viDepois, kVisualizacaoInicial},
      {kAcumV, Mes(2, 2025), Mes(6, 2025), Mes(2, 2025), Mes(7, 2025), "", "", "", "1", vfDepois, kVisualizacaoFinal},
      {kAcumV, Mes(2, 2025), Mes(6, 2025), Mes(4, 2025), Mes(3, 2025), "", "", "", "1", vfAntes, kVisualizacaoFinal},
      {kAcumV, Mes(2, 2025), Mes(6, 2025), Mes(2, 2025), Mes(6, 2025), "", "", "", "1", "", kIdOk},  // VI = OI, VF = OF
      {kAcumV, Mes(1, 2025), Mes(6, 2025), Mes(1, 2025), Mes(6, 2025), "", "3.1.02", "", "1",
       T("Conta contábil deve pertencer ao relacionamento."), kContaContabil},
      {kAcumV, Mes(1, 2025), Mes(6, 2025), Mes(1, 2025), Mes(6, 2025), "", "3.1.01", "1.2", "1",
       "Conta gerencial deve pertencer ao relacionamento.", kContaGerencial},
      {kAcumV, Mes(1, 2025), Mes(6, 2025), Mes(1, 2025), Mes(6, 2025), "5", "3.1.02", "1.2", "1", "", kIdOk},
      {kAcumV, Mes(1, 2025), Mes(6, 2025), Mes(1, 2025), Mes(6, 2025), "", "", "", "",
       T("Máscara de inversão deve ser informada."), kMascaraInversao},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem + " " + std::to_string(c.oi) + " " + c.contaContabil + c.contaGerencial);
    // Set before opening, because OnInitDialog and Abre read m_bOrcado; kAcumV leaves both flags
    // 0.
    dlg_.m_bHorizontal = c.relatorio == kAcumH;
    dlg_.m_bOrcado = c.relatorio == kOrcado;
    dlg_.Reabre();
    Abre();
    Meses(c.oi, c.of, c.vi, c.vf);
    // The relationship goes before the accounts, because loading it fills in its own accounts.
    // Account 3.1.02 passes with relationship 5, which holds account 3, a prefix of it;
    // relationship 1 holds 3.1.01 and refuses it.
    if (*c.relacionamento) {
      Texto(kRelacionamento, c.relacionamento);
      C().OnKillfocusRelacionamento();
    }
    if (*c.contaContabil) {
      Texto(kContaContabil, c.contaContabil);
      C().OnKillfocusContaContabil();
    }
    if (*c.contaGerencial) {
      Texto(kContaGerencial, c.contaGerencial);
      C().OnKillfocusContaGerencial();
    }
    Texto(kMascaraInversao, c.mascara);
    CCapturaCaixas caixas;
    dlg_.OnOK();
    if (c.mensagem.empty()) {
      EXPECT_TRUE(caixas.Caixas().empty()) << (caixas.Caixas().empty() ? "" : caixas.Caixas()[0].texto);
      EXPECT_TRUE(dlg_.Terminado());
    } else {
      ASSERT_EQ(caixas.Caixas().size(), 1u);
      EXPECT_EQ(caixas.Caixas()[0].texto, c.mensagem);
      EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK | MB_ICONEXCLAMATION);
      EXPECT_FALSE(dlg_.Terminado());
      EXPECT_EQ(C().GetFocus(), c.foco);
      EXPECT_EQ(dlg_.Pagina(), tab_gerencial::kPaginaContas);
    }
  }
}

TEST_F(Gerencial, RelacionamentoNoOk) {
  struct Caso {
    WORD numero;
    bool multiplos;
    bool gerencial;  // a managerial account is picked
    std::string mensagem;
    int foco;
  } casos[] = {
      {0, false, true, "Relacionamento deve ser informado.", kRelacionamento},
      {0, true, true, "", kIdOk},  // several: no number and no classification checks
      {0, true, false, "Conta gerencial deve ser informada.", kContaGerencial},
      {0xFFFF, false, true, T("Relacionamento não cadastrado."), kRelacionamento},
      {3, false, true, T("Relacionamento inválido."), kRelacionamento},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    dlg_.Reabre();
    Abre();
    // Written straight into the member, past the checks made when the edit loses the focus, so
    // OnOK has to find the error itself.
    C().m_iRelacionamento = c.numero;
    // One account in the list is what Verifica takes for several relationships, even with number
    // 0.
    if (c.multiplos) dlg_.m_Filtro.ContaContabilMultiplo[0] = 12;
    // This row also marks several relationships, so the prefix checks are skipped and the missing
    // managerial account gets its own message.
    if (!c.gerencial) {
      Texto(kContaGerencial, "");
      C().OnKillfocusContaGerencial();
    }
    Texto(kMascaraInversao, "1");
    CCapturaCaixas caixas;
    dlg_.OnOK();
    EXPECT_EQ(caixas.Caixas().empty() ? "" : caixas.Caixas()[0].texto, c.mensagem);
    EXPECT_EQ(c.mensagem.empty() ? dlg_.GetFocus() : C().GetFocus(), c.foco);
  }
}

// Fields are read by byte offset, not by name, so moving or resizing one of them fails here.
// Nonzero choices are made on both pages first, to tell written fields from those left at 0.
TEST_F(Gerencial, FiltroPreenchidoByteAByte) {
  dlg_.m_bHorizontal = 1;
  Abre();
  Meses(Mes(2, 2025), Mes(11, 2025), Mes(3, 2025), Mes(10, 2025));
  Texto(kMascaraInversao, "3.b.1");
  // Button and handler are both set off, as a click would do; index 2 is the kind expected at byte
  // 1078.
  C().SetRadio(kGrupoTipo, 2);
  C().OnTipoCompetenciaFinanceiro();
  dlg_.OnSelchangeTab(tab_gerencial::kPaginaDetalhes);
  CInversaoDlgTab2& d = dlg_.Detalhes();
  ASSERT_EQ(d.Lista().GetItemCount(), 3);  // 33, 33.BB, 33.BB.1
  // Row 1 is selected before the button acts, so only the middle level turns to 'P' and the marks
  // read NPN.
  d.OnItemchangedListaNiveis(1);
  d.OnNivelNovaPagina();
  d.SetCheck(detalhes::kUltimoNivel, 1);
  d.SetRadio(detalhes::kGrupoSinal, 1);
  for (int id : {detalhes::kNaoListarNaoOrcadas, detalhes::kNegritarTitulos, detalhes::kSomenteComValor,
                 detalhes::kListarDiferenca, detalhes::kSoOrcadasNoTotal})
    d.SetCheck(id, 1);
  dlg_.OnOK();
  ASSERT_TRUE(dlg_.Terminado());

  const BYTE* r = reinterpret_cast<const BYTE*>(&dlg_.m_Filtro);
  // Offsets such as 18 and 62 are not multiples of four, so the value is copied out instead of
  // being read through a cast pointer.
  auto u16 = [&](int o) { WORD v; std::memcpy(&v, r + o, 2); return v; };
  auto u32 = [&](int o) { ULONG v; std::memcpy(&v, r + o, 4); return v; };
  EXPECT_EQ(u16(0), Mes(3, 2025));
  EXPECT_EQ(u16(2), Mes(10, 2025));
  EXPECT_EQ(u16(4), Mes(2, 2025));
  EXPECT_EQ(u16(6), Mes(11, 2025));
  EXPECT_EQ(u16(8), Dia("2025-01-01"));
  EXPECT_EQ(u16(10), Dia("2025-12-31"));
  EXPECT_EQ(u16(12), 1);                 // relationship
  EXPECT_EQ(u16(14), Mes(1, 2025));      // its start month
  EXPECT_EQ(u16(16), 2);                 // indentation
  EXPECT_EQ(u32(18), 12u);               // accounting account
  EXPECT_EQ(u32(22), 0u);                // no multiple relationships
  EXPECT_EQ(u32(62), 2u);                // managerial account
  EXPECT_EQ(u32(66), 1u);                // RazaoInv
  EXPECT_EQ(u32(70), 0u);
  EXPECT_EQ(Campo(r + 74, 64), "33.BB.1");
  EXPECT_EQ(Campo(r + 138, 28), "1.2.33.444.5");
  EXPECT_EQ(Campo(r + 166, 28), "1.22.3");  // lowered by 16 again
  EXPECT_EQ(Campo(r + 194, 28), "3.1.01");
  BYTE comp[14];
  CompactaBCD("3.1.01", comp, 14);
  EXPECT_EQ(std::memcmp(r + 222, comp, 14), 0);
  EXPECT_EQ(Campo(r + 236, 28), "1.1");
  EXPECT_EQ(r[406], 'A');
  EXPECT_EQ(r[407], 'A');
  EXPECT_EQ(r[408], 'D');
  EXPECT_EQ(r[409], 'D');
  EXPECT_EQ(r[410], 'P');                // sign in parentheses
  EXPECT_EQ(r[411], 0);                  // set by the command, not the dialog
  EXPECT_EQ(u32(418), 1u);               // only the last level
  EXPECT_EQ(Campo(r + 422, 64), "33.BB.1");
  EXPECT_EQ(Campo(r + 518, 16), "NPN");
  EXPECT_EQ(Campo(r + 534, 32), "33");
  EXPECT_EQ(Campo(r + 566, 32), "33.BB");
  EXPECT_EQ(Campo(r + 598, 32), "33.BB.1");
  EXPECT_EQ(r[1046], 0);                 // no value radio: unchanged
  EXPECT_EQ(u32(1050), 1u);
  EXPECT_EQ(u32(1058), 1u);
  EXPECT_EQ(u32(1070), 1u);
  EXPECT_EQ(r[1076], 1);                 // difference (accumulated horizontal)
  EXPECT_EQ(r[1078], 2);                 // budget kind
  EXPECT_EQ(r[1079], 1);
  EXPECT_EQ(perfil_.GetProfileInt(kSecaoRelGerencial, "ContasComValor", 0), 1u);
  EXPECT_EQ(perfil_.GetProfileInt(kSecaoRelGerencial, "TipoOrcamento", 0), 2u);
}

TEST_F(Gerencial, NiveisLongosCabemNoRegistro) {
  Abre();
  // 40 characters and 20 times '.1' make a mask of 80 characters and 21 levels: too long for the
  // 64-byte mask field, too many levels for 16 entries, and level texts too long for 32 bytes.
  std::string mascara = "1111111111111111111111111111111111111111";  // one level of 40 characters
  for (int i = 0; i < 20; ++i) mascara += ".1";
  // The mask is given directly to the details page, since the one typed on the Contas page is
  // limited. That edit still needs some text, or Verifica would refuse it; OnOK does not carry it
  // over.
  dlg_.m_strMascaraInvertida = mascara;
  dlg_.Detalhes().MontaNiveis(mascara);
  Texto(kMascaraInversao, "1");
  dlg_.OnOK();
  ASSERT_TRUE(dlg_.Terminado());
  const BYTE* r = reinterpret_cast<const BYTE*>(&dlg_.m_Filtro);
  EXPECT_EQ(Campo(r + 534, 32).size(), 31u);  // cut to its field
  EXPECT_EQ(r[534 + 31], 0);
  EXPECT_EQ(Campo(r + 518, 16), std::string(16, 'N'));
  // The 16 texts of 32 bytes end at 534 + 512 = 1046, so a seventeenth level would land here.
  EXPECT_EQ(r[1046], 0);  // nothing ran past tab_niveis
  EXPECT_EQ(Campo(r + 422, 64).size(), 63u);
}

TEST_F(Gerencial, DetalhesReabertosTrazemOsNiveisDeVolta) {
  Abre();
  Texto(kMascaraInversao, "3.1");
  dlg_.OnSelchangeTab(tab_gerencial::kPaginaDetalhes);
  ASSERT_EQ(dlg_.Detalhes().Lista().GetItemCount(), 2);
  dlg_.OnOK();
  ASSERT_TRUE(dlg_.Terminado());
  dlg_.Reabre();
  Abre();  // the same command shows the dialog again
  // The page was not visited since reopening; OnInitDialog rebuilt the rows from
  // m_strMascaraInvertida, which outlives the opening.
  EXPECT_EQ(dlg_.Detalhes().Lista().GetItemCount(), 2);
  Texto(kMascaraInversao, "3.1");
  dlg_.OnOK();
  EXPECT_EQ(Campo(dlg_.m_Filtro.tab_opcoes, 16), "NN");
}

TEST_F(Gerencial, ChavesDeExportacaoGravadasELidas) {
  Abre();
  Meses(Mes(2, 2025), Mes(11, 2025), Mes(3, 2025), Mes(10, 2025));
  Texto(kRelacionamento, "2");
  C().OnKillfocusRelacionamento();
  Texto(kMascaraInversao, "4.b");
  C().AtualizaMascaraInversao();
  dlg_.Detalhes().SetCheck(detalhes::kTotalPeriodo, 1);
  // One table serves as writer for the first dialog and as reader for the second, so the test
  // covers the whole way there and back.
  TabelaExportacao tabela;
  ASSERT_EQ(dlg_.OnGenerateCfgFile(tabela), 1);
  EXPECT_EQ(tabela.relatorio, "GerMensalAcumuladoV");
  EXPECT_EQ(tabela.modulo, 8);
  const std::vector<std::string> primeiras = {"TipoRelatorio", "OrcamentoInicial", "OrcamentoFinal",
                                              T("VisualizaçãoInicial"), T("VisualizaçãoFinal"), "Relacionamento",
                                              "Contabil", "Gerencial", "Mascara"};
  ASSERT_GE(tabela.ordem.size(), primeiras.size());
  EXPECT_EQ(std::vector<std::string>(tabela.ordem.begin(), tabela.ordem.begin() + 9), primeiras);
  EXPECT_EQ(tabela.textos["Mascara"], "444.BB");
  EXPECT_EQ(tabela.textos["Relacionamento"], "2");

  CInversaoTabDlg outro;
  outro.m_pDoc = &doc_;
  outro.m_pPerfil = &perfil_;
  outro.m_pExportacao = &tabela;
  // Set before OnInitDialog, which in export mode already runs OnOK and ends the dialog.
  outro.m_pDetalhes->SetAcumulado(1);
  ASSERT_TRUE(outro.OnInitDialog());
  ASSERT_TRUE(outro.Terminado());
  EXPECT_EQ(outro.Resultado(), kIdOk);
  const _OR_FILTRO_GERENCIALPS& f = outro.m_Filtro;
  EXPECT_EQ(Valor(f.iMesOrcInicial), Mes(2, 2025));
  EXPECT_EQ(Valor(f.iMesOrcFinal), Mes(11, 2025));
  EXPECT_EQ(Valor(f.iMesInicial), Mes(3, 2025));
  EXPECT_EQ(Valor(f.iMesFinal), Mes(10, 2025));
  EXPECT_EQ(Valor(f.iRelacionamento), 2);
  EXPECT_EQ(Valor(f.ContaContabil), 22u);
  EXPECT_EQ(Valor(f.ContaGerencial), 3u);
  EXPECT_EQ(Campo(f.MascaraCruzada, 64), "444.BB");
  EXPECT_EQ(Valor(f.bListarTotalPeriodo), 1);
  EXPECT_EQ(Valor(f.tab_opcoes[0]), 0);  // in export mode no level row is built
}

// An unattended run whose values the page refuses ends cancelled, its message
// given once, instead of leaving a window open that nobody will answer.
TEST_F(Gerencial, ExportacaoRecusadaTerminaSemEsperar) {
  TabelaExportacao tabela;
  // Only the budget months are given; the checks before the mask still pass, so the mask, last in
  // Verifica, causes the refusal.
  tabela.SetValue_MA("OrcamentoInicial", Mes(1, 2025));
  tabela.SetValue_MA("OrcamentoFinal", Mes(12, 2025));
  CInversaoTabDlg dlg;
  dlg.m_pDoc = &doc_;
  dlg.m_pPerfil = &perfil_;
  dlg.m_pExportacao = &tabela;
  dlg.m_pDetalhes->SetAcumulado(1);
  CCapturaCaixas caixas;
  ASSERT_TRUE(dlg.OnInitDialog());
  ASSERT_TRUE(dlg.Terminado());
  EXPECT_EQ(dlg.Resultado(), kIdCancelar);
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].texto, T("Máscara de inversão deve ser informada."));
}

// Record 2 of "ORFILTRO.DAT" written as VEKSRV keeps it (the managerial filter's
// fields at their record offsets), read back through a VEKSRV process.
TEST_F(Gerencial, AberturaMostraOFiltroQueOServidorGuardou) {
  // VEKSRV is registered as a COM server first, since this test reads the filter through a real
  // process.
  ASSERT_EQ(vq::client_test::Executa({vq::client_test::Programa("VEKSRV"), "-RegServer"}), 0);
  vq::test::EndServersAtExit encerra;
  // The buffer starts at zero, so texts copied without a terminator end by themselves and fields
  // not set here read as 0.
  std::array<BYTE, 804> registro{};
  auto u16 = [&](int o, WORD v) { std::memcpy(registro.data() + o, &v, 2); };
  auto u32 = [&](int o, ULONG v) { std::memcpy(registro.data() + o, &v, 4); };
  u16(0, Mes(3, 2025));   // visualisation
  u16(2, Mes(9, 2025));
  u16(4, Mes(2, 2025));   // budget
  u16(6, Mes(10, 2025));
  u16(12, 2);             // relationship
  std::memcpy(registro.data() + 14, "444.BB", 6);
  registro[79] = 1;       // only the last level
  registro[80] = 'M';
  std::memcpy(registro.data() + 81, "444.BB", 6);
  std::memcpy(registro.data() + 177, "PX", 2);
  u32(706, 1);            // do not list accounts without a budget
  u32(796, 22);
  u32(800, 3);
  {
    // The inner block ends the file object before the dialog asks for the record.
    CVQArqEx arquivo;
    ASSERT_EQ(arquivo.Abre(raiz_.Folder("OR") + "/ORFILTRO.DAT", 'C', 804, 1, false), 0);
    std::array<BYTE, 804> vazio{};
    ASSERT_EQ(arquivo.GravaCabecalho(vazio.data(), 804), 0);
    int n = 0;
    ASSERT_EQ(arquivo.Grava(vazio.data(), n), 0);  // record 1: the accounting filter
    n = 0;
    ASSERT_EQ(arquivo.Grava(registro.data(), n), 0);
    // n goes in as 0 and comes back as the record's number, and the dialog's filter has to be
    // number 2.
    EXPECT_EQ(n, 2);
  }
  Abre();
  EXPECT_TRUE(servicos_.erros.empty());
  const _OR_FILTRO_GERENCIALPS& f = dlg_.m_Filtro;
  EXPECT_EQ(Valor(f.iMesInicial), Mes(3, 2025));
  EXPECT_EQ(Valor(f.iMesOrcFinal), Mes(10, 2025));
  EXPECT_EQ(Valor(f.iPeriodoContabilFinal), Dia("2025-12-31"));  // completed by the page
  EXPECT_EQ(C().GetTexto(kVisualizacaoFinal), "09/25");
  EXPECT_EQ(C().GetTexto(kRelacionamento), "2");
  // E1 is the code page 1252 byte of the accented a; the escape ends there because 'r' is not a
  // hexadecimal digit.
  EXPECT_EQ(C().GetTexto(kNomeContabil), "4.1.01   Sal\xE1rios");
  EXPECT_EQ(C().GetTexto(kNomeGerencial), "1.2   Administrativo");
  EXPECT_EQ(C().GetTexto(kMascaraInversao), "444.BB");
  EXPECT_EQ(dlg_.Detalhes().GetCheck(detalhes::kUltimoNivel), 1);
  EXPECT_EQ(dlg_.Detalhes().GetCheck(detalhes::kNaoListarNaoOrcadas), 1);
  // Byte 80 held 'M', the third of the value letters, so button index 2 is chosen and OnOK writes
  // 'M' back.
  EXPECT_EQ(dlg_.Detalhes().RadioValor(), 2);
  // Entering the page builds the rows for 444.BB, and each takes its mark from the stored P and X.
  dlg_.OnSelchangeTab(tab_gerencial::kPaginaDetalhes);
  ASSERT_EQ(dlg_.Detalhes().Lista().GetItemCount(), 2);
  EXPECT_EQ(dlg_.Detalhes().Lista().GetItemText(0, 1), "P");  // the stored marks
  EXPECT_EQ(dlg_.Detalhes().Lista().GetItemText(1, 1), "X");
  dlg_.OnOK();
  ASSERT_TRUE(dlg_.Terminado());
  EXPECT_EQ(Valor(f.ContaContabil), 22u);
  EXPECT_EQ(Valor(f.cTipoValor), 'M');
  EXPECT_EQ(Campo(f.tab_opcoes, 16), "PX");
}

}  // namespace
