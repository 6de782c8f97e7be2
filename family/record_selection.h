// The records a count call of the financial servers selected, handed out as
// 6-byte positions (record number from 1 and the file they belong to) and read
// back by those positions.
#pragma once

#include <cstddef>
#include <vector>

#include "family/family_records.h"
#include "family/family_results.h"

namespace vq::family {

class RecordSelection {
 public:
  explicit RecordSelection(USHORT file) : file_(file) {}

  void Clear() { selected_.clear(); }
  void Add(std::size_t index) { selected_.push_back(index); }
  LONG Count() const { return static_cast<LONG>(selected_.size()); }

  // The first `count` positions; E_INVALIDARG beyond the selection.
  HRESULT Positions(LONG count, _POSICAO_REGISTROPS* out) const {
    if (count < 0 || static_cast<std::size_t>(count) > selected_.size()) return E_INVALIDARG;
    for (LONG i = 0; i < count; ++i) out[i] = {static_cast<ULONG>(selected_[static_cast<std::size_t>(i)] + 1), file_};
    return S_OK;
  }

  // fill(item, record) for the item at each position; kRegistroInexistente for
  // a position this server did not hand out.
  template <class Item, class Record, class Fill>
  HRESULT Records(LONG count, const _POSICAO_REGISTROPS* positions, const std::vector<Item>& items, Record* out,
                  Fill fill) const {
    if (count < 0) return E_INVALIDARG;
    for (LONG i = 0; i < count; ++i) {
      const _POSICAO_REGISTROPS& p = positions[i];
      if (p.iArquivo != file_ || p.iRegistro < 1 || p.iRegistro > items.size()) return kRegistroInexistente;
      fill(items[p.iRegistro - 1], &out[i]);
    }
    return S_OK;
  }

 private:
  USHORT file_;
  std::vector<std::size_t> selected_;
};

// The second word of the positions: titles (1) and treasury entries (2).
inline constexpr USHORT kArquivoTitulos = 1;
inline constexpr USHORT kArquivoTesouraria = 2;

}  // namespace vq::family
