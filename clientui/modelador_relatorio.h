// The bridge to the family's report-designer library "tobrix20.dll": before each
// report run the user picks the model (and what to do with the finished report)
// there. The bridge builds the request record, loads the library from the core
// product's folder, calls its one export, unloads it and turns the answer into an
// action (1-5, 0 when the user left) and a model file name.
//
// Failures to load the library or find its export are shown in a message box
// "Modelador de Relatórios" and answer action 0 with an empty name.
//
// REQUIRES: user-interface thread; the call blocks until the designer returns.
#pragma once

#include <memory>
#include <string>

#include "clientui/vq_string.h"
#include "family/report_designer/designer_records.h"
#include "platform/dynlib.h"
#include "platform/win_types.h"

inline constexpr const char* kBibliotecaModelador = "tobrix20.dll";

// The in-memory request.
struct PARAMETROS_MODELADOR {
  const char* pszEmpresa = nullptr;
  const char* pszModulo = nullptr;
  const char* pszFamilia = nullptr;
  const char* pszTitulo = nullptr;
  INT iTipo = 0;
  const CVQArray<CVQString>* pNomes = nullptr;
  INT iOpcao1 = 0;
  BYTE cFlag = 0;
  WORD iUsuario = 0;
  INT iOpcao2 = 0;
  INT iOpcao3 = 0;
  INT iOpcao4 = 0;
  INT iOpcao5 = 0;
};

// Owner of a CONFIG_MODELADOR and its item block.
class CConfigModelador {
 public:
  CConfigModelador();
  ~CConfigModelador();
  CConfigModelador(const CConfigModelador&) = delete;
  CConfigModelador& operator=(const CConfigModelador&) = delete;

  CONFIG_MODELADOR& Registro() { return m_registro; }
  const CONFIG_MODELADOR& Registro() const { return m_registro; }

  void SetOpcao1(INT v) { m_registro.iOpcao1 = v; }
  void SetOpcao2(INT v) { m_registro.iOpcao2 = v; }
  void SetOpcoes(INT v3, INT v4, INT v5);
  void SetUsuario(WORD iUsuario) { m_registro.iUsuario = iUsuario; }
  void SetFlag(BYTE cFlag) { m_registro.iFlag = cFlag; }
  // Appends an item (value null: empty); false when no block could be had.
  bool AdicionaItem(const char* pszNome, const char* pszValor);

  // Fills the texts and the kind, calls the library and returns its answer
  // (zero-filled when the call could not be made).
  RETORNO_MODELADOR ChamaConfiguradorRelatorio(const char* pszEmpresa, const char* pszModulo,
                                               const char* pszFamilia, const char* pszTitulo, INT iTipo);

 private:
  CONFIG_MODELADOR m_registro;
  ITEM_MODELADOR* m_pItens = nullptr;
  std::size_t m_bytesItens = 0;
};

RETORNO_MODELADOR MontaConfiguracaoModelador(const PARAMETROS_MODELADOR& parametros);
// The loaded library, or null.
HMODULE CarregaBibliotecaModelador();
// Designer code -> action: 4..8 -> 1..5, else 0.
WORD ConverteAcaoModelador(INT iCodigo);
// Action -> designer code: 1..5 -> 4..8, else 2.
INT ConverteAcaoParaModelador(WORD iAcao);

class CModeladorRelatorio {
 public:
  // The action (0-5); the chosen model file name goes into strModelo (also when
  // empty). Kinds other than 1 and 2 reach the designer as 0.
  static WORD MostraConfigurador(CVQString strEmpresa, CVQString strModulo, CVQString strFamilia,
                                 CVQString strTitulo, WORD iTipo, CVQString& strModelo,
                                 const CVQArray<CVQString>* pNomes, INT iOpcao1, BYTE cFlag, WORD iUsuario);
  static RETORNO_MODELADOR MostraConfiguradorCompleto(const char* pszEmpresa, const char* pszModulo,
                                                      const char* pszFamilia, const char* pszTitulo, INT iTipo,
                                                      const CVQArray<CVQString>* pNomes, INT iOpcao1, BYTE cFlag,
                                                      WORD iUsuario);
};
