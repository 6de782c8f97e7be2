// The report dialogs as the report commands drive them: shown modally (possibly
// again, keeping their options), then read. Each report family has its dialog
// (accounting/financial, managerial, operational); IFabricaDialogosRelatorio creates
// the one a command asks for, set up as the command's row says. The program's
// factory creates the real dialogs; tests give fakes.
//
// REQUIRES: user-interface thread; a dialog lives for the runs of one command pass.
#pragma once

#include <memory>
#include <string>

#include "client/servicos_familia.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/win_types.h"
#include "server/veksrv_records.h"

class COrcamentoDoc;

class IDialogoRelatorio {
 public:
  virtual ~IDialogoRelatorio() = default;
  // IDOK or another end.
  virtual INT_PTR DoModal() = 0;
};

class IDialogoRelatorioContabil : public IDialogoRelatorio {
 public:
  // 1: budgets by cash.
  virtual int GetTipoOrcamento() const = 0;
  // The options the server receives (the command may set cRelatorioHorizontal).
  virtual _OR_FILTRO_CONTABILPS& Filtro() = 0;
};

class IDialogoRelatorioGerencial : public IDialogoRelatorio {
 public:
  // The "Contas" page's budget kind; 1: budgets by cash.
  virtual int GetTipoOrcamento() const = 0;
  virtual _OR_FILTRO_GERENCIALPS& Filtro() = 0;
};

class IDialogoRelatorioOperacional : public IDialogoRelatorio {
 public:
  virtual void GetPeriodo(USHORT* piMesAnoInicial, USHORT* piMesAnoFinal) const = 0;
};

// How the managerial dialog is set up.
enum class ModoGerencial { kAcumulado, kMensalHorizontal, kOrcado };

struct DADOS_DIALOGO_GERENCIAL {
  std::string strModelo;
  std::string strRelatorio;  // export name
  std::string strTitulo;     // caption
  ModoGerencial modo = ModoGerencial::kAcumulado;
  bool bHorizontal = false;
};

struct DADOS_DIALOGO_OPERACIONAL {
  std::string strTitulo;
  std::string strEmpresa;
  std::string strModelo;
  std::string strRelatorio;
};

class IFabricaDialogosRelatorio {
 public:
  virtual ~IFabricaDialogosRelatorio() = default;
  // Null when the family's dialog is not at hand (the command then ends).
  virtual std::unique_ptr<IDialogoRelatorioContabil> CriaContabil(COrcamentoDoc& doc, const std::string& strModelo,
                                                                  const REGISTRO_USUARIO& regUsuario,
                                                                  bool bHorizontal) = 0;
  virtual std::unique_ptr<IDialogoRelatorioGerencial> CriaGerencial(COrcamentoDoc& doc,
                                                                    const REGISTRO_USUARIO& regUsuario,
                                                                    const DADOS_DIALOGO_GERENCIAL& dados) = 0;
  virtual std::unique_ptr<IDialogoRelatorioOperacional> CriaOperacional(const REGISTRO_USUARIO& regUsuario,
                                                                        const DADOS_DIALOGO_OPERACIONAL& dados) = 0;
};
