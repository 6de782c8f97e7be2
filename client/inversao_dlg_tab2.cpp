/*
 * Keeps the controls of the details page in step with the report filter, the user profile and the
 * export configuration. OnInitDialog loads the options and then lets the budget kind overrule
 * them, while MontaNiveis fills the level list separately from a mask. A row change in the list
 * sets the current item, which the mark buttons then write to. The tab must be set before either
 * of those two loads runs, since both read its filter without a null test.
 */
#include "client/inversao_dlg_tab2.h"

#include <cstring>

#include "platform/text_encoding.h"

using namespace detalhes;

namespace {

// These texts are the keys of the export configuration, in code page 1252. Reading and writing
// share them, so changing a letter or an accent would stop stored values from being found.
const std::string kColunaNivel = vq::platform::Cp1252FromUtf8("Nível");
const std::string kChaveUltimoNivel = vq::platform::Cp1252FromUtf8("Ultimo nível");
const std::string kChaveNaoListar = vq::platform::Cp1252FromUtf8("Nao listar não orcadas");
const std::string kChaveNaoConsiderar = vq::platform::Cp1252FromUtf8("Não considerar não orçadas");
const std::string kChaveNegritar = vq::platform::Cp1252FromUtf8("Negritar Contas título");
constexpr const char* kChavePrevisto = "Valor Previsto Como Realizado";
constexpr const char* kChaveAbertos = "m_bConsiderarAbertos";
constexpr const char* kChaveComValor = "Listar Contas Com Valor Algum";
constexpr const char* kChaveTotal = "Listar Total Periodo";
constexpr const char* kChaveDiferenca = "Listar Diferenca";

constexpr std::size_t kMaximoMascara = 99;

// Gives the position in kGrupoValor, so the cases must follow the order of that array. An unknown
// letter or zero gives -1, which leaves no radio chosen.
int IndiceValor(char c) {
  switch (c) {
    case 'D': return 0;
    case 'C': return 1;
    case 'M': return 2;
    case 'S': return 3;
    default: return -1;
  }
}

// The same for kGrupoSinal. 'M' and 'D' mean other positions here than in IndiceValor, so the two
// cannot be merged.
int IndiceSinal(char c) {
  switch (c) {
    case 'M': return 0;
    case 'P': return 1;
    case 'D': return 2;
    default: return -1;
  }
}

}  // namespace

CInversaoDlgTab2::CInversaoDlgTab2() {
  std::memset(m_szMarcas, 'N', sizeof m_szMarcas);
  SetRadio(kGrupoMarcas, -1);
  SetRadio(kGrupoSinal, -1);
  SetRadio(kGrupoValor, -1);
  // Nothing later on this page shows or enables these five controls, though the value radios still
  // carry the filter's choice.
  for (int id : {kDebitos, kCreditos, kMovimento, kSaldo, kSepararQuebras}) {
    Mostra(id, false);
    Habilita(id, false);
  }
  DWORD estilo = LVS_REPORT | LVS_OWNERDRAWFIXED;
  m_lista.SetStyle(estilo);
  // The callback holds this page's address, so it is only valid while this same object exists.
  m_lista.m_aoMudarItem = [this](int item, UINT, UINT) { OnItemchangedListaNiveis(item); };
}

// Without a profile each option reads as 0, that is, unchecked.
int CInversaoDlgTab2::Perfil(const char* entrada) const {
  return m_pPerfil ? static_cast<int>(m_pPerfil->GetProfileInt(kSecaoRelGerencial, entrada, 0)) : 0;
}

BOOL CInversaoDlgTab2::OnInitDialog() {
  const _OR_FILTRO_GERENCIALPS& filtro = m_pTab->Filtro();
  // A new window: the level rows of an earlier opening are gone.
  m_lista.DeleteAllItems();
  // The page object is reused between openings, so the columns are added once only.
  if (m_lista.GetColumnCount() == 0) {
    m_lista.InsertColumn(0, kColunaNivel, LVCFMT_LEFT, 220);
    m_lista.InsertColumn(1, "Tipo", LVCFMT_LEFT, 35);
  }
  m_iItemAtual = -1;
  SetCheck(kUltimoNivel, filtro.bSoUltimoNivel ? 1 : 0);

  Mostra(kNegritarTitulos, m_bAcumulado != 0);
  Mostra(kNaoConsiderarSaldo, AcumuladoVertical());
  Mostra(kTotalPeriodo, AcumuladoVertical());
  Mostra(kListarDiferenca, AcumuladoHorizontal());

  SetRadio(kGrupoValor, IndiceValor(static_cast<char>(filtro.cTipoValor)));
  SetRadio(kGrupoSinal, IndiceSinal(static_cast<char>(filtro.FormatoBalancete)));
  SetCheck(kNaoListarNaoOrcadas, filtro.bNaoListarNaoOrcadas ? 1 : 0);
  SetCheck(kSoOrcadasNoTotal, filtro.cNaoConsiderarNaoOrcadas ? 1 : 0);
  // In the other reports this check keeps the state it had before the opening.
  if (m_pTab->Horizontal()) SetCheck(kListarDiferenca, filtro.cListarDiferenca ? 1 : 0);

  // These come from the profile and must be loaded before the switch below, which clears the ones
  // the budget kind does not allow.
  SetCheck(kNegritarTitulos, Perfil("NegritarContas"));
  SetCheck(kPrevistoComoRealizado, Perfil("ConsiderarPrevisto"));
  SetCheck(kPrevistosEAbertos, Perfil("ConsiderarAbertos"));
  SetCheck(kNaoConsiderarSaldo, Perfil("NaoConsiderarSaldo"));
  SetCheck(kSomenteComValor, Perfil("ContasComValor"));

  auto desliga = [this](int id) {
    Habilita(id, false);
    SetCheck(id, 0);
  };
  const bool horizontal = m_pTab->Horizontal();
  // Kind 0 turns both options off. Kind 1 leaves the second one usable in the horizontal report,
  // but starting unchecked. Kind 2 leaves the first one usable outside the horizontal report, with
  // its profile value kept.
  switch (m_pTab->TipoOrcamento()) {
    case 0:
      desliga(kPrevistoComoRealizado);
      desliga(kPrevistosEAbertos);
      break;
    case 1:
      desliga(kPrevistoComoRealizado);
      if (horizontal) {
        SetCheck(kPrevistosEAbertos, 0);
        Habilita(kPrevistosEAbertos, true);
      } else {
        desliga(kPrevistosEAbertos);
      }
      break;
    case 2:
      if (horizontal) {
        desliga(kPrevistoComoRealizado);
      } else {
        Habilita(kPrevistoComoRealizado, true);
      }
      desliga(kPrevistosEAbertos);
      break;
    default:
      break;
  }
  Avisa();
  return TRUE;
}

// Makes one row per mask prefix that ends at a dot, plus one for the whole mask: "1.22.3" gives
// "1", "1.22" and "1.22.3". Marks come from the filter, not from the old rows, so marks changed in
// the list but not yet copied to the filter are lost here.
void CInversaoDlgTab2::MontaNiveis(const std::string& mascaraInteira) {
  const std::string mascara = mascaraInteira.substr(0, kMaximoMascara);
  m_lista.DeleteAllItems();
  m_iItemAtual = -1;
  const _OR_FILTRO_GERENCIALPS& filtro = m_pTab->Filtro();
  DWORD nivel = 0;
  // nivel counts from 1 and is also stored as the row's item data. Levels past both mark arrays
  // keep 'N'.
  auto fechaNivel = [&](std::size_t fim) {
    ++nivel;
    char marca = 'N';
    // Marks beyond the record's 16 levels come from the defaults.
    if (nivel <= sizeof filtro.tab_opcoes && filtro.tab_opcoes[nivel - 1] != 0)
      marca = static_cast<char>(filtro.tab_opcoes[nivel - 1]);
    else if (nivel <= sizeof m_szMarcas)
      marca = m_szMarcas[nivel - 1];
    m_lista.InsereItem(nivel, mascara.substr(0, fim), std::string(1, marca), "");
  };
  for (std::size_t i = 0; i < mascara.size(); ++i) {
    if (mascara[i] == '.') fechaNivel(i);
  }
  // The last level has no closing dot. A mask without dots, even an empty one, therefore still
  // gives one row.
  fechaNivel(mascara.size());
  Avisa();
}

// Remembers the row for the mark buttons and shows its mark. A text other than N, X or L falls to
// index 3, new page.
void CInversaoDlgTab2::OnItemchangedListaNiveis(int item) {
  m_iItemAtual = item;
  const std::string tipo = m_lista.GetItemText(item, 1);
  int indice = 3;
  if (tipo == "N") indice = 0;
  else if (tipo == "X") indice = 1;
  else if (tipo == "L") indice = 2;
  SetRadio(kGrupoMarcas, indice);
  Avisa();
}

void CInversaoDlgTab2::MarcaNivel(const char* marca) {
  // No row has been chosen since the list was last rebuilt, or the index is out of range; the
  // button then does nothing.
  if (m_iItemAtual < 0 || m_iItemAtual >= m_lista.GetItemCount()) return;
  m_lista.SetItemText(m_iItemAtual, 1, marca);
  Avisa();
}

BOOL CInversaoDlgTab2::OnHelpInfo(const HELPINFO* pHelpInfo) {
  MostraAjudaContexto(pHelpInfo, "OR");
  return TRUE;
}

void CInversaoDlgTab2::OnOK() {
  // With the document's Enter test on, OK is accepted only when the focus is on the OK button, so
  // Enter in another control does not close the dialog. Without a document the test is skipped.
  if (m_pDoc && m_pDoc->m_bTestarEnter && GetFocus() != kIdOk) return;
  m_pTab->OnOK();
}

// A key the reader does not find leaves its check as it was, and a nonzero value is stored as 1.
// The report conditions match those of GravaConfiguracao, so options the current report does not
// offer are left alone.
bool CInversaoDlgTab2::LeConfiguracao(const ILeitorExportacao& leitor) {
  int valor = 0;
  auto le = [&](const std::string& chave, int id) {
    valor = GetCheck(id);
    if (leitor.GetValue_INT(chave, valor)) SetCheck(id, valor ? 1 : 0);
  };
  le(kChaveUltimoNivel, kUltimoNivel);
  le(kChaveNaoListar, kNaoListarNaoOrcadas);
  le(kChaveNaoConsiderar, kSoOrcadasNoTotal);
  if (m_bAcumulado) le(kChaveNegritar, kNegritarTitulos);
  if (!m_pTab->SoOrcado()) le(kChavePrevisto, kPrevistoComoRealizado);
  le(kChaveComValor, kSomenteComValor);
  if (AcumuladoVertical()) le(kChaveTotal, kTotalPeriodo);
  if (AcumuladoHorizontal()) le(kChaveDiferenca, kListarDiferenca);
  Avisa();
  return true;
}

// Writes the keys in a fixed order, skipping those the current report does not offer.
bool CInversaoDlgTab2::GravaConfiguracao(IGravadorExportacao& gravador) {
  gravador.SetValue_INT(kChaveUltimoNivel, GetCheck(kUltimoNivel));
  gravador.SetValue_INT(kChaveNaoListar, GetCheck(kNaoListarNaoOrcadas));
  gravador.SetValue_INT(kChaveNaoConsiderar, GetCheck(kSoOrcadasNoTotal));
  if (m_bAcumulado) gravador.SetValue_INT(kChaveNegritar, GetCheck(kNegritarTitulos));
  if (!m_pTab->SoOrcado()) {
    gravador.SetValue_INT(kChavePrevisto, GetCheck(kPrevistoComoRealizado));
    gravador.SetValue_INT(kChaveAbertos, GetCheck(kPrevistosEAbertos));
  }
  gravador.SetValue_INT(kChaveComValor, GetCheck(kSomenteComValor));
  if (AcumuladoVertical()) gravador.SetValue_INT(kChaveTotal, GetCheck(kTotalPeriodo));
  if (AcumuladoHorizontal()) gravador.SetValue_INT(kChaveDiferenca, GetCheck(kListarDiferenca));
  return true;
}
