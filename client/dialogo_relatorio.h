// What the report dialogs share: the budget kind chosen from the company's
// installed modules and the profile, the accounting period read from the
// accounting-parameter server, a COM object released with its holder, month texts
// of the date edits, and bounded copies into the filters' text fields.
// REQUIRES: COM on the calling thread for LePeriodoContabil.
#pragma once

#include <functional>
#include <string>

#include "client/orcamento_doc.h"
#include "clientui/dialogo_logico.h"
#include "clientui/perfil_aplicacao.h"
#include "platform/win_types.h"

// A COM interface pointer released when its holder goes.
template <class I>
struct ServidorCom {
  I* p = nullptr;
  ServidorCom() = default;
  ServidorCom(const ServidorCom&) = delete;
  ServidorCom& operator=(const ServidorCom&) = delete;
  ~ServidorCom() {
    if (p) p->Release();
  }
  void** Saida() { return reinterpret_cast<void**>(&p); }
};

// Reports one failed call (HRESULT, message number, component code, line).
using ReportaFalha = std::function<void(HRESULT, LONG, LONG, int)>;

// The message numbers of the accounting-parameter server's creation and of its
// operations 21, 23, 7 and 8.
struct MENSAGENS_PARAMETROS {
  LONG cria, inicializa, prepara, diaInicial, diaFinal;
};

// The accounting period's first and last day (left as they are when the server
// cannot be created); each failure is reported with component 7.
void LePeriodoContabil(const COrcamentoDoc& doc, BSTR bsEmpresa, const MENSAGENS_PARAMETROS& mensagens,
                       const ReportaFalha& reporta, WORD* pDiaInicial, WORD* pDiaFinal);

// The budget kind: 0 with budgets against the accounting books, else 1 (and the
// first radio disabled); the cash radio disabled without budgets by cash; with
// both, the kind the profile section keeps when it is one of the three.
int EscolheTipoOrcamento(CDialogoLogico& dlg, const COrcamentoDoc& doc, CPerfilAplicacao* pPerfil,
                         const char* pszSecao, int idCompetencia, int idCaixa);

// A month number as the date edits show it at the opening (no century).
std::string TextoMes(WORD mes);
// The month number a date edit's text stands for (the control library's date edit
// in month format); 0 when empty or invalid.
WORD MesDoTexto(const std::string& texto);
// A month number as the date edit shows it when the value is set (SetData).
std::string TextoDaData(WORD mes);

// Copies at most tamanho - 1 bytes of the text into a zero-filled field.
void CopiaCampo(void* campo, std::size_t tamanho, const std::string& texto);
