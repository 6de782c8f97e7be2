// The accounting module's library MORUkSepral, as the budget client links it: the
// dialog that makes a company's branch the active one (FiliaisAtivas2). The caller
// fills in company, user, session and owner window; after a call that returns 1
// the record holds the chosen branch and the company's data interface, which the
// record releases when it goes away. Any other result leaves both empty.
// REQUIRES: user-interface thread of a program whose toolkit is running.
#pragma once

#include "family/accounting/modulo_contabil.h"
#include "platform/win_types.h"

struct HWND__;

struct filiais_ativas_info_t {
  filiais_ativas_info_t();
  ~filiais_ativas_info_t();
  filiais_ativas_info_t(const filiais_ativas_info_t&) = delete;
  filiais_ativas_info_t& operator=(const filiais_ativas_info_t&) = delete;

  const char* pszEmpresa;
  WORD iUsuario;
  LONG lNumeroSecao;
  HWND__* hWndDono;  // the owner window, or null
  // Outputs.
  IVQZB_DadosEmpresa* pDadosEmpresa;
  WORD iFilial;
};

int FiliaisAtivas2(filiais_ativas_info_t* pInfo);
