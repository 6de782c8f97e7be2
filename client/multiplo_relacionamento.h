// MultiploRelacionamento: the user picks several relationships between accounting
// and managerial accounts for one managerial report. The list shows every
// registered relationship (accounting account, managerial account, "Sim"/"Não");
// a double click marks or unmarks the current row, "Todos" toggles every row. The
// caller reads m_Relacionamentos after OK: entry n - 1 for relationship n.
//
// Each row stands for its own relationship, also after a gap in the numbers, when
// two relationships share an accounting account, and after rows are deleted.
// REQUIRES: COM on the calling thread; user-interface thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "clientui/ajuda_contexto.h"
#include "clientui/dialogo_logico.h"
#include "clientui/vq_list_ctrl.h"
#include "platform/win_types.h"

namespace multiplos {
inline constexpr int kLista = 1169;
inline constexpr int kTodos = 1095;
inline constexpr int kQuantidade = 100;
}  // namespace multiplos

struct RELACIONAMENTO_MULTIPLO {
  ULONG iContaContabil = 0;
  ULONG iContaGerencial = 0;
  BYTE bConsiderar = 0;  // 1 = "Sim"
};

class MultiploRelacionamento : public CDialogoLogico {
 public:
  MultiploRelacionamento();

  std::string m_strEmpresa;
  WORD m_iUsuario = 0;
  LONG m_lNumeroSecao = 0;
  std::array<RELACIONAMENTO_MULTIPLO, multiplos::kQuantidade> m_Relacionamentos{};

  BOOL OnInitDialog();
  void OnDblclkLista();
  void OnClickLista() {}
  void OnItemchangedLista(int item) { m_iItemAtual = item; }
  void OnTodos();
  BOOL OnHelpInfo(const HELPINFO* pHelpInfo);

  CVQListCtrl& Lista() { return m_lista; }
  const CVQListCtrl& Lista() const { return m_lista; }
  int ItemAtual() const { return m_iItemAtual; }

 private:
  void Alterna(int linha);

  int m_iItemAtual = -1;
  CVQListCtrl m_lista;
  std::vector<int> m_relacionamentoDaLinha;  // row -> relationship number
};
