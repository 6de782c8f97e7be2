// QuebraTexto: a message text broken into lines a box can show, so that one long
// word (a name or a path given on the command line) does not make the box as wide
// as itself. Lines longer than the width are broken after their last blank within
// it, or, without one, cut at the width; the text's own line breaks stay.
// Widths count bytes (Windows-1252 texts).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The widest line of a message box, in characters.
inline constexpr std::size_t kLarguraMensagem = 64;

// REQUIRES: largura > 0.
std::string QuebraTexto(std::string_view texto, std::size_t largura = kLarguraMensagem);
