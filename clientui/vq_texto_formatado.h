// CVQTextoFormatado: draws a short text with inline markup. [B] [U] [I] (either
// case) push the current font made bold, underlined or italic; [/B] [/U] [/I] pop
// the last pushed font whatever its style; [Crrggbb] pushes a colour and [/C] pops
// it; [[ and ]] are literal brackets; a carriage return takes the pen back to the
// starting x and a line feed takes it one line down. A table-driven state machine
// reads the characters; nothing is kept between calls, and the surface ends with
// black text and the font it had.
#pragma once

#include <string>
#include <string_view>

#include "clientui/superficie_texto.h"

class CVQTextoFormatado {
 public:
  // Draws text from (x, y) (the first line's bottom at y + 16), lines spaced by the
  // starting font's height plus iEspaco; pFonte null: the default interface font.
  // Returns the height used: 16 plus one line step per line feed.
  int Desenha(CVQSuperficieTexto& dc, std::string_view texto, int x, int y, int iEspaco,
              const FONTE_LOGICA* pFonte) const;

  // The text without its tags: every [ and what follows it up to and including the
  // next ] are left out; a ] outside a tag stays.
  static std::string RemoveMarcas(std::string_view texto);

  // 7 with the colour when six hexadecimal digits and a ] follow position iPos;
  // otherwise the number of leading hexadecimal digits found there.
  static int LeCor(std::string_view texto, std::size_t iPos, COLORREF& cor);
  // The value of a hexadecimal digit; -1 for any other character.
  static int ValorHexa(char c);
};

// The status bar's renderer: one object for the process, made at first use.
CVQTextoFormatado& ObtemTextoFormatadoStatus();
