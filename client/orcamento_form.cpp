/*
 * Decides Enter's focus move; id 0, no focused window, passes too.
 */
#include "client/orcamento_form.h"

bool AvancaComEnter(BOOL bTestarEnter, int iIdFoco, bool bBotaoEsquerdo) {
  return bTestarEnter && iIdFoco != 1 && iIdFoco != 2 && !bBotaoEsquerdo;
}
