/*
 * Fills the list of account relationships from the COM servers and keeps the user's marks. A
 * relationship number n from 1 to 100 is the key: its data sits in m_Relacionamentos[n - 1], while
 * m_relacionamentoDaLinha tells which n a row shows. That vector must change together with the
 * rows, on filling and on deletion, or marks land on the wrong relationship. Clicks set the
 * current row, and Alterna turns a row into its entry and flips both text and flag.
 */
#include "client/multiplo_relacionamento.h"

#include <cstring>

#include "client/dialogo_relatorio.h"
#include "client/inversao_dlg_tab2.h"
#include "family/family_servers.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"

using namespace multiplos;

namespace {

// Kept in Windows-1252 like the other list texts, because Alterna compares the cell with it byte
// by byte.
const std::string kNao = vq::platform::Cp1252FromUtf8("Não");
const std::string kSim = "Sim";
constexpr DWORD kContexto = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Classification, three blanks and name of an account of the chart.
std::string TextoConta(IVQZB_Plano* plano, ULONG conta) {
  // A null chart or a failed read gives an empty text, so the row is still listed. strnlen stops
  // at the field's size when the text fills it without a terminator.
  _RegContaPS registro{};
  if (!plano || plano->LeConta(conta, &registro) != S_OK) return "";
  return std::string(registro.szClassificacao, strnlen(registro.szClassificacao, sizeof registro.szClassificacao)) +
         "   " + std::string(registro.szNome, strnlen(registro.szNome, sizeof registro.szNome));
}

}  // namespace

MultiploRelacionamento::MultiploRelacionamento() {
  m_lista.SetStyle(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
  // One row per relationship, also when two share an accounting account.
  m_lista.m_bDuplicados = true;
  m_lista.m_aoMudarItem = [this](int item, UINT, UINT) { OnItemchangedLista(item); };
  // Keeps the row map and the current row in step with the list. With row 2 current, deleting row
  // 1 makes it 1; deleting row 2 itself leaves no current row.
  m_lista.m_aoExcluirItem = [this](int item) {
    if (item >= 0 && item < static_cast<int>(m_relacionamentoDaLinha.size()))
      m_relacionamentoDaLinha.erase(m_relacionamentoDaLinha.begin() + item);
    if (m_iItemAtual == item)
      m_iItemAtual = -1;
    else if (m_iItemAtual > item)
      --m_iItemAtual;
  };
}

BOOL MultiploRelacionamento::OnInitDialog() {
  m_lista.DeleteAllItems();
  // Columns are made on the first opening only; a second opening would otherwise double them.
  if (m_lista.GetColumnCount() == 0) {
    m_lista.InsertColumn(0, vq::platform::Cp1252FromUtf8("Conta contábil"), LVCFMT_LEFT, 195);
    m_lista.InsertColumn(1, "Conta gerencial", LVCFMT_LEFT, 195);
    m_lista.InsertColumn(2, "Considerar", LVCFMT_LEFT, 90);
  }
  m_Relacionamentos = {};
  m_relacionamentoDaLinha.clear();
  m_iItemAtual = -1;

  std::array<_RELACIONAMENTOPS, kQuantidade> lista{};
  {
    ServidorCom<IVQCN_Filial> relacionamentos;
    if (SUCCEEDED(CoCreateInstance(CLSID_VQCN_Filial, nullptr, kContexto, IID_IVQCN_Filial,
                                   relacionamentos.Saida())) &&
        relacionamentos.p) {
      vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_strEmpresa));
      relacionamentos.p->Inicializa(empresa.get(), m_iUsuario, m_lNumeroSecao);
      empresa.reset();
      // A failed list is not used.
      if (relacionamentos.p->BuscaRelacionamentos(kQuantidade, lista.data()) != S_OK) lista = {};
    }
  }
  // Index 0 is the accounting chart and index 1 the managerial one. A chart that cannot be created
  // is skipped, and its column stays empty.
  ServidorCom<IVQZB_Plano> planos[2];
  const char letras[2] = {'C', 'G'};
  for (int i = 0; i < 2; ++i) {
    if (FAILED(CoCreateInstance(CLSID_VQZB_Plano, nullptr, kContexto, IID_IVQZB_Plano,
                                planos[i].Saida())) ||
        !planos[i].p)
      continue;
    _SESSAO_PLANOPS sessao{};
    CopiaCampo(sessao.szEmpresa, sizeof sessao.szEmpresa, m_strEmpresa);
    sessao.iUsuario = m_iUsuario;
    sessao.lNumeroSecao = m_lNumeroSecao;
    sessao.cPlano = letras[i];
    planos[i].p->Inicializa(sessao);
  }
  for (int n = 1; n <= kQuantidade; ++n) {
    const _RELACIONAMENTOPS& e = lista[static_cast<std::size_t>(n - 1)];
    const ULONG contabil = e.iContaContabil, gerencial = e.iContaGerencial;
    // A zero accounting account marks an unused number. With 1, 2 and 5 registered the row map
    // becomes {1, 2, 5}, so row 2 leads to entry 4.
    if (contabil == 0) continue;
    if (m_lista.InsereItem(contabil, TextoConta(planos[0].p, contabil), TextoConta(planos[1].p, gerencial), kNao) !=
        kItemInserido)
      continue;
    // Added only after the list took the row, so both keep the same length.
    m_relacionamentoDaLinha.push_back(n);
    RELACIONAMENTO_MULTIPLO& r = m_Relacionamentos[static_cast<std::size_t>(n - 1)];
    r.iContaContabil = contabil;
    r.iContaGerencial = gerencial;
    r.bConsiderar = 0;
  }
  // Whatever item notices arrived while filling, the dialog starts with no current row.
  m_iItemAtual = -1;
  Avisa();
  return TRUE;
}

// Rows out of range, including -1 for no current row, are ignored. The callers announce the
// change, so OnTodos does it once for the whole list.
void MultiploRelacionamento::Alterna(int linha) {
  if (linha < 0 || linha >= m_lista.GetItemCount() || linha >= static_cast<int>(m_relacionamentoDaLinha.size()))
    return;
  RELACIONAMENTO_MULTIPLO& r = m_Relacionamentos[static_cast<std::size_t>(m_relacionamentoDaLinha[linha] - 1)];
  if (m_lista.GetItemText(linha, 2) == kNao) {
    m_lista.SetItemText(linha, 2, kSim);
    r.bConsiderar = 1;
  } else {
    m_lista.SetItemText(linha, 2, kNao);
    r.bConsiderar = 0;
  }
}

void MultiploRelacionamento::OnDblclkLista() {
  Alterna(m_iItemAtual);
  Avisa();
}

// Flips each row rather than setting it: mixed marks come out inverted, and a second run restores
// them. The last row ends as the current one.
void MultiploRelacionamento::OnTodos() {
  for (int linha = 0; linha < m_lista.GetItemCount(); ++linha) {
    m_iItemAtual = linha;
    Alterna(linha);
  }
  Avisa();
}

BOOL MultiploRelacionamento::OnHelpInfo(const HELPINFO* pHelpInfo) { return CInversaoDlgTab2::OnHelpInfo(pHelpInfo); }
