// CVQCFRTDados: one registration of the family's registry of customers,
// suppliers, representatives and carriers (CFRT) as its client hands it out: a
// flat block of 3578 bytes, zero when constructed, and the registration's two
// free texts. The registry client (CConexaoCFRT) fills it from the registry's
// records and writes it back; the block's fields sit at fixed offsets (below),
// texts zero-terminated within their widths, Windows-1252.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/currency.h"
#include "platform/win_types.h"

namespace cfrt {

// Offsets of the block's fields (width in bytes where it is a text).
enum : int {
  kCodigoCadastro = 92,    // u32, the registry code
  kCodigoConta = 96,       // u32, the account code; 0 unknown
  kNomeCompleto = 984,     // 52
  kNome = 1036,            // 32
  kDocumento = 1184,       // 20, the registration number (CPF or CNPJ), formatted
  kNomeReduzido = 1300,    // 12, the search key
  kTipo = 1320,            // 'C', 'F', 'R', 'T' or 'D'
  kAtivo = 1321,           // 'A' active, 'I' inactive
  kPessoa = 1322,          // 'F' natural person, 'J' legal entity
  kMarca1 = 1323,          // 'S'/'N' flags: bits 1, 2, 4 and 8 of the kind flags
  kMarca2 = 1325,
  kMarca4 = 1326,
  kMarca8 = 1327,
  kSituacaoA = 1330,       // 'A' or 'P' (bit 1 of the status flags)
  kSituacaoS = 1331,       // 'S'/'N' (bit 2)
  kSituacao4 = 1332,       // 1/0: bits 4, 8, 16, 32, 64 and 128
  kSituacao8 = 1333,
  kSituacao16 = 1334,
  kSituacao32 = 1347,
  kSituacao64 = 1349,
  kSituacao128 = 1351,
  kTexto1 = 1374,          // 20
  kTexto2 = 1396,          // 20
  kMarcaA = 1583,          // a flag character
  kNascimento = 1600,      // u16 day number (personal section)
  kRG = 1602,              // 20
  kDocumento2 = 1622,      // 20 (second personal section)
  kEmissao = 1642,         // u16
  kValidade = 1644,        // u16
  kInscricao = 1646,       // 20 (legal-entity section)
  kFundacao = 1666,        // u16
  kEstadoCivil = 2022,     // 16
  kNumeroEndereco = 2584,  // u32
  kComplemento = 2608,     // u16
  kEndereco = 2610,        // 42, required for writing
  kBairro = 2938,          // 20
  kCEP = 2960,             // 10, 99.999-999 in mode 'S'
  kCidade = 2978,          // 10
  kPais = 3034,            // 6
  kUF = 3058,              // 2
  kInfoExtras = 3072,      // 252, as _Reg_InfoExtras_PS
  kFinanceiro = 3324,      // 40, the financial section (its percentage at 3332)
  kBanco = 3364,           // 42, the bank section
  kPercentuais = 3408,     // five money values, 8 bytes each
  kMarcaB = 3524,          // flag characters
  kMarcaC = 3525,
  kLerDeNovo = 3533,       // set: a cached copy is dropped before reading
  kSecoes = 3534,          // u32, the sections held
};

// Sections of a registration (the `secoes` of a read and the sections held).
enum : DWORD {
  kSecaoPessoal = 1,
  kSecaoPessoal2 = 2,
  kSecaoJuridica = 4,
  kSecaoEndereco = 8,
  kSecaoFinanceiro = 16,
  kSecaoBanco = 32,
  kSecaoInfoExtras = 64,
};

inline constexpr int kTamanhoBloco = 3578;

}  // namespace cfrt

class CVQCFRTDados {
 public:
  CVQCFRTDados() { std::memset(m_bloco, 0, sizeof m_bloco); }
  explicit CVQCFRTDados(const BYTE (&bloco)[cfrt::kTamanhoBloco]) { std::memcpy(m_bloco, bloco, sizeof m_bloco); }
  CVQCFRTDados(const CVQCFRTDados&) = default;
  CVQCFRTDados& operator=(const CVQCFRTDados&) = default;
  virtual ~CVQCFRTDados() = default;

  BYTE* Bloco() { return m_bloco; }
  const BYTE* Bloco() const { return m_bloco; }
  void Limpa();

  // A text field: read up to its zero within the width; written cut to the
  // width with the rest of the field cleared.
  std::string Texto(int deslocamento, int largura) const;
  void SetTexto(int deslocamento, int largura, const std::string& texto);
  char Caractere(int deslocamento) const { return static_cast<char>(m_bloco[deslocamento]); }
  void SetCaractere(int deslocamento, char c) { m_bloco[deslocamento] = static_cast<BYTE>(c); }
  DWORD Dword(int deslocamento) const;
  void SetDword(int deslocamento, DWORD valor);
  WORD Word(int deslocamento) const;
  void SetWord(int deslocamento, WORD valor);
  CY Dinheiro(int deslocamento) const;
  void SetDinheiro(int deslocamento, CY valor);
  // Copies raw bytes in and out.
  void Copia(int deslocamento, const void* origem, int tamanho) { std::memcpy(m_bloco + deslocamento, origem, tamanho); }
  void CopiaPara(int deslocamento, void* destino, int tamanho) const {
    std::memcpy(destino, m_bloco + deslocamento, tamanho);
  }

  DWORD CodigoConta() const { return Dword(cfrt::kCodigoConta); }
  DWORD CodigoCadastro() const { return Dword(cfrt::kCodigoCadastro); }
  DWORD Secoes() const { return Dword(cfrt::kSecoes); }

  std::string m_strTexto1;
  std::string m_strTexto2;

 private:
  BYTE m_bloco[cfrt::kTamanhoBloco];
};
