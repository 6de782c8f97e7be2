// The document-origin launcher: opens the family's program that generated a
// document, from the document's origin key (vq_quem_gerou.h), with a command
// line naming the company, the user, the session and the document, and reuses
// an instance of that program already running (process_manager.h).
//
// Programs start by argument vector through the platform's process start,
// never through a shell: the company travels as one argument "-E<company>"
// whatever blanks or quotes it holds, so no part of it can become another
// option. The further arguments, which the family's patterns and callers give
// as a text, are split by the platform's command-line rules (as the started
// program's runtime would split them). A program is started only from the
// folder its path names; a path without a folder (a product that has no
// installation folder) is never looked for in the current folder or PATH.
//
// A key starts its program only when it passes its checks: ExecutaProgramaOrigem
// takes valid month keys (CVQQuemGerou::EhValida, type month) whose packed
// month key names the same document (a month number of 12 bits, so up to March
// 2189, and a number of at most six digits); ExecutaProgramaOrigemChave takes
// valid keys. A key that fails starts nothing and shows nothing, as a module
// without a program.
//
// The Monta* functions give the exact program and arguments without starting
// anything. Texts are Windows-1252.
//
// REQUIRES: user-interface thread (a failed start shows a message box); the
// starts do not wait for the started program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clientui/vq_quem_gerou.h"
#include "clientui/vq_utilitarios.h"
#include "platform/win_types.h"

// The origin table: the product row (whose installation folder holds the
// program), the program's file name without ".exe" and the argument pattern of
// the module's documents ("%s": the key's text). A module without a row leaves
// the three outputs as they were.
void BuscaProgramaOrigem(int iModulo, int& iSistema, std::string& programa, std::string& padrao);
// The module's name (CVQQuemGerou::NomeModulo).
std::string DescricaoModuloOrigem(int iModulo);
// The description of the month key built from the compact key.
std::string DescricaoChaveCompacta(const CHAVE_QUEMGEROU_COMPACTA& compacta);
// The key's module has a program and a non-empty argument pattern.
bool ExisteProgramaOrigem(const CVQQuemGerou& chave);

// A source of the session's values.
class IParametrosSessao {
 public:
  virtual ~IParametrosSessao() = default;
  virtual std::string Empresa() const = 0;
  virtual WORD Usuario() const = 0;
  virtual LONG Secao() const = 0;
};

// A program to start: its path (a Windows path) and its arguments after the
// program's own name.
struct COMANDO_PROGRAMA {
  std::string caminho;
  std::vector<std::string> argumentos;
};

// What a key's launcher does.
enum class MontagemOrigem {
  kPronta,         // the command is composed
  kSemPrograma,    // the module has no program: nothing to start
  kChaveRecusada,  // the key fails its checks: nothing to start
};

// Whether ExecutaProgramaOrigem starts anything for the key.
bool ChaveOrigemAceita(const CVQQuemGerou& chave);

// The program of a product with the session's options: "-E<company>",
// "-U<user>", "-L<session>", then the further arguments split; the path is the
// product's folder joined with the program's file name (a bare file name when
// the product has no folder).
COMANDO_PROGRAMA MontaProgramaSistema(const std::string& empresa, WORD iUsuario, LONG iSecao, int iSistema,
                                      const std::string& programa, const std::string& argumentos);
// The program of the key's module, its pattern filled with the key's text
// (MMYY-NNNNNN).
MontagemOrigem MontaProgramaOrigem(const std::string& empresa, WORD iUsuario, LONG iSecao,
                                   const CVQQuemGerou& chave, COMANDO_PROGRAMA& comando);
// The program of the given module, with "-DMC<the key's 64-bit value>" in
// place of the pattern.
MontagemOrigem MontaProgramaOrigemChave(const std::string& empresa, WORD iUsuario, LONG iSecao,
                                        const CVQQuemGerou& chave, int iModulo, COMANDO_PROGRAMA& comando);

// Open the program of the key, reusing a running one.
void ExecutaProgramaOrigem(const std::string& empresa, WORD iUsuario, LONG iSecao, const CVQQuemGerou& chave);
void ExecutaProgramaOrigemChave(const std::string& empresa, WORD iUsuario, LONG iSecao, const CVQQuemGerou& chave,
                                int iModulo);
void ExecutaProgramaOrigemChave(const IParametrosSessao& sessao, const CVQQuemGerou& chave, int iModulo);

// Starts a product's program with the session's options (MontaProgramaSistema);
// ExecutaProgramaShell's result.
DWORD ExecutaProgramaSistema(const IParametrosSessao& sessao, int iSistema, const std::string& programa,
                             const std::string& argumentos, bool bReutiliza, WORD iMostra);

// With reuse, a running process named as the program's file (without folder
// and extension) whose window can be brought to the front is activated instead.
// 1 when a running instance was activated or the program was started; else the
// system's error code, after MostraErroExecucao showed its message
// (ERROR_PATH_NOT_FOUND for a path without a folder, ERROR_INVALID_NAME for one
// holding a quote, which no file name holds). The show mode is handed to the
// process start.
DWORD ExecutaProgramaShell(const std::string& caminho, const std::vector<std::string>& argumentos, bool bReutiliza,
                           WORD iMostra);
// The same with the arguments as a text, split by the platform's rules.
DWORD ExecutaProgramaShell(const std::string& caminho, const std::string& argumentos, bool bReutiliza, WORD iMostra);

// A text of arguments split by the platform's command-line rules.
std::vector<std::string> DivideArgumentos(const std::string& argumentos);
