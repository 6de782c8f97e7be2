/*
 * Builds a list of running processes from a folder laid out like /proc and activates a window of a
 * chosen one. LeProcessos fills m_processos, taking each name from ArquivoDoProcesso and
 * normalising it. Activation by name finds an index, activation by index finds a process id, and
 * AtivaJanelaProcesso then looks for a window through the provider held in g_janelas. That
 * provider must be installed beforehand, or activation returns false.
 */
#include "clientui/process_manager.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>

#include "platform/text_encoding.h"

namespace {

std::mutex g_mutexJanelas;
std::shared_ptr<CVQJanelasSistema> g_janelas;

// One less than the size of PROCESS::szNome, which leaves room for the terminating zero.
constexpr std::size_t kMaiorNome = 99;

char Minuscula(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would miss the range tests below, so
  // the comparison is made unsigned.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // Windows-1252 capitals with accents (not the multiplication sign).
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

std::string Minusculas(std::string texto) {
  for (char& c : texto) c = Minuscula(c);
  return texto;
}

bool SoDigitos(const char* texto) {
  if (*texto == 0) return false;
  for (; *texto; ++texto)
    if (*texto < '0' || *texto > '9') return false;
  return true;
}

// The program file of a process: its executable, or else the kernel's name of
// it (which is not a path; `ehCaminho` is cleared).
std::string ArquivoDoProcesso(const std::string& pasta, bool& ehCaminho) {
  ehCaminho = true;
  char destino[4096];
  const ssize_t n = ::readlink((pasta + "/exe").c_str(), destino, sizeof destino - 1);
  if (n > 0) {
    // readlink writes no terminating zero, so the length comes from n. A result of -1, as for a
    // kernel thread, falls through to the comm file.
    std::string caminho(destino, static_cast<std::size_t>(n));
    // Linux appends this to the link target once the executable has been removed; left in place,
    // it would become part of the name.
    const std::string apagado = " (deleted)";
    if (caminho.size() > apagado.size() && caminho.compare(caminho.size() - apagado.size(), apagado.size(), apagado) == 0)
      caminho.resize(caminho.size() - apagado.size());
    return caminho;
  }
  ehCaminho = false;
  std::ifstream comm(pasta + "/comm");
  std::string nome;
  std::getline(comm, nome);
  return nome;
}

}  // namespace

void DefineJanelasSistema(std::shared_ptr<CVQJanelasSistema> janelas) {
  std::lock_guard<std::mutex> trava(g_mutexJanelas);
  g_janelas = std::move(janelas);
}

// Returns a shared copy, so the provider stays alive for the caller even if DefineJanelasSistema
// replaces it meanwhile.
std::shared_ptr<CVQJanelasSistema> JanelasSistema() {
  std::lock_guard<std::mutex> trava(g_mutexJanelas);
  return g_janelas;
}

CProcessManager::CProcessManager(std::string raizProcessos) : m_raiz(std::move(raizProcessos)) {}

CProcessManager::~CProcessManager() {
  m_janelas.clear();
  m_processos.clear();
}

std::string CProcessManager::NomeDePrograma(const std::string& arquivo) {
  const std::size_t barra = arquivo.find_last_of("/\\");
  return NomeSemPasta(barra == std::string::npos ? arquivo : arquivo.substr(barra + 1));
}

std::string CProcessManager::NomeSemPasta(const std::string& arquivo) {
  // Converting first makes one byte one character, which the length cut and Minuscula both rely
  // on.
  std::string nome = vq::platform::Cp1252FromUtf8(arquivo);
  const std::size_t ponto = nome.rfind('.');
  // A dot at index 0 starts the name rather than an extension, so ".profile" stays whole.
  if (ponto != std::string::npos && ponto > 0) nome.resize(ponto);
  if (nome.size() > kMaiorNome) nome.resize(kMaiorNome);
  return Minusculas(nome);
}

int CProcessManager::AtualizaLista() {
  LeProcessos();
  return static_cast<int>(m_processos.size());
}

bool CProcessManager::LeProcessos() {
  m_processos.clear();
  DIR* pasta = ::opendir(m_raiz.c_str());
  if (pasta == nullptr) return false;
  while (const dirent* e = ::readdir(pasta)) {
    if (!SoDigitos(e->d_name)) continue;
    const unsigned long pid = std::strtoul(e->d_name, nullptr, 10);
    if (pid == 0 || pid > 0xFFFFFFFFul) continue;
    bool ehCaminho = true;
    const std::string arquivo = ArquivoDoProcesso(m_raiz + "/" + e->d_name, ehCaminho);
    // A kernel name may itself contain a slash: cutting a folder from "kworker/0:1" would leave
    // just "0:1".
    const std::string nome = ehCaminho ? NomeDePrograma(arquivo) : NomeSemPasta(arquivo);
    if (nome.empty()) continue;  // gone meanwhile
    PROCESS p{};
    // The record was zeroed and the name has at most 99 bytes, so szNome stays terminated.
    std::memcpy(p.szNome, nome.data(), nome.size());
    p.iProcesso = static_cast<DWORD>(pid);
    m_processos.push_back(p);
  }
  ::closedir(pasta);
  // readdir promises no order; sorting makes a search by name settle on the lowest process id.
  std::sort(m_processos.begin(), m_processos.end(),
            [](const PROCESS& a, const PROCESS& b) { return a.iProcesso < b.iProcesso; });
  return true;
}

bool CProcessManager::AtivaJanelaProcesso(DWORD iProcesso) {
  m_iProcessoProcurado = iProcesso;
  m_janelas.clear();
  auto janelas = JanelasSistema();
  if (!janelas) return false;
  std::vector<JANELA_SISTEMA> doProcesso;
  for (auto& j : janelas->JanelasDeTopo()) {
    if (j.processo != m_iProcessoProcurado) continue;
    m_janelas.push_back(j.id);
    doProcesso.push_back(std::move(j));
  }
  for (const auto& j : doProcesso) {
    if (j.temDono || j.titulo.empty() || !j.visivel) continue;
    // A minimised window is restored before it is activated; the loop then ends, so later windows
    // are left alone.
    if (j.minimizada) janelas->Restaura(j.id);
    janelas->Ativa(j.id);
    return true;
  }
  return false;
}

bool CProcessManager::AtivaProcesso(int iIndice) {
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (iIndice < 0 || static_cast<std::size_t>(iIndice) >= m_processos.size()) return false;
  return AtivaJanelaProcesso(m_processos[static_cast<std::size_t>(iIndice)].iProcesso);
}

bool CProcessManager::AtivaProcessoPorNome(std::string nome) {
  // Listed names are already in lower case, so only the argument needs folding. Its extension is
  // not removed: "pezlomir.exe" does not match "pezlomir".
  nome = Minusculas(nome);
  if (m_processos.empty()) AtualizaLista();
  for (std::size_t i = 0; i < m_processos.size(); ++i) {
    if (nome == m_processos[i].szNome) return AtivaProcesso(static_cast<int>(i));
  }
  return false;
}
