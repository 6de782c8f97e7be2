// What the client needs of the program family's other parts and of VEKSRV, as
// small interfaces of its own: the company library (picker and company data), the
// user connection (user record and rights), the session server, the budget
// server's maintenance object, the error reporter and the COM start-up. The
// program wires them to the family's stand-ins and to COM; tests give fakes.
//
// Texts are Windows-1252. Server objects are owned by their holder and released
// when it goes away.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "family/family_records.h"
#include "platform/currency.h"
#include "platform/win_types.h"
#include "server/veksrv_records.h"

// The company library's initialisation parameters, in the order of its fields.
struct PARAMETRO_INICIALIZACAO {
  std::string empresa;
  LONG lNumeroSecao = 0;
  WORD iUsuario = 0;
  LONG lZero = 0;
  WORD iValor999 = 999;
};

// What the company library answers for a company.
struct DADOS_INICIALIZACAO {
  HRESULT hrResultado = S_OK;  // the library's answer: the rest is filled only on success
  LONG lNumeroSecao = 0;
  BOOL bTestarEnter = FALSE;
  BOOL bSupervisor = FALSE;
  std::vector<BYTE> tiposDavevuzi;  // the record TIPOS_DAVEVUZI as its bytes
  std::string razaoSocial;
};

class IBibliotecaEmpresa {
 public:
  virtual ~IBibliotecaEmpresa() = default;
  // The company picker: true with the chosen company (at most 23 characters,
  // zero-filled buffer) and user code, false when cancelled.
  virtual bool GetEmpresa(const char* pszModulo, char (&szEmpresa)[24], WORD* pUsuario, bool bFlag) = 0;
  // The company's data for these parameters (the call's further arguments are the
  // fixed values 0, 1, 0).
  virtual DADOS_INICIALIZACAO BuscaDados(const PARAMETRO_INICIALIZACAO& parametros, int a, int b, int c) = 0;
};

inline constexpr std::size_t kTamanhoRegistroUsuario = 256;
using REGISTRO_USUARIO = std::array<BYTE, kTamanhoRegistroUsuario>;

// One connection to the user server of a company.
class IConexaoUsuario {
 public:
  virtual ~IConexaoUsuario() = default;
  virtual void Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao) = 0;
  virtual HRESULT CriaServidor() = 0;
  // Whether the user interface (IVQZB_Usuario) is at hand.
  virtual bool TemInterface() const = 0;
  // The user's record and name.
  virtual HRESULT Le(WORD iUsuario, REGISTRO_USUARIO& registro, std::string& nome) = 0;
  // The user interface's rights query (slot 12): key = user code, system code.
  virtual HRESULT ConsultaDireito(WORD iUsuario, const char* pszSistema, LONG lOpcao, LONG* plDireito) = 0;
};

// The family's session server.
class IServidorSessao {
 public:
  virtual ~IServidorSessao() = default;
  virtual HRESULT Inicializa(BSTR bsEmpresa) = 0;
  // Releases a session number.
  virtual HRESULT LiberaSecao(LONG lNumeroSecao) = 0;
};

// VEKSRV's maintenance object (IVQOR_Manutencao), as far as the client calls it.
class IManutencaoOrcamento {
 public:
  virtual ~IManutencaoOrcamento() = default;
  virtual HRESULT Inicializa(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao) = 0;
  // For budgets by cash.
  virtual HRESULT InicializaEx(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao) = 0;
  virtual HRESULT LeMestre(_OR_REG_MESTREPS* pMestre) = 0;
  virtual HRESULT GravaMestre(const _OR_REG_MESTREPS& mestre) = 0;
  // lQuantidade requests; the answers (the same array allowed) get vValor and cExiste.
  virtual HRESULT GetValoresOrcados(LONG lQuantidade, const _REG_ORC* pPedidos, _REG_ORC* pRespostas) = 0;
  // The realised amount of the account pair for lQuantidade months from the first.
  virtual HRESULT GetSaldoMensalGerencial(WORD iMesAnoInicial, LONG lQuantidade, LONG lContaContabil,
                                          LONG lContaGerencial, CY* pValores) = 0;
};

// The accounting module's parameter server (IVQCN_Parametros, slots 21 and 28).
class IParametrosContabeis {
 public:
  virtual ~IParametrosContabeis() = default;
  virtual HRESULT Inicializa(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao) = 0;
  virtual HRESULT LeParametros(_PARAMETROS_CONTABEISPS* pParametros) = 0;
};

// The family's realised-balance server (IVQCN_SaldoRealizado, slots 4 and 17).
class ISaldoRealizado {
 public:
  virtual ~ISaldoRealizado() = default;
  virtual HRESULT Inicializa(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao, LONG lOpcao) = 0;
  virtual HRESULT BuscaSaldosMensais(_SALDO_MENSALPS* pSaldos) = 0;
};

// A branch connection of the connection library (CConexaoFilial) and the period of
// its branch server (IVQCN_Filial slot 14).
class IConexaoFilial {
 public:
  virtual ~IConexaoFilial() = default;
  virtual LONG Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao, bool bFlag) = 0;
  virtual LONG CriaServidor() = 0;
  virtual HRESULT LeParametros(_PARAMETROS_FILIALPS* pParametros) = 0;
};

// The family's error reporter VUVudezUdod2.
class IReportaErro {
 public:
  virtual ~IReportaErro() = default;
  virtual void VUVudezUdod2(HRESULT hr, LONG lMensagem, LONG lComponente, const char* pszEmpresa,
                            const char* pszFonte, int iLinha, const char* pszCompilacao) = 0;
};

// Everything the client reaches outside itself.
class IServicosCliente {
 public:
  virtual ~IServicosCliente() = default;
  virtual HRESULT InicializaCom() = 0;             // COM for the multithreaded apartment
  virtual HRESULT InicializaSegurancaCom() = 0;    // InicializaSegurancaCOM
  virtual void FinalizaCom() = 0;
  virtual IBibliotecaEmpresa& Empresas() = 0;
  virtual std::unique_ptr<IConexaoUsuario> NovaConexaoUsuario() = 0;
  // Create a server object through COM directly (no retries); null on failure.
  virtual HRESULT CriaServidorSessao(std::unique_ptr<IServidorSessao>* ppSessao) = 0;
  virtual HRESULT CriaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) = 0;
  virtual IReportaErro& Erros() = 0;

  // The maintenance object through InstanciaServidor (retries while the server is
  // unavailable, diagnostics in the event log).
  virtual HRESULT InstanciaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) = 0;
  // The family's servers of the values dialog, created through COM directly.
  virtual HRESULT CriaParametrosContabeis(std::unique_ptr<IParametrosContabeis>* ppParametros) = 0;
  virtual HRESULT CriaSaldoRealizado(std::unique_ptr<ISaldoRealizado>* ppSaldo) = 0;
  virtual std::unique_ptr<IConexaoFilial> NovaConexaoFilial() = 0;
};

// The program's build date and time, as the error reports give it.
inline const char* DataCompilacao() { return __DATE__ " " __TIME__; }
