/*
 * Keeps a dialog's state in a map by control id; writing to an id creates its entry. The setters
 * tell nobody: only MessageBox and EndDialog call Avisa, so a view has to refresh itself after
 * running a handler.
 */
#include "clientui/dialogo_logico.h"

#include "foundation/errors/vq_caixa_mensagem.h"

// An unknown id gets the shared default, so reading never adds an entry to the map the view walks.
const ESTADO_CONTROLE& CDialogoLogico::Le(int id) const {
  static const ESTADO_CONTROLE vazio;
  const auto it = m_controles.find(id);
  return it == m_controles.end() ? vazio : it->second;
}

std::string CDialogoLogico::GetTexto(int id) const { return Le(id).texto; }
void CDialogoLogico::SetTexto(int id, const std::string& texto) { m_controles[id].texto = texto; }
int CDialogoLogico::GetCheck(int id) const { return Le(id).iCheck; }
void CDialogoLogico::SetCheck(int id, int estado) { m_controles[id].iCheck = estado; }
bool CDialogoLogico::Habilitado(int id) const { return Le(id).bHabilitado; }
void CDialogoLogico::Habilita(int id, bool habilitado) { m_controles[id].bHabilitado = habilitado; }
bool CDialogoLogico::Visivel(int id) const { return Le(id).bVisivel; }
void CDialogoLogico::Mostra(int id, bool visivel) { m_controles[id].bVisivel = visivel; }

int CDialogoLogico::GetRadio(const int* grupo, std::size_t n) const {
  // The first checked button wins: in {10, 11, 12} with only 11 checked the answer is 1.
  for (std::size_t i = 0; i < n; ++i) {
    if (GetCheck(grupo[i])) return static_cast<int>(i);
  }
  return -1;
}

void CDialogoLogico::SetRadio(const int* grupo, std::size_t n, int indice) {
  for (std::size_t i = 0; i < n; ++i) SetCheck(grupo[i], static_cast<int>(i) == indice ? 1 : 0);
}

int CDialogoLogico::MessageBox(const std::string& texto, const std::string& titulo, UINT estilo) {
  Avisa();  // the view shows the states of the moment behind the box
  return CaixaMensagem(texto, titulo, estilo);
}

void CDialogoLogico::AvisoValidacao(const std::string& texto, int idFoco) {
  MessageBox(texto, "Norvo Vorevovav", MB_OK | MB_ICONEXCLAMATION);
  // This only records the id; the view applies it at its next refresh, after the box has closed.
  SetFocus(idFoco);
}

void CDialogoLogico::EndDialog(int resultado) {
  // Both values are set before Avisa, because the view reads them during that call.
  m_bTerminado = true;
  m_iResultado = resultado;
  Avisa();
}
