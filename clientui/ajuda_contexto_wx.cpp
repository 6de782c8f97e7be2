/*
 * Provides the windowing side of context help with wxWidgets, showing topics from books that are
 * opened as zip archives. A window handle is a wxWindow pointer and is accepted only when it is
 * found in the tree of some top-level window. HtmlHelp keeps one help controller for each book
 * path, creating it on the first request and reusing it later; Visualizador and PaginaAtual
 * consult the same map without creating anything.
 */
#include "clientui/ajuda_contexto_wx.h"

#include <wx/filesys.h>
#include <wx/html/htmlfilt.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/toplevel.h>

#include "clientui/superficie_texto_wx.h"
#include "platform/path_map.h"
#include "platform/process.h"

namespace {

// Only addresses are compared and procurada is never dereferenced, so the handle need not point to
// a living window.
bool Contem(const wxWindow* raiz, const wxWindow* procurada) {
  if (raiz == procurada) return true;
  for (const wxWindow* filho : raiz->GetChildren())
    if (Contem(filho, procurada)) return true;
  return false;
}

// The books' pages are read as HTML (UTF-8) by their names, whatever type the
// system's table gives them inside an archive.
class FiltroPaginaDoLivro : public wxHtmlFilter {
 public:
  bool CanRead(const wxFSFile& arquivo) const override {
    const wxString local = arquivo.GetLocation().Lower();
    // Both tests are needed: only pages inside an archive are claimed, and other files are left to
    // the remaining filters.
    return local.Contains("#zip:") && (local.EndsWith(".htm") || local.EndsWith(".html"));
  }
  wxString ReadFile(const wxFSFile& arquivo) const override {
    wxInputStream* s = arquivo.GetStream();
    if (!s) return wxString();
    std::string bytes;
    char bloco[4096];
    while (s->Read(bloco, sizeof bloco).LastRead() > 0) bytes.append(bloco, s->LastRead());
    return wxString::FromUTF8(bytes.data(), bytes.size());
  }
};

// The help project inside a book: the book is an archive whatever its name says.
wxString ProjetoDoLivro(const std::string& caminhoHospedeiro) {
  // wxWidgets keeps handlers and filters for the whole program and takes ownership of them, so
  // they are registered once.
  static bool instalado = false;
  if (!instalado) {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxHtmlWindow::AddFilter(new FiltroPaginaDoLivro);
    instalado = true;
  }
  wxFileSystem fs;
  const wxString url = wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(caminhoHospedeiro)));
  return fs.FindFirst(url + "#zip:*.hhp", wxFILE);
}

}  // namespace

CJanelasAjudaWx::CJanelasAjudaWx() = default;

CJanelasAjudaWx::~CJanelasAjudaWx() {
  // Clears the global pointer so that later requests do not reach a destroyed object.
  DefineJanelasAjuda(nullptr);
}

bool CJanelasAjudaWx::EhJanela(HANDLE janela) const {
  if (!janela) return false;
  for (const wxWindow* tl : wxTopLevelWindows)
    if (Contem(tl, static_cast<const wxWindow*>(janela))) return true;
  return false;
}

std::string CJanelasAjudaWx::ModuloDaJanela(HANDLE janela) const {
  if (!EhJanela(janela)) return "";
  char nome[512] = {};
  if (GetModuleFileNameA(nullptr, nome, sizeof nome) == 0) return "";
  // A window found by EhJanela belongs to this process, so the running program's own file name is
  // the answer.
  return nome;
}

std::intptr_t CJanelasAjudaWx::HtmlHelp(HANDLE dono, const std::string& arquivo, UINT comando, std::uintptr_t dados) {
  if (comando != HH_DISPLAY_TOPIC) return 0;
  std::string hospedeiro;
  if (vq::platform::MapPath(arquivo, &hospedeiro) != ERROR_SUCCESS) return 0;
  // Indexing inserts an empty entry for a new book. Both failure paths erase it and return at
  // once, because the reference is dead after the erase.
  auto& visualizador = m_visualizadores[arquivo];
  if (!visualizador) {
    const wxString projeto = ProjetoDoLivro(hospedeiro);
    if (projeto.empty()) {
      m_visualizadores.erase(arquivo);
      return 0;
    }
    // A null or unknown owner gives a viewer without a parent.
    wxWindow* pai = EhJanela(dono) ? static_cast<wxWindow*>(dono) : nullptr;
    visualizador = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE | wxHF_FRAME, pai);
    if (!visualizador->AddBook(projeto)) {
      m_visualizadores.erase(arquivo);
      return 0;
    }
  }
  const char* topico = reinterpret_cast<const char*>(dados);
  // No topic: the book's default topic, as the platform's viewer shows it.
  const bool mostrado = topico && *topico ? visualizador->Display(TextoWx(topico)) : visualizador->DisplayContents();
  if (!mostrado) return 0;
  return reinterpret_cast<std::intptr_t>(visualizador->GetFrame());
}

wxHtmlHelpController* CJanelasAjudaWx::Visualizador(const std::string& arquivo) const {
  const auto it = m_visualizadores.find(arquivo);
  // The map keeps ownership; the caller only borrows the controller.
  return it == m_visualizadores.end() ? nullptr : it->second.get();
}

std::string CJanelasAjudaWx::PaginaAtual(const std::string& arquivo) const {
  wxHtmlHelpController* v = Visualizador(arquivo);
  if (!v || !v->GetHelpWindow() || !v->GetHelpWindow()->GetHtmlWindow()) return "";
  return TextoCp1252(v->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage());
}
