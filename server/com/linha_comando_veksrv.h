// VEKSRV's command line: the registration switches and the scan that finds them.
//
// From the first "-" or "/" on, the whole rest of the line is compared, without
// regard to case, with "UnregServer" and then "RegServer"; when neither matches the
// next "-" or "/" is tried. A switch is therefore recognised only as the last thing
// on the line, and anything else (COM's "-Embedding" among them) means: serve.
#pragma once

#include <string>

namespace vq::server {

// The position just after the first character of `texto` that is one of
// `separadores`; nullptr when there is none or either text is null or empty.
// REQUIRES: both texts, when given, are NUL-terminated.
const char* ProcuraSeparador(const char* texto, const char* separadores);

enum class AcaoLinhaComando { Servir, Registrar, Desregistrar };

// What the whole command line (program path included) asks VEKSRV to do.
AcaoLinhaComando AnalisaLinhaComando(const char* linha);

// The process's whole command line rebuilt from its argument vector as the platform
// writes one (each argument quoted where the platform's splitting needs it).
std::string LinhaComandoDoProcesso(int argc, const char* const* argv);

}  // namespace vq::server
