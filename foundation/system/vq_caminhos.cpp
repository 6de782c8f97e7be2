/*
 * Works on path texts alone and touches no file system. The pointer versions hold the logic and
 * the std::string overloads forward to them through c_str(), so a text with an embedded zero byte
 * is cut there. CaminhoUNC is built from the same joining function. Separators are found by
 * searching for backslashes, so a forward slash counts as an ordinary character.
 */
#include "foundation/system/vq_caminhos.h"

namespace {

// Building a std::string from a null pointer is undefined, so null becomes an empty text first.
std::string Texto(const char* s) { return s ? std::string(s) : std::string(); }

bool TerminaEmBarra(const std::string& s) { return !s.empty() && s.back() == '\\'; }

}  // namespace

std::string JuntaCaminho(const char* pasta, const char* nome) {
  // Null and empty names differ: "C:\a" with null stays "C:\a", but with "" it becomes "C:\a\".
  if (nome == nullptr) return Texto(pasta);
  if (pasta == nullptr || *pasta == '\0') return nome;
  std::string resultado = pasta;
  bool barra_na_pasta = TerminaEmBarra(resultado);
  bool barra_no_nome = nome[0] == '\\';
  // One of the two backslashes is dropped: "C:\a\" and "\b" give "C:\a\b".
  if (barra_na_pasta && barra_no_nome)
    resultado += nome + 1;
  else if (!barra_na_pasta && !barra_no_nome)
    resultado.append("\\").append(nome);
  else
    resultado += nome;
  return resultado;
}

std::string JuntaCaminho(const std::string& pasta, const std::string& nome) {
  return JuntaCaminho(pasta.c_str(), nome.c_str());
}

std::string PastaDoCaminho(const char* caminho) {
  std::string s = Texto(caminho);
  std::size_t barra = s.rfind('\\');
  return barra == std::string::npos ? std::string() : s.substr(0, barra + 1);
}

std::string PastaDoCaminho(const std::string& caminho) { return PastaDoCaminho(caminho.c_str()); }

std::string NomeArquivo(const char* caminho) {
  std::string s = Texto(caminho);
  std::size_t barra = s.rfind('\\');
  return barra == std::string::npos ? s : s.substr(barra + 1);
}

std::string NomeArquivo(const std::string& caminho) { return NomeArquivo(caminho.c_str()); }

std::string NomeSemExtensao(const char* caminho) {
  std::string nome = NomeArquivo(caminho);
  std::size_t ponto = nome.rfind('.');
  // Just the last dot counts: "a.b.c" gives "a.b".
  return ponto == std::string::npos ? nome : nome.substr(0, ponto);
}

std::string NomeSemExtensao(const std::string& caminho) { return NomeSemExtensao(caminho.c_str()); }

namespace {

// Position of the last dot when no backslash follows it, else npos.
std::size_t PontoDaExtensao(const std::string& s) {
  std::size_t ponto = s.rfind('.');
  if (ponto == std::string::npos) return ponto;
  // In "C:\v1.2\dados" a backslash follows the last dot, which therefore belongs to a folder name.
  return s.find('\\', ponto) == std::string::npos ? ponto : std::string::npos;
}

}  // namespace

std::string ExtensaoDoCaminho(const char* caminho) {
  std::string s = Texto(caminho);
  std::size_t ponto = PontoDaExtensao(s);
  return ponto == std::string::npos ? std::string() : s.substr(ponto + 1);
}

std::string ExtensaoDoCaminho(const std::string& caminho) { return ExtensaoDoCaminho(caminho.c_str()); }

// A trailing dot counts as an extension: "a." gives true here although ExtensaoDoCaminho returns
// "".
bool TemExtensao(const char* caminho) { return PontoDaExtensao(Texto(caminho)) != std::string::npos; }

bool TemExtensao(const std::string& caminho) { return TemExtensao(caminho.c_str()); }

std::string RaizDoCaminho(const char* caminho) {
  std::string s = Texto(caminho);
  // Taking the last colon keeps a prefix in the root: "\\?\C:\a" gives "\\?\C:\".
  std::size_t dois_pontos = s.rfind(':');
  if (dois_pontos != std::string::npos) {
    std::size_t fim = dois_pontos + 1;
    // "C:a" has no backslash after the colon, so its root is "C:".
    if (fim < s.size() && s[fim] == '\\') ++fim;
    return s.substr(0, fim);
  }
  // compare copes with texts shorter than two characters. A server name with nothing after it
  // comes back whole.
  if (s.compare(0, 2, "\\\\") == 0) {
    std::size_t barra = s.find('\\', 2);
    return barra == std::string::npos ? s : s.substr(0, barra + 1);
  }
  return std::string();
}

std::string RaizDoCaminho(const std::string& caminho) { return RaizDoCaminho(caminho.c_str()); }

std::string TrocaExtensao(const char* caminho, const char* extensao) {
  if (caminho == nullptr || extensao == nullptr || *caminho == '\0') return std::string();
  std::string s = caminho;
  std::size_t ponto = s.rfind('.');
  if (ponto != std::string::npos) {
    std::size_t barra = s.rfind('\\');
    // With "bak", "C:\v1.2\dados" becomes "C:\v1.2\dados.bak" instead of being cut at "C:\v1".
    if (barra != std::string::npos && barra > ponto) {
      if (barra == s.size() - 1) return s;  // a folder
      ponto = std::string::npos;            // the dot belongs to a folder name
    }
  }
  if (ponto != std::string::npos) s.erase(ponto);
  // The extension may come with or without its dot; an empty one leaves a dot at the end.
  if (extensao[0] != '.') s += '.';
  return s + extensao;
}

std::string TrocaExtensao(const std::string& caminho, const std::string& extensao) {
  return TrocaExtensao(caminho.c_str(), extensao.c_str());
}

std::string CaminhoUNC(const std::string& maquina, const std::string& caminho) {
  if (maquina.empty()) return caminho;
  std::string nome;
  for (std::size_t i = 0; i < maquina.size(); ++i) {
    // Backslash pairs are dropped, so "\\SRV" and "SRV" name the same machine; the two increments
    // step over both characters.
    if (maquina[i] == '\\' && i + 1 < maquina.size() && maquina[i + 1] == '\\') {
      ++i;
      continue;
    }
    nome += maquina[i];
  }
  std::string resto = caminho;
  // A drive is reached through its administrative share, so "C:\Dados" becomes "C$\Dados".
  for (char& c : resto)
    if (c == ':') c = '$';
  if (resto.compare(0, 2, "\\\\") == 0) {
    // A network path loses its own server: "\\OLD\x\y" leaves "\x\y", to be placed under the new
    // machine.
    std::size_t barra = resto.find('\\', 2);
    if (barra != std::string::npos) resto.erase(0, barra);
  }
  // The inner join gives "SRV\C$\Dados"; the outer one adds no separator because its folder part
  // already ends in a backslash.
  return JuntaCaminho("\\\\", JuntaCaminho(nome, resto));
}
