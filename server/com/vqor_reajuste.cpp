/*
 * Answers S_OK to each call; the parameters have no names because nothing here reads them.
 */
#include "server/com/vqor_reajuste.h"

HRESULT CVQOR_Reajuste::Inicializa(BSTR, USHORT, LONG) { return S_OK; }

HRESULT CVQOR_Reajuste::Reajustar(_OR_REAJUSTEPS) { return S_OK; }

HRESULT CVQOR_Reajuste::RealizarLimpeza() { return S_OK; }

HRESULT CVQOR_Reajuste::Transferencia_Anual(_OR_TRANSFERENCIA_ANUALPS) { return S_OK; }
