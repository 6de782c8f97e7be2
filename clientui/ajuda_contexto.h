// Context help of the family's modules. Each module keeps, in the family's help
// folder, an XML file "<module>.ContextHelp" that maps each program (by its program
// file name) to its help book and, inside it, to the topics of its contents page,
// of its main help page and of each dialog control. These functions read that file
// and show the topic through the help viewer (ChamaHtmlHelp).
//
// Nothing is kept between calls: each request reads the help folder from the
// registry and loads the XML file again. An entry without a help book shows nothing
// (no viewer is handed the bare help folder).
//
// The windowing side (is a handle a window, which module owns it, the viewer
// itself) is installed by the program's view with DefineJanelasAjuda; without one no
// help is shown. Texts are Windows-1252.
// REQUIRES: DefineJanelasAjuda is called on the user-interface thread before help
// is requested; the help functions run on that thread.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "platform/win_types.h"

// Commands of the help viewer.
inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;

// Context types of a help request.
inline constexpr int HELPINFO_WINDOW = 0x0001;
inline constexpr int HELPINFO_MENUITEM = 0x0002;

struct HELPINFO_POINT {
  LONG x;
  LONG y;
};

// The help request the system delivers with WM_HELPINFO.
struct HELPINFO {
  UINT cbSize = sizeof(HELPINFO);
  int iContextType = HELPINFO_WINDOW;
  int iCtrlId = 0;           // the control's id
  HANDLE hItemHandle = nullptr;  // the control's window
  std::uintptr_t dwContextId = 0;
  HELPINFO_POINT MousePos = {0, 0};
};

// Where a topic lives: the help book's full path and the topic inside it; both
// empty when nothing was found.
struct CLinkAjuda {
  std::string m_strArquivo;
  std::string m_strLink;
};

// What the help functions need of the windowing system.
class IJanelasAjuda {
 public:
  virtual ~IJanelasAjuda() = default;
  // Whether the handle names a live window.
  virtual bool EhJanela(HANDLE janela) const = 0;
  // The full file name of the module that owns the window; "" when none.
  virtual std::string ModuloDaJanela(HANDLE janela) const = 0;
  // The help viewer: shows the book's topic (command HH_DISPLAY_TOPIC, data the
  // topic as a const char*); the viewer window as an integer, 0 when nothing shown.
  virtual std::intptr_t HtmlHelp(HANDLE dono, const std::string& arquivo, UINT comando,
                                 std::uintptr_t dados) = 0;
};

// Installs the windowing side of every later request; null removes it.
void DefineJanelasAjuda(IJanelasAjuda* janelas);

// A loaded context-help file. Texts of a document that declares no 8-bit encoding
// are UTF-8 and are turned into Windows-1252 when read.
struct DOCUMENTO_AJUDA {
  pugi::xml_document documento;
  bool bUtf8 = true;
};

// The entries of the help functions; each returns the viewer window as an
// integer, 0 when nothing was shown.
std::intptr_t MostraConteudoIndice(const char* pszModulo);
std::intptr_t MostraConteudoIndiceArquivo(const std::string& programa, const char* pszModulo);
std::intptr_t MostraAjuda(const char* pszModulo);
std::intptr_t MostraAjudaContexto(const HELPINFO* pHelpInfo, const char* pszModulo);

CLinkAjuda BuscaLinkAjuda(const char* pszModulo, const std::string& programa, const char* pszAtributo);
CLinkAjuda BuscaLinkAjudaContexto(const std::string& programa, DWORD iIdControle, const char* pszModulo);

// The program's element: S_OK and the element, E_FAIL when no child matches.
HRESULT BuscaNoPrograma(const DOCUMENTO_AJUDA& documento, const std::string& programa, pugi::xml_node* pNo);
// The control's element below a program element: S_OK and the element, E_FAIL
// when none matches before the end or before a child that is not an element.
HRESULT BuscaNoIdHelp(const DOCUMENTO_AJUDA& documento, pugi::xml_node programa, DWORD iIdControle,
                      pugi::xml_node* pNo);
// Loads the file at the (Windows) path: S_OK, or E_FAIL when it cannot be read or
// parsed.
HRESULT CarregaXml(const std::string& caminho, DOCUMENTO_AJUDA* pDocumento);

// The attribute's value; "" when missing.
std::string LeAtributoTexto(const DOCUMENTO_AJUDA& documento, pugi::xml_node no, const char* pszNome);
// The attribute as an unsigned 32-bit decimal number; 0 when missing. *pbLido
// (when given) tells whether the value was a number: a missing attribute counts
// as read (0), a value that is not such a number does not.
DWORD LeAtributoNumero(const DOCUMENTO_AJUDA& documento, pugi::xml_node no, const char* pszNome,
                       bool* pbLido = nullptr);

// The help viewer through the installed windowing side; 0 without one.
std::intptr_t ChamaHtmlHelp(HANDLE dono, const std::string& arquivo, UINT comando, std::uintptr_t dados);

// XPath selections below a node: S_OK with the node(s), S_FALSE when nothing
// matches, E_INVALIDARG for a malformed query.
HRESULT SelecionaNo(pugi::xml_node no, const char* pszConsulta, pugi::xml_node* pNo);
HRESULT SelecionaNos(pugi::xml_node no, const char* pszConsulta, pugi::xpath_node_set* pNos);
