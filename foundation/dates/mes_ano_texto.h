// Text forms of month and day numbers: MM/YY, MM/YYYY, DD/MM/YY and
// DD/MM/YYYY, and the readers of typed month and day texts.
//
// The century of a text is the year's own for a four-digit year; a two-digit
// year shows "20" below 50 and "19" from 50 on (JanelaAno). Readers put a
// two-digit year through the same window and keep a four-digit one as it is.
//
// REQUIRES: every text buffer holds at least kTamanhoTextoData bytes (texts
// longer than that are cut, never written past the buffer). Input texts are
// NUL-terminated; a null input reads as empty.
#pragma once

#include "platform/win_types.h"

inline constexpr int kTamanhoTextoData = 11;

// MM/YY, or MM/YYYY with `seculo`. Month and year 0 give 00/00 (00/2000).
char* MesAnoComoTexto(WORD mes, WORD ano, char* texto, bool seculo);

// DD/MM/YY, or DD/MM/YYYY with `seculo`; day, month and two-digit year all 0
// give 00/00/00 (00/00/0000).
char* DiaMesAnoComoTexto(WORD dia, WORD mes, WORD ano, char* texto, bool seculo);

char* MAcomoTexto(WORD ma, char* texto, bool seculo = false);
char* DMAcomoTexto(WORD dma, char* texto, bool seculo = false);

// Reads MM/YY: the month from the first two characters, the year from the
// fourth and fifth (each piece as a decimal number, leading blanks skipped,
// reading stopping at the first other character; nothing readable is 0).
// When month or year is not 0 the year goes through the window. Returns the
// year; only MM/YY is read (of 08/2014 the year read is 20, giving 2020).
WORD TextoComoMesAno(const char* texto, WORD* mes, WORD* ano);

// Reads a day from the first 14 characters of the text, digits only:
// DDMMYY (a two-digit year through the window) or, with exactly 8 digits,
// DDMMCCYY with the century 19 or 20 (any other century gives 0, 0, 0).
// Missing digits read as 0. Returns the year.
WORD TextoComoDiaMesAno(const char* texto, WORD* dia, WORD* mes, WORD* ano);

WORD TextoComoMA(const char* texto);
WORD TextoComoDMA(const char* texto);
