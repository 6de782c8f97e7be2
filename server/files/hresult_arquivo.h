// The HRESULT form in which the budget core returns a record-file code:
// 0 stays 0, a code n becomes n | 0x80040000.
#pragma once

#include "foundation/recfile/vq_erro.h"

inline HRESULT HresultDeArquivo(int codigo) { return codigo == 0 ? S_OK : HresultDeErroVQ(codigo); }
