// Error codes of the record-file library, shared by the whole foundation.
//
// Every record-file operation returns 0 or one of these codes. As a rule a
// code is a message number followed by its check digit (CodigoErroVQ);
// 16081 and 16230 are the two exceptions. Callers that speak HRESULT pass a
// code on or-ed with 0x80040000 (HresultDeErroVQ).
#pragma once

#include "platform/win_types.h"

// Check digit of a message number: its digits weighted 2, 3, 4, ... from the
// right and summed; the digit is (11 - sum mod 11) mod 10.
// REQUIRES: numero >= 0.
constexpr int DigitoVerificadorErro(int numero) {
  int soma = 0;
  for (int peso = 2; numero > 0; numero /= 10, ++peso) soma += (numero % 10) * peso;
  return (11 - soma % 11) % 10;
}

// The error code of a message number: the number with its check digit.
constexpr int CodigoErroVQ(int numero) { return numero * 10 + DigitoVerificadorErro(numero); }

constexpr int VQ_ERRO_POSICIONA = 16012;            // seek failed
constexpr int VQ_ERRO_FIM_ARQUIVO = 16021;          // at or beyond the end, short raw read
constexpr int VQ_ERRO_HARDWARE = 16039;             // hardware input/output error
constexpr int VQ_ERRO_NAO_ENCONTRADO = 16055;       // not found, or listed as created and missing
constexpr int VQ_ERRO_CAMINHO = 16063;              // bad path
constexpr int VQ_ERRO_MUITOS_ABERTOS = 16071;       // too many open files
constexpr int VQ_ERRO_ACESSO_NEGADO = 16080;        // access denied
constexpr int VQ_ERRO_SOMENTE_LEITURA = 16081;      // access denied to a read-only file
constexpr int VQ_ERRO_ARQUIVO_INVALIDO = 16098;     // invalid file
constexpr int VQ_ERRO_DIRETORIO_CHEIO = 16101;      // directory full
constexpr int VQ_ERRO_COMPARTILHAMENTO = 16110;     // sharing violation
constexpr int VQ_ERRO_BLOQUEIO = 16128;             // lock violation
constexpr int VQ_ERRO_DISCO_CHEIO = 16136;          // disk full
constexpr int VQ_ERRO_GENERICO = 16144;             // any other failure, retries exhausted
constexpr int VQ_ERRO_ARGUMENTO = 16179;            // bad argument
constexpr int VQ_ERRO_REGISTRO_WINDOWS = 16217;     // registry key or value unusable
constexpr int VQ_ERRO_TAMANHO_REGISTROS = 16230;    // length not a whole number of records
constexpr int VQ_ERRO_MARCA_OCUPADA = 17396;        // inter-process mark held or busy

// HRESULT form of a record-file code.
constexpr HRESULT HresultDeErroVQ(int codigo) {
  return static_cast<HRESULT>(static_cast<DWORD>(codigo) | 0x80040000u);
}
