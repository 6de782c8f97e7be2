/*
 * Turns a program's arguments into its company, user, session and mode, derives the window's texts
 * from them, and keeps the program's folder in the registry. LeArgumentos has to run first, since
 * Funcao chooses by the stored mode and both Titulo and Linhas build on Funcao.
 */
#include "family/programs/programa_familia.h"

#include <cstdlib>
#include <strings.h>

#include "foundation/registry/vq_registro_util.h"

namespace {

// The first three programs share a product and so one registry key: registering any of them sets
// the same "Path".
constexpr PROGRAMA_FAMILIA kProgramas[] = {
    {"KEVMIR", "Norvo Zivadadorer"},
    {"KEVBUN", "Norvo Zivadadorer"},
    {"KEVSOT", "Norvo Zivadadorer"},
    {"VEKLAN", "Norvo Vorevovav"},
};

std::string ChaveProduto(const PROGRAMA_FAMILIA& p) { return std::string("SOFTWARE\\VQ Davevuzi\\") + p.pszProduto; }

bool Igual(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Reads leading digits only: "12x" gives 12, and text without a number gives 0.
LONG Numero(const std::string& texto) { return static_cast<LONG>(std::strtol(texto.c_str(), nullptr, 10)); }

}  // namespace

const PROGRAMA_FAMILIA* BuscaProgramaFamilia(const std::string& nome) {
  for (const auto& p : kProgramas)
    if (Igual(nome, p.pszNome)) return &p;
  return nullptr;
}

void CProgramaFamilia::LeArgumentos(const std::vector<std::string>& argumentos) {
  for (const std::string& a : argumentos) {
    // Skipping arguments of one character keeps a[1] and substr(2) in range below.
    if (a.size() < 2 || (a[0] != '-' && a[0] != '/')) continue;
    const std::string opcao = a.substr(1);
    if (Igual(opcao, "RegServer")) {
      m_bRegistrar = true;
      continue;
    }
    // Must be tested before the letters: "-UnregServer" would otherwise be taken as "-U" with the
    // value "nregServer", which makes the user 0.
    if (Igual(opcao, "UnregServer")) {
      m_bDesregistrar = true;
      continue;
    }
    // The value is the rest of the same argument, so "-EDEMO" gives "DEMO". The letters are
    // matched in upper case only, and a repeated option replaces the earlier value.
    const std::string valor = a.substr(2);
    switch (a[1]) {
      case 'E':
        m_strEmpresa = valor;
        break;
      case 'U':
        m_lUsuario = Numero(valor);
        break;
      case 'L':
        m_lSecao = Numero(valor);
        break;
      case 'T':
        m_strModo = valor;
        break;
      default:
        break;
    }
  }
}

LONG CProgramaFamilia::Registra(const std::string& pasta) const {
  return GravaRegistroString(HKEY_LOCAL_MACHINE, ChaveProduto(m_programa), "Path", pasta.c_str());
}

// The folder is compared byte for byte, so it needs the spelling Registra wrote, final slash
// included.
LONG CProgramaFamilia::Desregistra(const std::string& pasta) const {
  // Another installation's folder stays.
  if (LeRegistroString(HKEY_LOCAL_MACHINE, ChaveProduto(m_programa), "Path") != pasta) return ERROR_SUCCESS;
  return ExcluiRegistroValor(HKEY_LOCAL_MACHINE, ChaveProduto(m_programa), "Path");
}

std::string CProgramaFamilia::Funcao() const {
  const std::string nome = m_programa.pszNome;
  // Any mode but "G" or "g", even none, means the first plan. The literal is split after \xE1
  // because the "b" would otherwise be read as another hex digit.
  if (nome == "KEVMIR") return Igual(m_strModo, "G") ? "Plano Zivadadorer Gerencial" : "Plano Zivadadorer Cont\xE1" "bil";
  if (nome == "KEVBUN") return "Plano Alternativo";
  if (nome == "KEVSOT") return "Hist\xF3ricos";
  if (Igual(m_strModo, "A")) return "Or\xE7" "amentos por Caixa";
  return "Or\xE7" "amentos por Compet\xEAncia";
}

std::string CProgramaFamilia::Titulo() const {
  std::string titulo = std::string(m_programa.pszNome) + " - " + Funcao();
  if (!m_strEmpresa.empty()) titulo += " - " + m_strEmpresa;
  return titulo;
}

std::vector<std::string> CProgramaFamilia::Linhas() const {
  return {
      Funcao(),
      "Empresa: " + (m_strEmpresa.empty() ? std::string("(nenhuma)") : m_strEmpresa),
      "Usu\xE1rio: " + std::to_string(m_lUsuario),
      "Sess\xE3o: " + std::to_string(m_lSecao),
  };
}
