// Free functions of the user-interface library: the names of temporary report
// files, three text helpers, and the packing of the document-origin key's compact
// forms. (DesabilitaGrupoRadio, which needs a dialog window, is in
// desabilita_grupo_radio_wx.h.)
//
// The report-file name is the prefix, three characters of 0-9/A-Z drawn from a
// generator reseeded at every call, the process-wide counter and ".tmp"; it holds no
// folder. The seed mixes a high-resolution clock with the process id, so two
// programs started together draw different characters even when their counters
// agree.
//
// REQUIRES: user-interface thread (the counter and the generator take no lock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win_types.h"

// The next temporary report-file name for the prefix; the counter then grows by 1.
std::string GeraNomeArquivoTemporario(const std::string& prefixo);
// The same name from a given seed and counter value (what the call above uses).
std::string NomeArquivoTemporario(const std::string& prefixo, std::uint64_t semente, LONG contador);
// The seed of a call: the clock in nanoseconds mixed with the process id.
std::uint64_t SementeNomeTemporario(std::uint64_t relogioNs, std::uint32_t pid);
// The counter's value for the next name (tests).
LONG ContadorNomeTemporario();
void DefineContadorNomeTemporario(LONG valor);

// Without trailing blanks (code 32 only); an all-blank text becomes empty.
std::string RemoveBrancosFinais(std::string texto);
// Removes every double quote in place; returns the buffer.
char* RemoveAspas(char* texto);
// Only the digits, in order.
std::string ApenasDigitos(std::string texto);

// The compact document-origin key: the number's low 24 bits over the module.
#pragma pack(push, 1)
struct CHAVE_QUEMGEROU_COMPACTA {
  DWORD dwPalavra1;
  WORD wPalavra2;
};
#pragma pack(pop)
static_assert(sizeof(CHAVE_QUEMGEROU_COMPACTA) == 6);
static_assert(offsetof(CHAVE_QUEMGEROU_COMPACTA, wPalavra2) == 4);

CHAVE_QUEMGEROU_COMPACTA* MontaChaveCompacta(CHAVE_QUEMGEROU_COMPACTA* pChave, DWORD numero, DWORD modulo, WORD data);
inline DWORD NumeroChaveCompacta(DWORD palavra1) { return palavra1 >> 8; }
inline DWORD ModuloChaveCompacta(DWORD palavra1) { return palavra1 & 0xFFu; }
inline WORD DataChaveCompacta(DWORD /*palavra1*/, WORD palavra2) { return palavra2; }

// The packed month key: month number in the low 12 bits, number above.
// SeparaChaveMesNumero writes the month as MM/YY into a buffer of at least
// kTamanhoTextoData bytes.
void SeparaChaveMesNumero(DWORD chave, char* szMes, DWORD* pNumero);
void SeparaChaveMesNumeroValores(DWORD chave, WORD* pMesAno, DWORD* pNumero);
// MMYY-NNNNNN: 0310-000123 for number 123 of March 2010.
std::string TextoChaveMesNumero(DWORD chave);
