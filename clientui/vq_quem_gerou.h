// CVQQuemGerou: the document-origin key, which tells which document of which
// module of the family generated a record: a module number, a document number
// and a date that is a year, a month or a day, packed into eight bytes
// (CHAVE_QUEMGEROU, one little-endian 64-bit value):
//
//   bits  0-1   type: 0 none ("Nenhum"), 1 year ("Ano"), 2 month ("MA"), 3 day ("DMA")
//   bits  2-13  module number (NomeModuloQuemGerou)
//   bits 14-45  document number, unsigned
//   bits 46-63  date: a year (type 1), a month number (type 2: CVQMesAno, read
//               from the field's low 16 bits) or a day number (type 3: CVQData,
//               all 18 bits, so up to 262143, in the year 2565)
//
// All 64 bits zero is the empty key. Besides the key: its validity, its short
// text (month keys: MMYY-NNNNNN), its long text and their readers, its
// description, and the table of module names. Texts are Windows-1252; in them
// the document number is written as a signed 32-bit number.
// REQUIRES: a value is used by one thread at a time.
#pragma once

#include <cstdint>
#include <string>

#include "clientui/vq_utilitarios.h"
#include "foundation/dates/vq_data.h"
#include "foundation/dates/vq_mes_ano.h"
#include "platform/win_types.h"

#pragma pack(push, 1)
struct CHAVE_QUEMGEROU {
  DWORD dwPalavra1;  // bits 0-31
  DWORD dwPalavra2;  // bits 32-63
};
#pragma pack(pop)
static_assert(sizeof(CHAVE_QUEMGEROU) == 8);
static_assert(offsetof(CHAVE_QUEMGEROU, dwPalavra2) == 4);

// Zero-fills the buffer and copies at most size - 1 characters of the module's
// name (empty for a number without one). Returns the buffer.
char* NomeModuloQuemGerou(int iModulo, char* buffer, int tamanho);

class CVQQuemGerou {
 public:
  static constexpr int kNenhum = 0, kAno = 1, kMesAno = 2, kDia = 3;
  static constexpr int kMaiorModulo = 66;
  static constexpr DWORD kMaiorDataDia = (1u << 18) - 1;

  CVQQuemGerou() = default;
  CVQQuemGerou(const CVQQuemGerou&) = default;
  CVQQuemGerou& operator=(const CVQQuemGerou&) = default;
  virtual ~CVQQuemGerou() = default;

  CVQQuemGerou(DWORD iNumero, DWORD iModulo, DWORD iValorData, int iTipo) { Define(iNumero, iModulo, iValorData, iTipo); }
  // From a packed month key (number above bit 12, month number below); 0 gives the empty key.
  CVQQuemGerou(DWORD chaveMesNumero, DWORD iModulo);
  // From a compact key: always a month key.
  explicit CVQQuemGerou(const CHAVE_QUEMGEROU_COMPACTA& compacta) { SetCompacta(compacta); }
  explicit CVQQuemGerou(const CHAVE_QUEMGEROU& chave) : m_chave(chave) {}
  CVQQuemGerou(DWORD iNumero, const CVQData& dia) { DefineDia(iNumero, dia); }
  CVQQuemGerou(DWORD iNumero, const CVQMesAno& mes) { DefineMesAno(iNumero, mes); }
  // From a short text (LeTextoCurto).
  explicit CVQQuemGerou(const char* textoCurto) { LeTextoCurto(textoCurto); }

  int GetTipo() const { return static_cast<int>(Valor() & 0x3); }
  DWORD GetModulo() const { return static_cast<DWORD>((Valor() >> 2) & 0xFFF); }
  DWORD GetNumero() const { return static_cast<DWORD>((Valor() >> 14) & 0xFFFFFFFFull); }
  DWORD GetValorData() const { return static_cast<DWORD>(Valor() >> 46); }
  // Each cut to its width; the other fields stay.
  void SetTipo(int iTipo) { Campo(0, 2, static_cast<std::uint64_t>(iTipo)); }
  void SetModulo(DWORD iModulo) { Campo(2, 12, iModulo); }
  void SetNumero(DWORD iNumero) { Campo(14, 32, iNumero); }
  void SetValorData(DWORD iValorData) { Campo(46, 18, iValorData); }

  void Define(DWORD iNumero, DWORD iModulo, DWORD iValorData, int iTipo);
  void DefineDia(DWORD iNumero, const CVQData& dia) { DefineDia(iNumero, 0, dia); }
  void DefineDia(DWORD iNumero, DWORD iModulo, const CVQData& dia);
  void DefineMesAno(DWORD iNumero, const CVQMesAno& mes) { DefineMesAno(iNumero, 0, mes); }
  void DefineMesAno(DWORD iNumero, DWORD iModulo, const CVQMesAno& mes);
  // Type 3 with the day number; type 0 with the empty date, and with a day
  // after the field's last (262143, in 2565), which it cannot hold.
  void SetDia(const CVQData& dia);
  void SetDiaMesAno(WORD iDia, WORD iMes, WORD iAno);
  // Type 2 with the month number, type 0 when it is 0.
  void SetMesAno(const CVQMesAno& mes);
  void SetMesAno(WORD iMes, WORD iAno);
  // Type 1 with the year, type 0 when it is 0.
  void SetAno(WORD iAno);
  // The date field as a day (a value of 1, or one not valid, reads as empty).
  CVQData GetDia() const;
  // The field's low 16 bits as a month (above 34440 reads as empty).
  CVQMesAno GetMesAno() const;

  void SetCompacta(const CHAVE_QUEMGEROU_COMPACTA& compacta, int iTipo = kMesAno);
  CHAVE_QUEMGEROU_COMPACTA GetCompacta() const;
  // Number above bit 12, the date's low 16 bits below (CompoeChave).
  DWORD ChaveMesNumero() const;

  void Limpa() { m_chave = {}; }
  // Number, date and module all 0 (the type is not looked at).
  bool EhVazia() const { return GetNumero() == 0 && GetValorData() == 0 && GetModulo() == 0; }
  bool NaoVazia() const { return !EhVazia(); }
  // Not empty, a date valid for its type, a module of the table's range and a number.
  bool EhValida() const;
  // 2 empty, 0 valid, 1 invalid.
  int Situacao() const;

  std::uint64_t GetValor() const { return Valor(); }
  // Stored when valid; otherwise the key is emptied and false returned.
  bool SetValor(std::uint64_t valor);
  CHAVE_QUEMGEROU GetBytes() const { return m_chave; }

  // MMYY-NNNNNN: the date field read as a month, whatever the type.
  std::string TextoCurto() const;
  // Reads a short text: the empty text and "0000-000000" give the empty key;
  // otherwise eleven characters, a month 1..34440 and a number 1..999999 give a
  // month key of module 0. False (and the empty key) otherwise.
  bool LeTextoCurto(const char* texto);
  // "Módulo <name> - Mês/Ano: MM/YY - Chave: N" and its variants, at most 127 characters.
  std::string Descricao() const;
  // The 64-bit value in unsigned decimal.
  std::string TextoValor() const;

  static std::string NomeModulo(int iModulo);
  // "<type> - <date> - <number> - <module>[ (<module name>)]".
  static std::string Texto(const CHAVE_QUEMGEROU& chave);
  static CHAVE_QUEMGEROU LeTexto(const char* texto);

 private:
  std::uint64_t Valor() const {
    return static_cast<std::uint64_t>(m_chave.dwPalavra1) | (static_cast<std::uint64_t>(m_chave.dwPalavra2) << 32);
  }
  void DefineValorBruto(std::uint64_t v) {
    m_chave.dwPalavra1 = static_cast<DWORD>(v);
    m_chave.dwPalavra2 = static_cast<DWORD>(v >> 32);
  }
  void Campo(int inicio, int largura, std::uint64_t valor);

  CHAVE_QUEMGEROU m_chave{};
};
