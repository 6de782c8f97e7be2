/*
 * Runs the report automation around one process-wide state: the configuration named by the
 * environment, the paths reported as written and a failure flag. The public functions that touch
 * this state take the lock and go through Carregado, which reads the configuration on the first
 * call; the Registra functions then record the outcome that CodigoSaida judges. CCfgFileGenerator
 * works apart from that state, building a configuration in memory and writing it as JSON that
 * LeConfiguracao can read. Texts are converted between Windows-1252 and UTF-8 at the JSON
 * boundary, except the output path, which passes unchanged.
 */
#include "family/controls/vqae.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "foundation/dates/mes_ano.h"
#include "platform/text_encoding.h"

namespace VQAE {

namespace {

using nlohmann::json;
using vq::platform::Cp1252FromUtf8;
using vq::platform::Utf8FromCp1252;

struct Estado {
  bool bCarregado = false;
  bool bExportando = false;
  Configuracao config;
  std::string strRelatorioGravado;
  std::string strSaidaGravada;
  bool bFalhou = false;
};

// The mutex is not recursive: Carregado and Valor expect it held and must not call the public
// functions that take it.
std::mutex& Trava() {
  static std::mutex m;
  return m;
}

// Allocated once and not deleted, so the state is still usable while static objects are destroyed
// at exit.
Estado& EstadoDoProcesso() {
  static Estado* e = new Estado;
  return *e;
}

void Escreve(const std::string& linha) {
  std::fprintf(stderr, "VEKGUI (exportação): %s\n", linha.c_str());
  std::fflush(stderr);
}

Estado& Carregado() {
  Estado& e = EstadoDoProcesso();
  if (e.bCarregado) return e;
  // Marked before the read, so a configuration that fails is reported once and not tried again.
  e.bCarregado = true;
  const char* caminho = std::getenv(kVariavelExportacao);
  if (!caminho || !*caminho) return e;
  // Set before the file is read: with a bad configuration the program still counts as exporting,
  // and bFalhou makes CodigoSaida give 1.
  e.bExportando = true;
  std::string erro;
  if (!LeConfiguracao(caminho, &e.config, &erro)) {
    e.config = Configuracao();
    e.bFalhou = true;
    Escreve("configuração " + std::string(caminho) + ": " + erro);
  }
  return e;
}

// A missing key gives an empty text and no error; a value of another type sets the error and
// leaves the field empty.
std::string Texto(const json& j, const char* chave, std::string* pErro) {
  auto it = j.find(chave);
  if (it == j.end()) return {};
  if (!it->is_string()) {
    *pErro = std::string("\"") + chave + "\" deve ser um texto";
    return {};
  }
  return Cp1252FromUtf8(it->get<std::string>());
}

// The pointer leads into the shared configuration, so it is used while the caller still holds the
// lock.
const json* Valor(const std::string& chave) {
  const Estado& e = Carregado();
  auto it = e.config.valores.find(Utf8FromCp1252(chave));
  return it == e.config.valores.end() ? nullptr : &*it;
}

}  // namespace

bool LeConfiguracao(const std::string& caminho, Configuracao* pConfig, std::string* pErro) {
  std::ifstream arquivo(caminho, std::ios::binary);
  if (!arquivo) {
    *pErro = "não foi possível abrir o arquivo (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  std::stringstream conteudo;
  conteudo << arquivo.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  json j = json::parse(conteudo.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *pErro = "o arquivo não é um objeto JSON";
    return false;
  }
  Configuracao c;
  // Reading goes on after a wrong type, and a later error replaces an earlier one. The caller's
  // configuration is assigned only when none was found, so a failure leaves it untouched.
  std::string erro;
  if (auto it = j.find("modulo"); it != j.end()) {
    if (!it->is_number_integer()) erro = "\"modulo\" deve ser um número";
    else c.iModulo = it->get<int>();
  }
  c.strEmpresa = Texto(j, "empresa", &erro);
  c.strApelidoUsuario = Texto(j, "apelidoUsuario", &erro);
  c.strModelo = Texto(j, "modelo", &erro);
  c.strRelatorio = Texto(j, "relatorio", &erro);
  if (auto it = j.find("saida"); it != j.end()) {
    if (!it->is_string()) erro = "\"saida\" deve ser um texto";
    else c.strSaida = it->get<std::string>();
  }
  if (auto it = j.find("valores"); it != j.end()) {
    if (!it->is_object()) erro = "\"valores\" deve ser um objeto";
    else c.valores = *it;
  }
  if (!erro.empty()) {
    *pErro = erro;
    return false;
  }
  *pConfig = std::move(c);
  return true;
}

bool IsExporting() {
  std::lock_guard lock(Trava());
  return Carregado().bExportando;
}

std::string GetRelatorio() {
  std::lock_guard lock(Trava());
  return Carregado().config.strRelatorio;
}

const Configuracao& GetConfiguracao() {
  std::lock_guard lock(Trava());
  return Carregado().config;
}

void LogRelatorioSemSuporte(const std::string& nome) {
  Escreve("relatório sem suporte: \"" + Utf8FromCp1252(nome) + "\"");
  // _exit does not flush the stdio buffers, so all open output streams are flushed first.
  std::fflush(nullptr);
  ::_exit(3);
}

bool GetValue_INT(const std::string& chave, int& valor) {
  std::lock_guard lock(Trava());
  const json* v = Valor(chave);
  if (!v || !v->is_number_integer()) return false;
  valor = v->get<int>();
  return true;
}

bool GetValue_UINT(const std::string& chave, unsigned& valor) {
  std::lock_guard lock(Trava());
  const json* v = Valor(chave);
  // The sign is tested on a wide signed value, because -1 converted to unsigned would pass for a
  // large number.
  if (!v || !v->is_number_integer() || v->get<long long>() < 0) return false;
  valor = v->get<unsigned>();
  return true;
}

// Accepts the month number itself, from 0 to 65535, or a text such as "03/2025".
bool GetValue_MA(const std::string& chave, WORD& valor) {
  std::lock_guard lock(Trava());
  const json* v = Valor(chave);
  if (!v) return false;
  if (v->is_number_integer()) {
    long long n = v->get<long long>();
    if (n < 0 || n > 0xFFFF) return false;
    valor = static_cast<WORD>(n);
    return true;
  }
  if (!v->is_string()) return false;
  unsigned mes = 0, ano = 0;
  char resto = 0;
  // The extra %c detects anything after the year: "03/2025" fills two fields and passes,
  // "03/2025x" fills three and is refused.
  if (std::sscanf(v->get<std::string>().c_str(), "%u/%u%c", &mes, &ano, &resto) != 2 || mes < 1 || mes > 12 ||
      ano < 1848 || ano > 4717)
    return false;
  valor = MesAnoComoMA(static_cast<WORD>(mes), static_cast<WORD>(ano));
  return true;
}

bool GetValue_STRING(const std::string& chave, std::string& valor) {
  std::lock_guard lock(Trava());
  const json* v = Valor(chave);
  if (!v || !v->is_string()) return false;
  valor = Cp1252FromUtf8(v->get<std::string>());
  return true;
}

void RegistraFalha(const std::string& mensagem) {
  std::lock_guard lock(Trava());
  Carregado().bFalhou = true;
  Escreve(Utf8FromCp1252(mensagem));
}

void RegistraRelatorio(const std::string& caminho) {
  std::lock_guard lock(Trava());
  Carregado().strRelatorioGravado = caminho;
}

void RegistraSaida(const std::string& caminho) {
  std::lock_guard lock(Trava());
  Carregado().strSaidaGravada = caminho;
}

bool HouveFalha() {
  std::lock_guard lock(Trava());
  return Carregado().bFalhou;
}

// A recorded failure decides first. Otherwise both recorded paths must name regular files at this
// moment, so having called RegistraRelatorio and RegistraSaida is not enough.
int CodigoSaida() {
  std::lock_guard lock(Trava());
  Estado& e = Carregado();
  auto existe = [](const std::string& p) {
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  if (e.bFalhou) return 1;
  if (!existe(e.strRelatorioGravado)) {
    Escreve("o arquivo do relatório não foi gravado");
    return 1;
  }
  if (!existe(e.strSaidaGravada)) {
    Escreve("o arquivo de saída não foi gravado");
    return 1;
  }
  std::printf("Relatório: %s\nSaída: %s\n", e.strRelatorioGravado.c_str(), e.strSaidaGravada.c_str());
  std::fflush(stdout);
  return 0;
}

void ReiniciaParaTeste() {
  std::lock_guard lock(Trava());
  // Also clears bCarregado, which is what makes the next call load again; references from
  // GetConfiguracao then see the new contents.
  EstadoDoProcesso() = Estado();
}

void CCfgFileGenerator::SetEmpresa(const std::string& empresa) { m_config.strEmpresa = empresa; }
void CCfgFileGenerator::SetApelidoUsuario(const std::string& apelido) { m_config.strApelidoUsuario = apelido; }
void CCfgFileGenerator::SetModeloRelatorio(const std::string& modelo) { m_config.strModelo = modelo; }
void CCfgFileGenerator::SetRelatorio(const std::string& relatorio) { m_config.strRelatorio = relatorio; }

void CCfgFileGenerator::SetValue_INT(const std::string& chave, int valor) {
  m_config.valores[Utf8FromCp1252(chave)] = valor;
}

void CCfgFileGenerator::SetValue_UINT(const std::string& chave, unsigned valor) {
  m_config.valores[Utf8FromCp1252(chave)] = valor;
}

void CCfgFileGenerator::SetValue_MA(const std::string& chave, WORD valor) {
  WORD mes = 0, ano = 0;
  MAcomoMesAno(valor, &mes, &ano);
  char texto[32];
  std::snprintf(texto, sizeof texto, "%02u/%04u", static_cast<unsigned>(mes), static_cast<unsigned>(ano));
  // Zero is stored as a number because GetValue_MA refuses a text whose month is 0; other values
  // become texts such as "07/2031".
  m_config.valores[Utf8FromCp1252(chave)] = valor == 0 ? json(0) : json(texto);
}

void CCfgFileGenerator::SetValue_STRING(const std::string& chave, const std::string& valor) {
  m_config.valores[Utf8FromCp1252(chave)] = Utf8FromCp1252(valor);
}

std::string CCfgFileGenerator::Texto() const {
  json j = json::object();
  j["modulo"] = m_config.iModulo;
  j["empresa"] = Utf8FromCp1252(m_config.strEmpresa);
  j["apelidoUsuario"] = Utf8FromCp1252(m_config.strApelidoUsuario);
  j["modelo"] = Utf8FromCp1252(m_config.strModelo);
  j["relatorio"] = Utf8FromCp1252(m_config.strRelatorio);
  // Left out when empty; LeConfiguracao treats the key as optional.
  if (!m_config.strSaida.empty()) j["saida"] = m_config.strSaida;
  j["valores"] = m_config.valores;
  return j.dump(2) + "\n";
}

// Writes a temporary file beside the target and renames it over the target at the end, so a failed
// write leaves an earlier file as it was.
bool CCfgFileGenerator::Grava(const std::string& caminho, std::string* pErro) const {
  const std::string texto = Texto();
  const std::string temporario = caminho + ".tmp" + std::to_string(::getpid());
  // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link.
  int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *pErro = std::strerror(errno);
    return false;
  }
  // The mode given to open applies only to a newly created file, so it is set again for a leftover
  // temporary.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::size_t escrito = 0;
  // write may take only part of the text, so escrito marks where the next call continues; an
  // interrupted call is repeated.
  while (ok && escrito < texto.size()) {
    ssize_t n = ::write(fd, texto.data() + escrito, texto.size() - escrito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else escrito += static_cast<std::size_t>(n);
  }
  // The data is flushed to storage before the rename gives it the final name.
  if (ok) ok = ::fsync(fd) == 0;
  // Saved now because close and unlink may change errno before the reason is turned into text.
  int erro = errno;
  ::close(fd);
  if (ok && ::rename(temporario.c_str(), caminho.c_str()) != 0) {
    ok = false;
    erro = errno;
  }
  if (!ok) {
    ::unlink(temporario.c_str());
    *pErro = std::strerror(erro);
  }
  return ok;
}

}  // namespace VQAE
