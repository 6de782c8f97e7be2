// CVQArray: the family's growable array, the class library's typed array with an
// index check that can be switched on when the array is built.
//
// VerificaIndice refuses an index outside 0..size-1 by throwing a new
// CVQArrayException (by pointer; the handler deletes it), but only when the array was
// built with the check on; with it off the call does nothing. The array operations
// themselves behave as the class library's: an element access or removal outside the
// array throws a new CInvalidArgException, whatever the flag.
//
// REQUIRES: TYPE is default-constructible and copyable; one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/errors/cexception.h"
#include "platform/win_types.h"

// An index that was refused, with the array's size at that moment.
struct ARRAY_INDICE {
  LONG iIndice;
  LONG iTamanho;
};

// Thrown by pointer by CVQArray::VerificaIndice; not a CException.
class CVQArrayException {
 public:
  CVQArrayException(const ARRAY_INDICE& indice, LONG codigo)
      : m_iCodigo(codigo), m_iIndice(indice.iIndice), m_iTamanho(indice.iTamanho) {}

  LONG GetCodigo() const { return m_iCodigo; }
  LONG GetIndice() const { return m_iIndice; }
  LONG GetTamanho() const { return m_iTamanho; }

 private:
  LONG m_iCodigo;
  LONG m_iIndice;
  LONG m_iTamanho;
};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CVQArray {
 public:
  explicit CVQArray(bool bVerificaIndice = false) : m_bVerificaIndice(bVerificaIndice) {}
  virtual ~CVQArray() = default;

  virtual void VerificaIndice(LONG iIndice) {
    if (m_bVerificaIndice && (iIndice < 0 || iIndice > GetSize() - 1))
      throw new CVQArrayException(ARRAY_INDICE{iIndice, GetSize()}, 0);
  }
  bool GetVerificaIndice() const { return m_bVerificaIndice; }

  LONG GetSize() const { return static_cast<LONG>(m_itens.size()); }
  LONG GetCount() const { return GetSize(); }
  LONG GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_itens.empty(); }

  void SetSize(LONG iNovoTamanho) {
    if (iNovoTamanho < 0) throw new CInvalidArgException;
    m_itens.resize(static_cast<std::size_t>(iNovoTamanho));
  }
  void RemoveAll() { m_itens.clear(); }

  const TYPE& GetAt(LONG i) const { return m_itens[Posicao(i)]; }
  TYPE& GetAt(LONG i) { return m_itens[Posicao(i)]; }
  TYPE& ElementAt(LONG i) { return m_itens[Posicao(i)]; }
  const TYPE& ElementAt(LONG i) const { return m_itens[Posicao(i)]; }
  TYPE& operator[](LONG i) { return ElementAt(i); }
  const TYPE& operator[](LONG i) const { return GetAt(i); }
  void SetAt(LONG i, ARG_TYPE elemento) { m_itens[Posicao(i)] = elemento; }

  TYPE* GetData() { return m_itens.empty() ? nullptr : m_itens.data(); }
  const TYPE* GetData() const { return m_itens.empty() ? nullptr : m_itens.data(); }

  // Appends and returns the new element's index.
  LONG Add(ARG_TYPE elemento) {
    m_itens.push_back(elemento);
    return GetSize() - 1;
  }
  // Sets element i, growing the array when i is past its end.
  void SetAtGrow(LONG i, ARG_TYPE elemento) {
    if (i < 0) throw new CInvalidArgException;
    if (i >= GetSize()) SetSize(i + 1);
    m_itens[static_cast<std::size_t>(i)] = elemento;
  }
  // Inserts count copies before i; an i past the end grows the array first.
  void InsertAt(LONG i, ARG_TYPE elemento, LONG iQuantidade = 1) {
    if (i < 0 || iQuantidade < 0) throw new CInvalidArgException;
    if (i > GetSize()) SetSize(i);
    m_itens.insert(m_itens.begin() + i, static_cast<std::size_t>(iQuantidade), elemento);
  }
  void RemoveAt(LONG i, LONG iQuantidade = 1) {
    if (i < 0 || iQuantidade < 0 || i > GetSize() - iQuantidade) throw new CInvalidArgException;
    m_itens.erase(m_itens.begin() + i, m_itens.begin() + i + iQuantidade);
  }

 private:
  std::size_t Posicao(LONG i) const {
    if (i < 0 || i >= GetSize()) throw new CInvalidArgException;
    return static_cast<std::size_t>(i);
  }

  std::vector<TYPE> m_itens;
  bool m_bVerificaIndice;
};
