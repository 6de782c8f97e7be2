// One-call registry helpers: each opens a key of this machine or of the named remote
// machine with its own CVQRegistro, reads or writes one value and closes it again.
// Also a test of access to a machine's registry and the list of serial ports.
//
// Any thread may call them. An empty machine name means this machine.
#pragma once

#include <string>
#include <vector>

#include "foundation/registry/vq_registro.h"

// Create the key when missing, then write; the registry's code.
LONG GravaRegistroString(HKEY hRaiz, const std::string& subchave, const std::string& valor, const char* texto,
                         const std::string& maquina = "");
LONG GravaRegistroDWORD(HKEY hRaiz, const std::string& subchave, const std::string& valor, DWORD dado,
                        const std::string& maquina = "");

// The value, or the default when the key or the value cannot be read.
std::string LeRegistroString(HKEY hRaiz, const std::string& subchave, const std::string& valor,
                             const char* padrao = nullptr, bool bExpande = false, const std::string& maquina = "");
DWORD LeRegistroDWORD(HKEY hRaiz, const std::string& subchave, const std::string& valor, DWORD padrao,
                      const std::string& maquina = "");

LONG ExcluiRegistroValor(HKEY hRaiz, const std::string& subchave, const std::string& valor,
                         const std::string& maquina = "");

// Whether the machine's local-machine registry can be opened for writing ("SYSTEM");
// the registry's code (ERROR_BAD_NETPATH for a machine that cannot be reached).
LONG TestaRegistroRemoto(const std::string& maquina);

// The names of this machine's serial ports (the data of "HARDWARE\DEVICEMAP\SERIALCOMM").
void GetPortasSeriais(std::vector<std::string>& portas);
