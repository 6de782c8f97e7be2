// CProcessManager: lists the processes running on the machine and brings the
// main window of one of them to the front, so that a program already running
// is reused instead of started again (the document-origin launcher).
//
// The list comes from /proc: one entry per process, named after its program
// file (the executable's name, or the kernel's name of the process when the
// file cannot be read) in lower case, without its extension, at most 99
// characters (Windows-1252), in the order of the process ids. Windows come from the display through
// CVQJanelasSistema (on X11: janelas_x11_wx.h), installed once for the process
// with DefineJanelasSistema; without one no window is found.
//
// REQUIRES: user-interface thread; the object is not shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

#pragma pack(push, 1)
struct PROCESS {
  char szNome[100];  // zero-terminated
  DWORD iProcesso;
};
#pragma pack(pop)
static_assert(sizeof(PROCESS) == 104);
static_assert(offsetof(PROCESS, iProcesso) == 100);

// One top-level window of the display.
struct JANELA_SISTEMA {
  std::uint64_t id = 0;
  DWORD processo = 0;      // the owning process, 0 when unknown
  bool temDono = false;    // owned by another window (a dialog of it)
  std::string titulo;      // Windows-1252
  bool visivel = false;    // shown, or minimised
  bool minimizada = false;
};

// What the process manager needs of the display.
class CVQJanelasSistema {
 public:
  virtual ~CVQJanelasSistema() = default;
  // The top-level windows in the display's order.
  virtual std::vector<JANELA_SISTEMA> JanelasDeTopo() = 0;
  virtual bool Restaura(std::uint64_t janela) = 0;
  // Brings the window to the front, makes it active and gives it the keyboard.
  virtual bool Ativa(std::uint64_t janela) = 0;
};

void DefineJanelasSistema(std::shared_ptr<CVQJanelasSistema> janelas);
std::shared_ptr<CVQJanelasSistema> JanelasSistema();

class CProcessManager {
 public:
  // `raizProcessos`: the folder of the process list (tests give another).
  explicit CProcessManager(std::string raizProcessos = "/proc");
  virtual ~CProcessManager();

  // Reads the list afresh; the number of processes in it.
  int AtualizaLista();
  // Empties the list and reads the running processes; false when the list
  // cannot be read (the list keeps what was read).
  bool LeProcessos();
  // The first top-level window of the process that has no owner, a title and
  // is visible: restored when minimised, then activated.
  bool AtivaJanelaProcesso(DWORD iProcesso);
  bool AtivaProcesso(int iIndice);
  // The first process of that name (without regard to case) in list order;
  // the list is read when it is empty.
  bool AtivaProcessoPorNome(std::string nome);

  const std::vector<PROCESS>& Processos() const { return m_processos; }

  // The name a program file gets in the list: after its last '/' or '\',
  // without its extension, in lower case, cut to 99 characters.
  static std::string NomeDePrograma(const std::string& arquivo);
  // The same for a name without a folder.
  static std::string NomeSemPasta(const std::string& arquivo);

 private:
  std::string m_raiz;
  DWORD m_iProcessoProcurado = 0;
  std::vector<std::uint64_t> m_janelas;
  std::vector<PROCESS> m_processos;
};
