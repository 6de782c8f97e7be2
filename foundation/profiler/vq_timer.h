// CTimer: a small built-in profiler. Code marks the entry and exit of named
// functions; per function the profiler counts the calls, the milliseconds spent in
// the function itself (the time of the functions it calls counts in theirs) and the
// change of the process's committed memory. The report is a table of the functions
// sorted by time, shown in a message box or appended to a log file.
//
// Profiling is off until Start; while it is off, marks and the report do nothing.
// The report (also run by the destructor) writes once and switches profiling off.
// CTimerScope marks a function for the duration of a block.
//
// REQUIRES: one owner and one thread at a time; marks are paired (CTimerScope).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

class CTimer {
 public:
  struct STRUCT_TIMER {
    std::string strChamador;  // the function current when this one was last entered
    std::string strFuncao;
    DWORD iChamadas = 0;
    DWORD dwDesde = 0;  // tick count since which it runs
    bool bRodando = false;
    DWORD dwTotal = 0;  // milliseconds spent in it
    DWORD iProfundidade = 0;  // recursive entries still open
    DWORD dwMemoriaEntrada = 0;
    LONG iMemoria = 0;  // change of committed memory, bytes
  };

  CTimer();
  virtual ~CTimer();
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  void Start();
  bool EstaAtivo() const { return m_bAtivo; }
  void Mark(bool bEntrada, const std::string& funcao, bool bAninhado = false);
  void Report();

  void SetLogToFile(bool bArquivo) { m_bLogArquivo = bArquivo; }
  void SetLogWhenEmpty(bool bVazio) { m_bLogVazio = bVazio; }
  void SetLogFile(const std::string& caminho) { m_strArquivo = caminho; }

  // The entries, one per function, in order of first entry (sorted after a report).
  const std::vector<STRUCT_TIMER>& GetEntradas() const { return m_entradas; }

  // The log file used when none is set: the program's path with "t.log" in place of
  // ".exe" (after the name when it has none), its file name in lower case.
  static std::string NomeLogPadrao();

  // "MM:SS:mmm" of milliseconds.
  static std::string FormatTime(DWORD ms);
  // "%02d" of the hundredths of a millisecond per call; 00 from one millisecond on.
  static std::string FormatPerCall(DWORD ticks, DWORD chamadas);

 private:
  STRUCT_TIMER* Entrada(const std::string& funcao, bool bCria);
  std::string MontaRelatorio();
  void GravaLog(const std::string& texto);

  bool m_bAtivo = false;
  std::vector<STRUCT_TIMER> m_entradas;
  std::map<std::string, std::size_t> m_indice;
  DWORD m_dwInicio = 0;
  LONG m_iChamadas = 0;
  std::string m_strAtual;
  bool m_bLogArquivo = false;
  bool m_bLogVazio = true;
  std::string m_strArquivo;
  DWORD m_dwMemoriaInicio = 0;
};

// Marks the named function on the timer (when there is one and it is started) from
// construction to destruction.
class CTimerScope {
 public:
  CTimerScope(CTimer* timer, std::string_view funcao);
  ~CTimerScope();
  CTimerScope(const CTimerScope&) = delete;
  CTimerScope& operator=(const CTimerScope&) = delete;

 private:
  CTimer* m_pTimer;
  // Kept only when the entry was marked: a scope of a timer that is not
  // started costs nothing, and an exit is marked only after its entry.
  std::string m_strFuncao;
  bool m_bMarcado = false;
};
