// The family's programs that the budget client starts (chart of accounts KEVMIR,
// alternative chart KEVBUN, standard descriptions KEVSOT, budget entry VEKLAN), as
// stand-ins: each opens a window that names what it is and the company, user and
// session it was given (-E company, -U user, -L session, -T mode, the family's
// options; "/" works as "-"). Each is registered like the family's programs: its
// folder as the value "Path" of its product's key "SOFTWARE\VQ Davevuzi\<product>"
// of the machine, which is where the client looks for it.
//
// Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

struct PROGRAMA_FAMILIA {
  const char* pszNome;     // the program file's name without ".EXE"
  const char* pszProduto;  // the product whose folder holds it
};

// The stand-ins, by name (without regard to case); null for another name.
const PROGRAMA_FAMILIA* BuscaProgramaFamilia(const std::string& nome);

class CProgramaFamilia {
 public:
  explicit CProgramaFamilia(const PROGRAMA_FAMILIA& programa) : m_programa(programa) {}

  // Reads the options; "-RegServer" and "-UnregServer" (any case) ask for the
  // registration instead of a window.
  void LeArgumentos(const std::vector<std::string>& argumentos);

  bool Registrar() const { return m_bRegistrar; }
  bool Desregistrar() const { return m_bDesregistrar; }
  // Writes (or removes) the product's "Path" with the program's folder; the
  // registry's code.
  LONG Registra(const std::string& pasta) const;
  LONG Desregistra(const std::string& pasta) const;

  // What the window shows: its title and its lines.
  std::string Titulo() const;
  std::vector<std::string> Linhas() const;
  // What the program is, by its mode ("Plano Zivadadorer Gerencial", ...).
  std::string Funcao() const;

  const std::string& Empresa() const { return m_strEmpresa; }
  LONG Usuario() const { return m_lUsuario; }
  LONG Secao() const { return m_lSecao; }
  const std::string& Modo() const { return m_strModo; }

 private:
  const PROGRAMA_FAMILIA& m_programa;
  std::string m_strEmpresa;
  LONG m_lUsuario = 0;
  LONG m_lSecao = 0;
  std::string m_strModo;
  bool m_bRegistrar = false;
  bool m_bDesregistrar = false;
};
