/*
 * Builds the names of a family of files that differ by period, and finds which of them are on
 * disk. The NomeArquivo methods join directory, prefix, period and extension; the MontaNome
 * methods copy that text to a caller's buffer through Copia, and the ExisteArquivo methods probe
 * it. The listing methods go the other way, from names found by a directory search back to months.
 * Names are built anew on each call from the object's current directory and extension, so those
 * must be set first. An empty name stands for a period that cannot be named.
 */
#include "foundation/recfile/vq_arq_ex_periodo.h"

#include <cstdio>
#include <cstring>

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "platform/file.h"

namespace {

// An empty text passes as well, so callers must check the length first.
bool SoDigitos(std::string_view texto) {
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only the letters a to z are folded; other bytes, accented letters among them, must be equal.
// "cnlc202403.dat" starts with "CNLC".
bool ComecaSemCaixa(std::string_view texto, std::string_view prefixo) {
  if (texto.size() < prefixo.size()) return false;
  for (std::size_t i = 0; i < prefixo.size(); ++i) {
    char a = texto[i], b = prefixo[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

// Calls `cada` with the name of every file that matches the pattern.
template <class Funcao>
HRESULT ParaCadaArquivo(const std::string& padrao, Funcao cada) {
  WIN32_FIND_DATAA dados{};
  HANDLE busca = FindFirstFileA(padrao.c_str(), &dados);
  if (busca == INVALID_HANDLE_VALUE) {
    const DWORD erro = GetLastError();
    // A search that matches nothing is an empty list, not a failure.
    return erro == ERROR_FILE_NOT_FOUND || erro == ERROR_NO_MORE_FILES
               ? S_OK
               : static_cast<HRESULT>(0x80070000u | (erro & 0xFFFFu));
  }
  HRESULT resultado = S_OK;
  do {
    // The view points into dados, which the next FindNextFileA overwrites, so `cada` must copy
    // what it keeps.
    if ((dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) cada(std::string_view(dados.cFileName));
    if (!FindNextFileA(busca, &dados)) {
      const DWORD erro = GetLastError();
      // FindNextFileA also returns false at the normal end; only another error is reported, and
      // the names already passed to `cada` stay in the caller's map.
      if (erro != ERROR_NO_MORE_FILES) resultado = static_cast<HRESULT>(0x80070000u | (erro & 0xFFFFu));
      break;
    }
  } while (true);
  FindClose(busca);
  return resultado;
}

}  // namespace

// Setting "TXT" stores ".TXT" and returns ".DAT" the first time. The returned text has its dot, so
// take it off before passing it back here.
std::string CVQArqEx_::SetExtensao(std::string_view texto) {
  std::string anterior = extensao_;
  extensao_ = "." + std::string(texto);
  return anterior;
}

std::string CVQArqEx_::SetDiretorio(std::string_view texto) {
  std::string anterior = diretorio_;
  diretorio_ = texto;
  return anterior;
}

char* CVQArqEx_::Copia(const std::string& nome, char* buffer, std::size_t tamanho) const {
  // The terminating zero needs room too: a name of 259 characters takes a buffer of 260. The test
  // comes before the copy, so a refused buffer stays untouched.
  if (buffer == nullptr || nome.size() > kCaminhoMaximo || nome.size() + 1 > tamanho) return nullptr;
  std::memcpy(buffer, nome.c_str(), nome.size() + 1);
  return buffer;
}

WORD CVQArqEx_::PrimeiroMesNomeavel() { return MesAnoComoMA(1, 1950); }

WORD CVQArqEx_::UltimoMesNomeavel() { return MesAnoComoMA(12, 2049); }

std::string CVQArqEx_::NomeArquivo() const { return diretorio_ + Prefixo() + extensao_; }

std::string CVQArqEx_::NomeArquivoMes(WORD mesAno) const {
  // The comparison relies on month numbers growing with time.
  if (mesAno < PrimeiroMesNomeavel() || mesAno > UltimoMesNomeavel()) return "";
  char texto[kTamanhoTextoData] = {};
  MAcomoTexto(mesAno, texto, false);  // "MM/YY"
  // The slash at index 2 is skipped: March 2024 is "03/24" and gives "0324".
  return diretorio_ + Prefixo() + std::string(texto, 2) + std::string(texto + 3, 2) + extensao_;
}

std::string CVQArqEx_::NomeArquivoPeriodo(const CVQMesAno& periodo) const {
  if (!periodo.EhValido()) return "";
  char texto[16];
  // The four-digit year needs no limited range of years: March 2024 gives "202403".
  std::snprintf(texto, sizeof texto, "%04d%02d", periodo.GetAno(), periodo.GetMes());
  return diretorio_ + Prefixo() + texto + extensao_;
}

char* CVQArqEx_::MontaNome(char* buffer, std::size_t tamanho) const { return Copia(NomeArquivo(), buffer, tamanho); }

char* CVQArqEx_::MontaNomeMes(char* buffer, std::size_t tamanho, WORD mesAno) const {
  const std::string nome = NomeArquivoMes(mesAno);
  // Without this test an empty name would be copied as an empty text and returned as if it were a
  // path.
  return nome.empty() ? nullptr : Copia(nome, buffer, tamanho);
}

char* CVQArqEx_::MontaNomePeriodo(char* buffer, std::size_t tamanho, const CVQMesAno& periodo) const {
  const std::string nome = NomeArquivoPeriodo(periodo);
  return nome.empty() ? nullptr : Copia(nome, buffer, tamanho);
}

bool CVQArqEx_::Existe(std::string_view caminho) { return ArquivoExiste(caminho); }

bool CVQArqEx_::ExisteArquivo() const { return Existe(NomeArquivo()); }

bool CVQArqEx_::ExisteArquivoMes(WORD mesAno) const {
  const std::string nome = NomeArquivoMes(mesAno);
  // A month that cannot be named has no file, so the disk is not asked.
  return !nome.empty() && Existe(nome);
}

bool CVQArqEx_::ExisteArquivoPeriodo(const CVQMesAno& periodo) const {
  const std::string nome = NomeArquivoPeriodo(periodo);
  return !nome.empty() && Existe(nome);
}

// For prefix "CNLC", "CNLC0324.DAT" has 4 + 4 + 4 characters; "0324" is cut out, turned into
// "03/24" and stored as March 2024.
HRESULT CVQArqEx_::ListaArquivosMes(const CVQArqEx_& arquivo, std::map<WORD, WORD>& meses) {
  meses.clear();
  const std::string prefixo = arquivo.Prefixo();
  const std::string& extensao = arquivo.extensao_;
  return ParaCadaArquivo(arquivo.diretorio_ + prefixo + "????" + extensao, [&](std::string_view nome) {
    // Windows wildcards can match names of other lengths, so the exact length is checked before
    // the period is cut out at a fixed place.
    if (nome.size() != prefixo.size() + 4 + extensao.size()) return;
    const std::string_view mmaa = nome.substr(prefixo.size(), 4);
    if (!SoDigitos(mmaa)) return;
    const std::string texto = std::string(mmaa.substr(0, 2)) + "/" + std::string(mmaa.substr(2, 2));
    const WORD mes = static_cast<WORD>((mmaa[0] - '0') * 10 + (mmaa[1] - '0'));
    // The digits alone would let "1324" through; month 13 is dropped before the conversion.
    if (mes < 1 || mes > 12) return;
    const WORD ma = TextoComoMA(texto.c_str());
    if (ma != 0) meses[ma] = ma;
  });
}

HRESULT CVQArqEx_::ListaArquivosPeriodo(const CVQArqEx_& arquivo, std::map<WORD, CVQMesAno>& periodos) {
  periodos.clear();
  const std::string prefixo = arquivo.Prefixo();
  const std::string& extensao = arquivo.extensao_;
  // The pattern leaves the prefix open, its ten wildcards spanning a four-character prefix and
  // YYYYMM, so the callback has to compare the prefix itself.
  return ParaCadaArquivo(arquivo.diretorio_ + "??????????" + extensao, [&](std::string_view nome) {
    if (nome.size() != prefixo.size() + 6 + extensao.size() || !ComecaSemCaixa(nome, prefixo)) return;
    const std::string_view aaaamm = nome.substr(prefixo.size(), 6);
    const std::string texto = std::string(aaaamm.substr(0, 4)) + "/" + std::string(aaaamm.substr(4, 2));
    CVQMesAno periodo;
    // There is no separate digit test: a name whose six characters do not parse as a valid period
    // is skipped. The map's key is the period's own value, so each period appears once.
    if (periodo.Le(texto.c_str(), 9, '/') && periodo.EhValido()) periodos[periodo.GetValor()] = periodo;
  });
}
