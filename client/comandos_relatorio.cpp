/*
 * Runs a report command from a row of a constant table. Executa finds the row by id, asks for a
 * model, builds the dialog that the row's cTipo calls for, and passes both to ExecutaUmaVez for
 * each OK. ExecutaUmaVez reads the options back from the dialog, fills the request, calls the
 * report object and opens the viewer when the result is 0. CriaDialogo and the casts in
 * ExecutaUmaVez both depend on cTipo, so the two must agree on which dialog belongs to which type.
 */
#include "client/comandos_relatorio.h"

#include <cstring>

#include "client/or_srel.h"
#include "client/orcamento_doc.h"
#include "clientui/vq_utilitarios.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

using vq::platform::Cp1252FromUtf8;

constexpr const char* kSemCaption = "";

}  // namespace

// The model family and the file prefix are separate: 32845 asks for family "HOR" but writes an
// "ORC" file. The horizontal operational rows keep kNenhum because their dialog has no filter to
// adjust here; family and prefix "ORH" set them apart. Titles and captions are UTF-8 and are
// converted to code page 1252 where they are used.
const std::array<COMANDO_RELATORIO, 10> kComandosRelatorio = {{
    {ID_RELATORIO_CONTABIL_VERTICAL, "CON", "Contábil/Financeiro - Vertical", kTipoContabil, kSemCaption,
     OrcamentoCaixa::kPeloDialogo, "ORC", AjusteFiltro::kNenhum, "ContabFinVertical", ModoGerencial::kAcumulado,
     "Visualizar/imprimir contábil/financeiro - vertical"},
    {ID_RELATORIO_CONTABIL_HORIZONTAL, "HOR", "Contábil/Financeiro - Horizontal", kTipoContabil, kSemCaption,
     OrcamentoCaixa::kPeloDialogo, "ORC", AjusteFiltro::kHorizontal, "ContabFinHorizontal", ModoGerencial::kAcumulado,
     "Visualizar/imprimir contábil/financeiro - horizontal"},
    {ID_RELATORIO_GERENCIAL_ACUMULADO_VERTICAL, "GER", "Gerenciais - Mensal Acumulado - Vertical",
     kTipoGerencialAcumulado, "Relatório – Gerenciais – Mensal Acumulado - Vertical", OrcamentoCaixa::kPeloDialogo,
     "ORC", AjusteFiltro::kNenhum, "GerMensalAcumuladoV", ModoGerencial::kAcumulado,
     "Visualizar/imprimir mensal acumulado - vertical"},
    {ID_RELATORIO_GERENCIAL_ACUMULADO_HORIZONTAL, "HOR", "Gerenciais - Mensal Acumulado - Horizontal",
     kTipoGerencialAcumulado, "Relatório – Gerenciais – Mensal Acumulado - Horizontal", OrcamentoCaixa::kPeloDialogo,
     "ORC", AjusteFiltro::kHorizontal, "GerMensalAcumuladoH", ModoGerencial::kAcumulado,
     "Visualizar/imprimir mensal acumulado - horizontal"},
    {ID_RELATORIO_GERENCIAL_MENSAL_HORIZONTAL, "SOR", "Gerenciais - Mensal Horizontal", kTipoGerencialSoOrcado,
     "Relatório – Gerenciais – Mensal Horizontal", OrcamentoCaixa::kPeloDialogo, "ORC", AjusteFiltro::kFormato3,
     "GerMensalHorizontal", ModoGerencial::kMensalHorizontal,
     "Visualizar/imprimir mensal horizontal"},
    {ID_RELATORIO_GERENCIAL_ORCADO, "SOR", "Gerenciais - Orçado", kTipoGerencialSoOrcado,
     "Relatório – Gerenciais – Orçado", OrcamentoCaixa::kPeloDialogo, "ORC", AjusteFiltro::kFormato1, "GerOrcado",
     ModoGerencial::kOrcado,
     "Visualizar/imprimir orçado"},
    {ID_RELATORIO_OPERACIONAL_COMPETENCIA_VERTICAL, "OPR", "Operacionais - Orçamentos por Competência - Vertical",
     kTipoOperacional, "Relatório – Operacionais – Orçamentos por Competência – Vertical", OrcamentoCaixa::kNunca,
     "OPR", AjusteFiltro::kNenhum, "OperacionaisOrcCompV", ModoGerencial::kAcumulado,
     "Visualizar/imprimir orçamentos por competência - vertical"},
    {ID_RELATORIO_OPERACIONAL_COMPETENCIA_HORIZONTAL, "ORH", "Operacionais - Orçamentos por Competência - Horizontal",
     kTipoOperacional, "Relatório – Operacionais – Orçamentos por Competência – Horizontal", OrcamentoCaixa::kNunca,
     "ORH", AjusteFiltro::kNenhum, "OperacionaisOrcCompH", ModoGerencial::kAcumulado,
     "Visualizar/imprimir orçamentos por competência - horizontal"},
    {ID_RELATORIO_OPERACIONAL_CAIXA_VERTICAL, "OPR", "Operacionais - Orçamentos por Caixa - Vertical",
     kTipoOperacional, "Relatório – Operacionais – Orçamentos por Caixa – Vertical", OrcamentoCaixa::kSempre, "OPR",
     AjusteFiltro::kNenhum, "OperacionaisOrcPorCaixaV", ModoGerencial::kAcumulado,
     "Visualizar/imprimir orçamentos por caixa - vertical"},
    {ID_RELATORIO_OPERACIONAL_CAIXA_HORIZONTAL, "ORH", "Operacionais - Orçamentos por Caixa - Horizontal",
     kTipoOperacional, "Relatório – Operacionais – Orçamentos por Caixa – Horizontal", OrcamentoCaixa::kSempre,
     "ORH", AjusteFiltro::kNenhum, "OperacionaisOrcPorCaixaH", ModoGerencial::kAcumulado,
     "Visualizar/imprimir orçamentos por caixa - horizontal"},
}};

// Repeats the pszExportacao of each row above, so a renamed or added command has to change in both
// tables.
const std::array<std::pair<const char*, int>, 10> kNomesExportacao = {{
    {"ContabFinVertical", ID_RELATORIO_CONTABIL_VERTICAL},
    {"ContabFinHorizontal", ID_RELATORIO_CONTABIL_HORIZONTAL},
    {"GerMensalAcumuladoV", ID_RELATORIO_GERENCIAL_ACUMULADO_VERTICAL},
    {"GerMensalAcumuladoH", ID_RELATORIO_GERENCIAL_ACUMULADO_HORIZONTAL},
    {"GerMensalHorizontal", ID_RELATORIO_GERENCIAL_MENSAL_HORIZONTAL},
    {"GerOrcado", ID_RELATORIO_GERENCIAL_ORCADO},
    {"OperacionaisOrcPorCaixaH", ID_RELATORIO_OPERACIONAL_CAIXA_HORIZONTAL},
    {"OperacionaisOrcCompH", ID_RELATORIO_OPERACIONAL_COMPETENCIA_HORIZONTAL},
    {"OperacionaisOrcCompV", ID_RELATORIO_OPERACIONAL_COMPETENCIA_VERTICAL},
    {"OperacionaisOrcPorCaixaV", ID_RELATORIO_OPERACIONAL_CAIXA_VERTICAL},
}};

int ComandoDaExportacao(std::string_view nome) {
  for (const auto& [texto, id] : kNomesExportacao)
    if (nome == texto) return id;
  // No row has id 0, so 0 can stand for an unknown name.
  return 0;
}

// The pointer refers to the constant table and stays valid for the life of the program.
const COMANDO_RELATORIO* ComandoRelatorio(int id) {
  for (const auto& c : kComandosRelatorio)
    if (c.id == id) return &c;
  return nullptr;
}

bool CComandosRelatorio::MantemTela() const {
  // Only a capital 'S' counts, and export mode overrides it, so an unattended export cannot loop
  // back to a dialog.
  return m_doc.m_RegMestre.cManterTelaRelatorioAtiva == 'S' && !m_servicos.Exportando();
}

std::unique_ptr<IDialogoRelatorio> CComandosRelatorio::CriaDialogo(const COMANDO_RELATORIO& c,
                                                                   const CVQString& strModelo) {
  switch (c.cTipo) {
    case kTipoContabil:
      return m_dialogos.CriaContabil(m_doc, strModelo, m_doc.m_RegUsuario, c.ajuste == AjusteFiltro::kHorizontal);
    // Both managerial types share one dialog; modo and the export name tell it which report it
    // serves.
    case kTipoGerencialAcumulado:
    case kTipoGerencialSoOrcado: {
      DADOS_DIALOGO_GERENCIAL dados;
      dados.strModelo = strModelo;
      dados.strRelatorio = c.pszExportacao;
      dados.strTitulo = Cp1252FromUtf8(c.pszCaption);
      dados.modo = c.modo;
      dados.bHorizontal = c.ajuste == AjusteFiltro::kHorizontal;
      return m_dialogos.CriaGerencial(m_doc, m_doc.m_RegUsuario, dados);
    }
    // Any other type gets the operational dialog, while the last branch in ExecutaUmaVez takes any
    // other type as managerial. A new cTipo therefore needs its own case in both places.
    default: {
      DADOS_DIALOGO_OPERACIONAL dados;
      dados.strTitulo = Cp1252FromUtf8(c.pszCaption);
      dados.strEmpresa = m_doc.m_szEmpresa;
      dados.strModelo = strModelo;
      dados.strRelatorio = c.pszExportacao;
      return m_dialogos.CriaOperacional(m_doc.m_RegUsuario, dados);
    }
  }
}

// The dialog must be the one CriaDialogo made for this same row: the static_casts below rely on
// cTipo and check nothing at run time.
LONG CComandosRelatorio::ExecutaUmaVez(const COMANDO_RELATORIO& c, IDialogoRelatorio& dialogo, WORD iAcao,
                                       const CVQString& strModelo) {
  m_servicos.IniciaEspera();
  PARAMETROS_RELATORIO p;
  // Fields that a command does not fill must reach the server as zero or null: the period for
  // accounting and managerial reports, the filters for operational ones.
  std::memset(&p, 0, sizeof p);

  // This value stands only for operational rows, whose dialog is not asked: 32825 (kSempre) gives
  // true, 32824 (kNunca) gives false. The other two branches overwrite it with the dialog's
  // answer.
  bool bInicializaEx = c.caixa == OrcamentoCaixa::kSempre;
  if (c.cTipo == kTipoContabil) {
    auto& d = static_cast<IDialogoRelatorioContabil&>(dialogo);
    bInicializaEx = d.GetTipoOrcamento() == 1;
    // The stored filter the dialog opened with keeps the flag of the last run.
    d.Filtro().cRelatorioHorizontal = c.ajuste == AjusteFiltro::kHorizontal ? 1 : 0;
  } else if (c.cTipo == kTipoOperacional) {
    static_cast<IDialogoRelatorioOperacional&>(dialogo).GetPeriodo(&p.iMesAnoInicial, &p.iMesAnoFinal);
  } else {
    auto& d = static_cast<IDialogoRelatorioGerencial&>(dialogo);
    bInicializaEx = d.GetTipoOrcamento() == 1;
    // Filtro() gives access to the dialog's own filter, so these writes must come before the
    // filter is copied into the request, and they remain in the dialog if it is shown again.
    d.Filtro().cRelatorioHorizontal = c.ajuste == AjusteFiltro::kHorizontal ? 1 : 0;
    // Only these two commands force a format; the others send whatever the dialog holds.
    if (c.ajuste == AjusteFiltro::kFormato3) d.Filtro().iFormato = 3;
    if (c.ajuste == AjusteFiltro::kFormato1) d.Filtro().iFormato = 1;
  }

  COrSRel relatorio(m_servicos);
  relatorio.Inicializa(m_doc.m_szEmpresa, m_doc.m_iUsuario, m_doc.m_lNumeroSecao, bInicializaEx);

  // A new name for each run, so a repeated run does not reuse the file of the previous one.
  const std::string nome = GeraNomeArquivoTemporario(c.pszPrefixo);
  p.bsArquivoTexto = vq::platform::BstrFromCp1252(nome);
  p.bsArquivoSelecionado = vq::platform::BstrFromCp1252(strModelo);
  // Accounting requests leave the company name null, as zeroed above.
  if (c.cTipo != kTipoContabil) p.bsNomeEmpresa = m_doc.m_bstrRazaoSocial.get();
  if (c.cTipo == kTipoContabil) {
    p.FiltroContabil = static_cast<IDialogoRelatorioContabil&>(dialogo).Filtro();
  } else if (c.cTipo != kTipoOperacional) {
    p.FiltroGerencial = static_cast<IDialogoRelatorioGerencial&>(dialogo).Filtro();
  }
  p.cTipo = c.cTipo;

  // Only 0 is success; positive codes count as failures too.
  LONG resultado = relatorio.Executa(p);
  if (resultado == 0) {
    // The written file is recorded before the viewer starts, and the viewer runs in export mode as
    // well.
    if (m_servicos.Exportando()) m_servicos.RelatorioGravado(nome);
    auto visualizador = m_servicos.NovoVisualizador();
    visualizador->SetAcao(iAcao);
    visualizador->SetRelatorio(nome);
    visualizador->Executa();
  } else if (m_servicos.Exportando()) {
    m_servicos.FalhaExportacao(Cp1252FromUtf8("o servidor não gerou o relatório ") + nome + " (resultado " +
                               std::to_string(resultado) + ")");
  }
  // Success and failure both pass here, which keeps the calls to IniciaEspera and TerminaEspera
  // balanced.
  m_servicos.TerminaEspera();
  return resultado;
}

bool CComandosRelatorio::Executa(int id) {
  const COMANDO_RELATORIO* c = ComandoRelatorio(id);
  // False means an unknown id and nothing else; a cancelled or failed command still returns true.
  if (!c) return false;
  const std::string empresa = m_doc.m_szEmpresa;
  const bool exportando = m_servicos.Exportando();
  // Declared outside the loop so that the next model choice starts from the previous one.
  CVQString strModelo;
  for (;;) {
    WORD iAcao = m_servicos.EscolheModelo(empresa, c->pszFamilia, Cp1252FromUtf8(c->pszTitulo), strModelo);
    if (iAcao == 0) {
      if (exportando) m_servicos.FalhaExportacao(Cp1252FromUtf8("nenhum modelo de relatório foi escolhido"));
      return true;
    }
    std::unique_ptr<IDialogoRelatorio> dialogo = CriaDialogo(*c, strModelo);
    if (!dialogo) {
      if (exportando) m_servicos.FalhaExportacao(Cp1252FromUtf8("o diálogo do relatório não está disponível"));
      return true;
    }
    bool ok = dialogo->DoModal() == IDOK;
    while (ok) {
      // The result is not needed here: a failed export is already recorded, and with the
      // keep-screen flag the dialog returns after a failed run as well.
      ExecutaUmaVez(*c, *dialogo, iAcao, strModelo);
      if (!MantemTela()) return true;
      ok = dialogo->DoModal() == IDOK;
    }
    // In export mode this is reached only when the first DoModal is not OK, because after a run
    // the return above has already left. One command thus records no second failure.
    if (exportando) m_servicos.FalhaExportacao(Cp1252FromUtf8("o diálogo do relatório recusou os valores da configuração"));
    if (!MantemTela()) return true;
  }
}
