// The registry client's texts: registration numbers (CPF and CNPJ) with their
// check digits, telephone numbers and postal codes (CEP).
#include <string>

#include "foundation/cfrt/conexao_cfrt.h"
#include "foundation/numbers/digitos.h"

namespace {

std::string Digitos(const std::string& texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

}  // namespace

std::string CConexaoCFRT::FormataDocumento(const std::string& texto, bool bFormata) {
  if (bFormata) {
    if (texto.size() == 11)
      return texto.substr(0, 3) + "." + texto.substr(3, 3) + "." + texto.substr(6, 3) + "-" + texto.substr(9, 2);
    if (texto.size() == 14)
      return texto.substr(0, 2) + "." + texto.substr(2, 3) + "." + texto.substr(5, 3) + "/" + texto.substr(8, 4) + "-" +
             texto.substr(12, 2);
    return texto;
  }
  const std::string d = Digitos(texto);
  if (texto.size() == 14) return d.substr(0, 11);  // a formatted CPF
  if (texto.size() == 18) return d.substr(0, 12);  // a formatted CNPJ, without its check digits
  return d;
}

std::string CConexaoCFRT::CompletaDigitos(const std::string& texto) {
  std::string r = texto;
  const bool cnpj = texto.size() == 12;
  // The digits are computed over the first 9 (CPF) or 12 (CNPJ) characters.
  if (!cnpj && texto.size() < 9) return texto;
  for (int qual = 1; qual <= 2; ++qual) {
    const int digito = cnpj ? DigitoCNPJ(qual, r.c_str()) : DigitoCPF(qual, r.c_str());
    r += static_cast<char>('0' + digito);
  }
  return r;
}

std::string CConexaoCFRT::FormataTelefone(const std::string& texto, char modo) {
  if (modo != 'S') return texto;
  const std::string d = Digitos(texto);
  const std::size_t n = d.size();
  if (n <= 4 || n > 12) return texto;
  if (n <= 8) return d.substr(0, n - 4) + "-" + d.substr(n - 4);
  if (n <= 10) return "(" + d.substr(0, n - 7) + ")" + d.substr(n - 7, 3) + "-" + d.substr(n - 4);
  return "(" + d.substr(0, n - 8) + ")" + d.substr(n - 8, 4) + "-" + d.substr(n - 4);
}

std::string CConexaoCFRT::FormataCEP(const std::string& texto, char modo) {
  std::string d = Digitos(texto);
  if (d.size() < 7) return d;
  if (d.size() == 7) d = "0" + d;
  if (modo == 'S' && d.size() == 8) return d.substr(0, 2) + "." + d.substr(2, 3) + "-" + d.substr(5, 3);
  return d;
}
