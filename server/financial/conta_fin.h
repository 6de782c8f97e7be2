// CContaFin: the account splits of one financial document (a title, a
// settlement of a title or a treasury entry) and their text form, the one the
// receivables/payables server exchanges: accounting splits, each optionally
// followed by a free text section ("C") and by the managerial splits ("G")
// that apportion it.
//
// Text form: nine lines per accounting split (kind, amount, second amount,
// packed code, account, code, branch, two flags); then optionally a line
// beginning with "C" and free text up to and including the next carriage
// return; then zero or more blocks of a "G" line and seven lines (three
// amounts, managerial account, accounting account, flag, parent). A line ends
// at a line feed or, when no line feed is left, at a carriage return; the last
// line of a generated text ends with a carriage return. A last line without a
// terminator is not read, and an empty line between blocks ends the parse.
// Malformed numbers read as 0; a field line is read up to its 99th character.
//
// REQUIRES: one thread at a time. Pointers from the readers stay valid until
// the next LeTexto, Reinicia or the destructor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/currency.h"
#include "platform/win_types.h"

class CContaFin {
 public:
#pragma pack(push, 1)
  // One accounting split. Copy fields out by value (the record is packed).
  struct RATEIO_CONTABIL {
    CY vValor;
    CY vValorSecundario;
    DWORD iChaveAlta;   // upper 20 bits of the packed code
    WORD iChaveBaixa;   // lower 12 bits of the packed code
    LONG iContaContabil;
    WORD iCodigo;
    WORD iFilial;       // 0: not given
    signed char cTipo;
    signed char cMarca1;
    signed char cMarca2;
  };

  // One managerial split of an accounting split.
  struct RATEIO_GERENCIAL {
    CY vValor;
    CY vValorSecundario;
    CY vValorTerciario;
    LONG iContaGerencial;
    LONG iContaContabil;  // the account of the accounting split it apportions
    signed char cMarca;   // written as 1 when 0
    LONG iRateioPai;      // 1-based number of that accounting split, 0 = not given
  };
#pragma pack(pop)

  CContaFin() = default;
  CContaFin(const CContaFin&) = delete;
  CContaFin& operator=(const CContaFin&) = delete;
  virtual ~CContaFin() = default;

  // Parses the text. Without `acrescenta` the set is replaced (an empty text
  // leaves no splits and no arrays); with it the splits are added after those
  // already held, and a managerial split's parent is the accounting split it
  // follows.
  void LeTexto(BSTR texto, bool acrescenta);
  void LeTexto(BSTR texto) { LeTexto(texto, false); }

  // The text form of the set in a new BSTR owned by the caller (empty when
  // there are no accounting splits). Turns managerial flags of 0 into 1.
  void GeraTexto(BSTR* texto);

  // Gives `filial` to every accounting split that has none; returns the
  // number of accounting splits.
  WORD SetFilialPadrao(WORD filial);

  // The text section of accounting split n (0-based) with its final carriage
  // return, or an empty text.
  std::string GetTextoConta(int n) const;

  // Frees both arrays, allocates zeroed ones of the given capacities (none for
  // 0), sets both counts to 0 and drops the text sections.
  void Reinicia(WORD capacidadeContabil, WORD capacidadeGerencial);

  WORD GetQuantidadeContabeis() const { return m_qtdContabeis; }
  WORD GetQuantidadeGerenciais() const { return m_qtdGerenciais; }
  WORD GetCapacidadeContabeis() const { return static_cast<WORD>(m_contabeis.size()); }
  WORD GetCapacidadeGerenciais() const { return static_cast<WORD>(m_gerenciais.size()); }
  // The first split of each array; null while the array is absent.
  const RATEIO_CONTABIL* GetContabeis() const { return m_contabeis.empty() ? nullptr : m_contabeis.data(); }
  const RATEIO_GERENCIAL* GetGerenciais() const {
    return m_gerenciais.empty() ? nullptr : m_gerenciais.data();
  }

 private:
  void LeTextoAnsi(std::string_view texto, bool acrescenta);
  // Makes room for entry `indice`; false when a 16-bit count cannot hold it.
  template <class T>
  static bool GarantePosicao(std::vector<T>& rateios, WORD indice, WORD passo);

  std::vector<RATEIO_CONTABIL> m_contabeis;   // size = capacity
  std::vector<RATEIO_GERENCIAL> m_gerenciais;  // size = capacity
  WORD m_qtdContabeis = 0;
  WORD m_qtdGerenciais = 0;
  // Per section: the split's 0-based index in decimal, a line feed, then the
  // section text up to and including its carriage return.
  std::string m_textos;
};

static_assert(sizeof(CContaFin::RATEIO_CONTABIL) == 33);
static_assert(sizeof(CContaFin::RATEIO_GERENCIAL) == 37);
