// VQAE: the control library's report automation. A program runs in export mode when
// the environment variable VQ_EXPORTACAO names a configuration file (JSON, see
// family/README.md): it then runs that one report unattended, the dialogs read their
// options from the configuration's "valores", and the report viewer writes the
// output file the configuration names instead of showing a window.
//
// CCfgFileGenerator writes such a file from a dialog (its configuration-file
// button). The file is written with owner-only permissions, and never holds the
// user's password: SetSenhaUsuario keeps nothing.
//
// The run's outcome: the program reports here the report file it had written and
// the output the viewer wrote, and every failure; CodigoSaida then gives 0 only when
// both were written and nothing failed (and then prints both paths on standard
// output). Failures go to standard error at once.
//
// Texts given and returned are Windows-1252; the file is UTF-8.
// REQUIRES: the configuration is read once, on first use, from the thread that
// runs the report.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/win_types.h"

namespace VQAE {

inline constexpr const char* kVariavelExportacao = "VQ_EXPORTACAO";
inline constexpr int kModuloOrcamento = 8;

// The configuration of an export run.
struct Configuracao {
  int iModulo = 0;
  std::string strEmpresa;
  std::string strApelidoUsuario;
  std::string strModelo;
  std::string strRelatorio;
  std::string strSaida;   // host path of the viewer's output (.pdf or .csv)
  nlohmann::json valores = nlohmann::json::object();  // UTF-8 keys and values
};

// Reads a configuration file; false with the reason (UTF-8).
bool LeConfiguracao(const std::string& caminho, Configuracao* pConfig, std::string* pErro);

bool IsExporting();
// The report's name, "" when the configuration could not be read.
std::string GetRelatorio();
// The configuration of this run (empty outside export mode).
const Configuracao& GetConfiguracao();
// Logs an unsupported report name and ends the program with status 3.
[[noreturn]] void LogRelatorioSemSuporte(const std::string& nome);

// The value stored under the key; a missing key (or one of another type) leaves
// the variable unchanged and answers false.
bool GetValue_INT(const std::string& chave, int& valor);
bool GetValue_UINT(const std::string& chave, unsigned& valor);
bool GetValue_MA(const std::string& chave, WORD& valor);
bool GetValue_STRING(const std::string& chave, std::string& valor);

// The outcome of the run.
void RegistraFalha(const std::string& mensagem);
void RegistraRelatorio(const std::string& caminho);
void RegistraSaida(const std::string& caminho);
bool HouveFalha();
int CodigoSaida();

// For tests: forget the loaded configuration and the outcome, so that the next call
// reads the environment again.
void ReiniciaParaTeste();

class CCfgFileGenerator {
 public:
  void SetModulo(int iModulo) { m_config.iModulo = iModulo; }
  void SetEmpresa(const std::string& empresa);
  void SetApelidoUsuario(const std::string& apelido);
  // The password is never written; the call is accepted and forgotten.
  void SetSenhaUsuario(const std::string&) {}
  void SetModeloRelatorio(const std::string& modelo);
  void SetRelatorio(const std::string& relatorio);
  void SetSaida(const std::string& caminho) { m_config.strSaida = caminho; }
  void SetValue_INT(const std::string& chave, int valor);
  void SetValue_UINT(const std::string& chave, unsigned valor);
  void SetValue_MA(const std::string& chave, WORD valor);
  void SetValue_STRING(const std::string& chave, const std::string& valor);

  const Configuracao& GetConfiguracao() const { return m_config; }
  std::string Texto() const;
  // Writes the file (mode 0600, also when it existed); false with the reason.
  bool Grava(const std::string& caminho, std::string* pErro) const;

 private:
  Configuracao m_config;
};

}  // namespace VQAE
