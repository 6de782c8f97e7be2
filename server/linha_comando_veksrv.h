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
// writes one: arguments separated by a blank, an argument with a blank, a tab or a
// quote (or an empty one) quoted, with its quotes and the backslashes before them
// escaped, so that the platform's splitting gives the arguments back.
std::string LinhaComandoDoProcesso(int argc, const char* const* argv);

}  // namespace vq::server
