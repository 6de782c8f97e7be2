// ExcecaoParaHRESULT: the HRESULT of the exception being handled, for a COM boundary.
//
//   _com_error                 its HRESULT
//   CVQExceptionEx             its code
//   CVQException*              0x80040000 | the OS error, or 0x8004EA61 without one
//   CVQFileException           the OS error as an HRESULT (0x80070000 | low 16 bits;
//   (by value or by pointer)   0 and below unchanged)
//   CMemoryException*          0x8004EA62
//   other CException*          0x8004EA63
//   a thrown HRESULT           that value
//   std::bad_alloc             0x8004EA64
//   other std::exception       0x8004EA65
//   anything else              0x8004EA66
// Exception objects thrown by pointer are deleted here.
//
// REQUIRES: called inside a handler (catch (...)); outside one it returns E_UNEXPECTED.
#pragma once

#include "platform/win_types.h"

inline constexpr HRESULT VQ_E_EXCECAO_VQ = MakeHresult(0x8004EA61);
inline constexpr HRESULT VQ_E_EXCECAO_MEMORIA = MakeHresult(0x8004EA62);
inline constexpr HRESULT VQ_E_EXCECAO_BIBLIOTECA = MakeHresult(0x8004EA63);
inline constexpr HRESULT VQ_E_EXCECAO_ALOCACAO = MakeHresult(0x8004EA64);
inline constexpr HRESULT VQ_E_EXCECAO_PADRAO = MakeHresult(0x8004EA65);
inline constexpr HRESULT VQ_E_EXCECAO_DESCONHECIDA = MakeHresult(0x8004EA66);

HRESULT ExcecaoParaHRESULT();
