/*
 * Translates the exception in flight by rethrowing it and letting the order of the catch clauses
 * choose the HRESULT. Exceptions caught as pointers are freed once their fields have been read.
 */
#include "foundation/errors/vq_excecao_hresult.h"

#include <exception>
#include <memory>
#include <new>

#include "foundation/containers/vq_array.h"
#include "foundation/errors/com_error.h"
#include "foundation/errors/vq_exception.h"
#include "foundation/recfile/vq_file_exception.h"

namespace {

HRESULT HresultDoErroSO(LONG erro) {
  if (erro <= 0) return erro;
  // The mask keeps the error out of the facility bits: 0x10001 becomes 0x80070001.
  return MakeHresult((static_cast<DWORD>(erro) & 0xFFFFu) | 0x80070000u);
}

// Frees a class-library exception when the translation is done.
struct Libera {
  void operator()(CException* e) const { e->Delete(); }
};
using ExcecaoLiberada = std::unique_ptr<CException, Libera>;

}  // namespace

HRESULT ExcecaoParaHRESULT() {
  // A bare throw with no exception being handled would call std::terminate.
  if (!std::current_exception()) return E_UNEXPECTED;
  try {
    throw;
  } catch (const _com_error& e) {
    return e.Error();
  } catch (const CVQExceptionEx& e) {
    return e.GetCodigo();
  } catch (CVQException* e) {
    // This handler must stand before the CException* one, which would also match and lose the OS
    // error.
    ExcecaoLiberada liberada(e);
    DWORD erro = e->GetErroSO();
    // OS error 5 gives 0x80040005; the value is not masked to 16 bits here.
    return erro != 0 ? MakeHresult(erro | 0x80040000u) : VQ_E_EXCECAO_VQ;
  } catch (const CVQFileException& e) {
    return HresultDoErroSO(e.m_lOsError);
  } catch (CVQFileException* e) {
    std::unique_ptr<CVQFileException> liberada(e);
    return HresultDoErroSO(e->m_lOsError);
  } catch (CMemoryException* e) {
    ExcecaoLiberada liberada(e);
    return VQ_E_EXCECAO_MEMORIA;
  } catch (CException* e) {
    ExcecaoLiberada liberada(e);
    return VQ_E_EXCECAO_BIBLIOTECA;
  } catch (HRESULT hr) {
    return hr;
  } catch (const std::bad_alloc&) {
    return VQ_E_EXCECAO_ALOCACAO;
  } catch (const std::exception&) {
    return VQ_E_EXCECAO_PADRAO;
  } catch (CVQArrayException* e) {
    delete e;
    return VQ_E_EXCECAO_DESCONHECIDA;
  } catch (...) {
    return VQ_E_EXCECAO_DESCONHECIDA;
  }
}
