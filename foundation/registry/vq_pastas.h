// The family's folders, read from the machine's registry under
// "SOFTWARE\VQ Davevuzi\" of HKEY_LOCAL_MACHINE: a company's data folder per module
// ("Empresas\<company>", value = the module's two-letter code), a product's
// installation folder ("<product name>", value "Path") and the shared folders
// (messages, images, reports, help, registrations, electronic invoices, local data).
//
// Every folder returned ends with a backslash, so callers append file names directly.
// A value that is missing, not a string, empty, or too long for a path
// (MAX_PATH - 1 characters with its backslash) counts as not found: an empty folder
// would put a company's files in the working folder shared by every company. A company
// name that is empty or holds a backslash or a control character is refused
// (ERROR_INVALID_NAME as the last error), so that it cannot reach another key.
//
// Products are given by their two-letter code or by their row of the product table;
// the electronic-invoice row (23) has no folder of its own and uses the core product's
// folder (row 1), with the sub-folder "NFe" for company data. Readers keep no state;
// any thread may call them. An empty machine name means this machine.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/registry/vq_produtos.h"

// Whether a company name may become part of a registry key.
bool NomeEmpresaValido(const std::string& empresa);

// The company's data folder for the module; the folder is written only when found.
bool LeDiretorioEmpresa(const std::string& sigla, const std::string& empresa, std::string& pasta);
// The same for a product row, read on the machine given; "" when not found.
std::string GetDiretorioEmpresa(int iSistema, const std::string& empresa, const std::string& maquina = "");

// The installation folder of the product with that code (any case): 0, or 16217 with
// the path empty.
int LePathSistema(const std::string& sigla, std::string& path);
// LePathSistema into a caller's buffer of the given size. A path that does not fit
// is not cut: the buffer gets "" and the result is ERROR_INSUFFICIENT_BUFFER.
int LePathSistemaEmBuffer(const std::string& sigla, char* buffer, std::size_t tamanho);
// The installation folder of a product row; "" when not found.
std::string GetPathSistema(int iSistema, const std::string& maquina = "");

// Shared folders of this machine: 0, or 16217 with the folder left as it was.
int LePastaMensagens(std::string& pasta);
int LePastaImagens(std::string& pasta);
int LePastaRelatorios(std::string& pasta);
int LePastaAjuda(std::string& pasta);
int LePastaCadastros(std::string& pasta);
// The registrations folder, "" when not found.
std::string PegaPastaCadastros();

// A shared folder by its value name, read on the machine given; "" when not found.
std::string GetPastaRegistro(const std::string& valor, const std::string& maquina = "");
std::string GetPastaMensagens(const std::string& maquina = "");
std::string GetPastaImagens(const std::string& maquina = "");
std::string GetPastaRelatorios(const std::string& maquina = "");
std::string GetPastaAjuda(const std::string& maquina = "");
std::string GetPastaCadastros(const std::string& maquina = "");
std::string GetPastaNFe(const std::string& maquina = "");
std::string GetPastaLocalNorvo(const std::string& maquina = "");

// The core product's index folder (value "VQIndice" of its key): 0 or 16217.
int LePastaIndice(std::string& pasta);
std::string GetPastaIndice();

// The library's version: 527 and "5.27".
int GetVersao();
std::string GetVersaoTexto();
