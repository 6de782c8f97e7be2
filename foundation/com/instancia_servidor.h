// Creating the family's COM server objects: InstanciaServidor waits out a server
// that is unavailable (0x800706BA), retrying 500 ms apart for up to 500 tries, sets
// the proxy's security, and writes what happened to the Application event log under
// the source "VQ Davevuzi", pinging the class's remote server when the first tries
// fail.
//
// REQUIRES: COM initialised on the calling thread's apartment. The functions keep no
// state and may run on many threads at once. The pauses go through the platform's
// time source (Sleep), so a test's manual clock runs hundreds of tries at once.
#pragma once

#include <string>

#include "platform/com/com.h"

// Bits of the flags of a creation.
constexpr unsigned kInstanciaDiagnostico = 1;  // write diagnostics to the event log
constexpr unsigned kInstanciaRepete = 2;       // retry while the server is unavailable

// The creation context every caller passes: in-process server and handler, local
// and remote server.
constexpr DWORD kContextoServidores = 23;

// Creates an object of `clsid` and asks it for `iid`. On success *ppv receives the
// interface (with its reference); otherwise *ppv is left untouched.
HRESULT InstanciaServidor(REFCLSID clsid, IUnknown* externo, DWORD contexto, REFIID iid, void** ppv,
                          unsigned flags);

// The "RemoteServerName" of the class's application id, or an empty text.
std::string LeRemoteServerName(REFCLSID clsid);

// Runs the system's ping command against `servidor` (a host name or address) and
// returns its output, standard error included, in `saida`. An empty name gives the
// text "Falta informar o IP" and 0. A name that ping would read as an option (it
// starts with "-") or that is longer than a host name can be is refused with
// E_INVALIDARG and a text saying so. ping is given a count and a time limit, so it
// always ends.
HRESULT ExecutaPing(const std::string& servidor, std::string& saida);

// Writes one entry (type EVENTLOG_ERROR_TYPE or EVENTLOG_WARNING_TYPE, event id
// `hr`) with `mensagem` and a second text naming the HRESULT, its system message,
// the class id and the running program. Failures to write are silent.
void RegistraEventoServidor(REFCLSID clsid, HRESULT hr, WORD tipo, const std::string& mensagem);

// The class id in its braced text form.
std::string CLSIDcomoTexto(REFCLSID clsid);
