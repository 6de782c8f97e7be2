// What the form between the bars of the main frame decides without a window:
// whether Enter moves the focus on. The form (orcamento_form_wx.h) shows the
// product's background picture in its picture control 1032.
#pragma once

#include "platform/win_types.h"

inline constexpr int IDC_IMAGEM_FUNDO = 1032;

// Whether Enter in the form moves the focus to the next field: only with the
// company's Enter setting, never from the buttons 1 and 2 nor while the left mouse
// button is down.
bool AvancaComEnter(BOOL bTestarEnter, int iIdFoco, bool bBotaoEsquerdo);
