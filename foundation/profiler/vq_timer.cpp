/*
 * Measures the time and memory of named functions between Start and Report. Mark keeps one entry
 * per function and one current function: entering another pauses the current one, and leaving it
 * resumes the caller, so nested time is not counted twice. Entries live in a vector, and a map
 * from name to position must stay in step with it. Report turns the starting values into
 * differences, builds the sorted table, shows or logs it, and switches the timer off.
 */
#include "foundation/profiler/vq_timer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "foundation/dates/vq_relogio.h"
#include "foundation/errors/cexception.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/file.h"
#include "platform/process.h"

namespace {

// The process's committed memory in bytes (32 bits, as the counters were).
DWORD MemoriaComprometida() {
  PROCESS_MEMORY_COUNTERS contadores{};
  contadores.cb = sizeof contadores;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &contadores, sizeof contadores)) return 0;
  return static_cast<DWORD>(contadores.PagefileUsage);
}

std::string Formata(const char* formato, ...) __attribute__((format(printf, 1, 2)));
std::string Formata(const char* formato, ...) {
  char texto[512];
  va_list args;
  va_start(args, formato);
  std::vsnprintf(texto, sizeof texto, formato, args);
  va_end(args);
  return texto;
}

}  // namespace

std::string CTimer::NomeLogPadrao() {
  char caminho[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  // A return equal to the buffer size means the path was cut, so it is treated like a failure.
  if (n == 0 || n >= MAX_PATH) return std::string();
  std::string nome(caminho, n);
  std::size_t barra = nome.find_last_of("/\\");
  // Only the file name is lowered, and before the suffix test, so "C:\App\Prog.EXE" gives
  // "C:\App\progt.log".
  for (std::size_t i = barra == std::string::npos ? 0 : barra + 1; i < nome.size(); ++i)
    if (nome[i] >= 'A' && nome[i] <= 'Z') nome[i] = static_cast<char>(nome[i] - 'A' + 'a');
  if (nome.size() >= 4 && nome.compare(nome.size() - 4, 4, ".exe") == 0) nome.erase(nome.size() - 4);
  return nome + "t.log";
}

CTimer::CTimer() = default;

CTimer::~CTimer() { Report(); }

void CTimer::Start() {
  // A second Start while running must not move the starting point.
  if (m_bAtivo) return;
  m_bAtivo = true;
  m_dwInicio = GetTickCount();
  m_dwMemoriaInicio = MemoriaComprometida();
  m_iChamadas = 0;
}

// The pointer returned goes into m_entradas: creating another entry or sorting may invalidate it
// or make it point to another function.
CTimer::STRUCT_TIMER* CTimer::Entrada(const std::string& funcao, bool bCria) {
  auto achada = m_indice.find(funcao);
  if (achada != m_indice.end()) return &m_entradas[achada->second];
  if (!bCria) return nullptr;
  m_indice[funcao] = m_entradas.size();
  m_entradas.push_back(STRUCT_TIMER{});
  m_entradas.back().strFuncao = funcao;
  return &m_entradas.back();
}

// bAninhado marks a pause or resume made by Mark itself: it counts no call and leaves the current
// function and the callers as they are.
void CTimer::Mark(bool bEntrada, const std::string& funcao, bool bAninhado) {
  if (bEntrada) {
    STRUCT_TIMER* entrada = Entrada(funcao, true);
    if (!bAninhado) {
      ++entrada->iChamadas;
      ++m_iChamadas;
    }
    // Direct recursion: the clock already runs, so only the depth grows and the matching exit
    // takes it back.
    if (entrada->bRodando) {
      ++entrada->iProfundidade;
      return;
    }
    if (!bAninhado) {
      std::string atual = m_strAtual;
      if (!atual.empty()) Mark(false, atual, true);
      entrada = Entrada(funcao, false);
      entrada->strChamador = atual;
      m_strAtual = funcao;
    }
    entrada->dwDesde = GetTickCount();
    entrada->bRodando = true;
    entrada->dwMemoriaEntrada = MemoriaComprometida();
    return;
  }
  STRUCT_TIMER* entrada = Entrada(funcao, false);
  if (entrada == nullptr) return;  // never entered
  // A pause skips this branch, because a function with recursive entries open must still stop its
  // clock while another one runs.
  if (entrada->iProfundidade != 0 && !bAninhado) {
    --entrada->iProfundidade;
    return;
  }
  if (entrada->bRodando) {
    // The unsigned difference stays right when the tick counter wraps past zero once.
    entrada->dwTotal += GetTickCount() - entrada->dwDesde;
    entrada->dwDesde = 0;
    entrada->bRodando = false;
    // The cast to a signed value turns a fall in memory into a negative change.
    entrada->iMemoria += static_cast<LONG>(MemoriaComprometida() - entrada->dwMemoriaEntrada);
    entrada->dwMemoriaEntrada = 0;
  }
  if (!bAninhado) {
    std::string chamador = entrada->strChamador;
    // The caller's clock restarts here; the outermost function has an empty caller, so nothing is
    // resumed.
    if (!chamador.empty()) Mark(true, chamador, true);
    m_strAtual = chamador;
  }
}

std::string CTimer::FormatTime(DWORD ms) {
  // Minutes are not carried into hours: 3600000 ms prints as 60:00:000.
  return Formata("%02u:%02u:%03u", ms / 60000, ms % 60000 / 1000, ms % 1000);
}

std::string CTimer::FormatPerCall(DWORD ticks, DWORD chamadas) {
  // 3 ms over 8 calls is 300 / 8 = 37, printed as the hundredths of a millisecond.
  DWORD v = chamadas == 0 ? 0 : ticks * 100 / chamadas;
  if (v > 99) v = 0;
  return Formata("%02u", v);
}

std::string CTimer::MontaRelatorio() {
  // Names are unique, so the last comparison fixes the order of ties.
  std::sort(m_entradas.begin(), m_entradas.end(), [](const STRUCT_TIMER& a, const STRUCT_TIMER& b) {
    if (a.dwTotal != b.dwTotal) return a.dwTotal > b.dwTotal;
    if (a.iChamadas != b.iChamadas) return a.iChamadas > b.iChamadas;
    return a.strFuncao < b.strFuncao;
  });
  // The index follows the entries to their sorted places.
  for (std::size_t i = 0; i < m_entradas.size(); ++i) m_indice[m_entradas[i].strFuncao] = i;

  // Report has already replaced both starting values with differences, so this must run after it
  // has done so.
  DWORD decorrido = m_dwInicio;
  LONG memoria = static_cast<LONG>(m_dwMemoriaInicio);
  std::string texto = "TIME           T/C   %     CALLED     FUNCTION\n";
  texto += Formata("%s - %s - 100 - %08d - %08d KB - %s\n", FormatTime(decorrido).c_str(),
                   FormatPerCall(decorrido, static_cast<DWORD>(m_iChamadas)).c_str(), m_iChamadas, memoria / 1024,
                   "Total");
  // Avoids a division by zero below, after the total line has printed the real 0.
  if (decorrido == 0) decorrido = 1;
  for (const STRUCT_TIMER& e : m_entradas) {
    // Whole-number percentage: for 61001 of 61300 ms, 10000000 / 61300 = 163, times 61001 is
    // 9943163, and over 100000 that gives 99.
    DWORD parte = 10000000u / decorrido * e.dwTotal / 100000u;
    texto += Formata("%s - %s - %03u - %08u - %08d KB - %s\n", FormatTime(e.dwTotal).c_str(),
                     FormatPerCall(e.dwTotal, e.iChamadas).c_str(), parte, e.iChamadas, e.iMemoria / 1024,
                     e.strFuncao.c_str());
  }
  return texto;
}

void CTimer::GravaLog(const std::string& texto) {
  if (m_strArquivo.empty()) m_strArquivo = NomeLogPadrao();
  std::string registro;
  try {
    SYSTEMTIME t = GetCurrentTime_LocalTime();
    registro = Formata("%d/%d/%d %d:%d\n", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute);
  } catch (CException* e) {
    e->Delete();  // a report without its date line is still worth writing
  }
  registro += texto + "\n";
  HANDLE arquivo = CreateFileA(m_strArquivo.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (arquivo == INVALID_HANDLE_VALUE) return;
  DWORD escritos = 0;
  // Moving to the end is what makes this an append; if it fails nothing is written, so the start
  // of an older log is not overwritten.
  if (SetFilePointer(arquivo, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER)
    WriteFile(arquivo, registro.data(), static_cast<DWORD>(registro.size()), &escritos, nullptr);
  CloseHandle(arquivo);
}

void CTimer::Report() {
  if (!m_bAtivo) return;
  // From here until the next Start the field holds elapsed time, not a starting tick.
  m_dwInicio = GetTickCount() - m_dwInicio;
  m_dwMemoriaInicio = MemoriaComprometida() - m_dwMemoriaInicio;
  std::string texto = MontaRelatorio();
  // The message box appears even without entries; m_bLogVazio matters only for the file.
  if (!m_bLogArquivo)
    CaixaMensagem(texto, std::string(), MB_OK);
  else if (!m_entradas.empty() || m_bLogVazio)
    GravaLog(texto);
  m_bAtivo = false;
}

CTimerScope::CTimerScope(CTimer* timer, std::string_view funcao) : m_pTimer(timer) {
  if (!m_pTimer || !m_pTimer->EstaAtivo()) return;
  m_strFuncao.assign(funcao);
  m_bMarcado = true;
  m_pTimer->Mark(true, m_strFuncao, false);
}

CTimerScope::~CTimerScope() {
  // Report may have run inside the block; the exit is then dropped. The timer must outlive the
  // scope.
  if (m_bMarcado && m_pTimer->EstaAtivo()) m_pTimer->Mark(false, m_strFuncao, false);
}
