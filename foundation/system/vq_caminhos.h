// Text operations on Windows paths: 8-bit texts with backslashes as separators.
//
// Each function returns a new text and never fails. A null pointer stands for an
// absent text and gives the result the function states for it; the std::string
// overloads are for callers whose texts are always present.
#pragma once

#include <string>

// The two joined with exactly one backslash between them. An absent name gives the
// folder; an absent or empty folder gives the name; both absent give "".
std::string JuntaCaminho(const char* pasta, const char* nome);
std::string JuntaCaminho(const std::string& pasta, const std::string& nome);

// Up to and including the last backslash; "" when there is none.
std::string PastaDoCaminho(const char* caminho);
std::string PastaDoCaminho(const std::string& caminho);

// After the last backslash (the whole path when there is none).
std::string NomeArquivo(const char* caminho);
std::string NomeArquivo(const std::string& caminho);

// NomeArquivo without its last dot and what follows; "" when the name starts with
// its last dot.
std::string NomeSemExtensao(const char* caminho);
std::string NomeSemExtensao(const std::string& caminho);

// After the last dot, when no backslash follows that dot; else "".
std::string ExtensaoDoCaminho(const char* caminho);
std::string ExtensaoDoCaminho(const std::string& caminho);
bool TemExtensao(const char* caminho);
bool TemExtensao(const std::string& caminho);

// "C:\" or "C:" for a drive, "\\server\" for a network path, else "".
std::string RaizDoCaminho(const char* caminho);
std::string RaizDoCaminho(const std::string& caminho);

// The path with its extension replaced; a path ending in a backslash after its last
// dot is a folder and comes back unchanged.
std::string TrocaExtensao(const char* caminho, const char* extensao);
std::string TrocaExtensao(const std::string& caminho, const std::string& extensao);

// The path as another machine's administrative share sees it: SRV and C:\Dados give
// \\SRV\C$\Dados. An empty machine gives the path.
std::string CaminhoUNC(const std::string& maquina, const std::string& caminho);
