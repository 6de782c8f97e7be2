/*
 * Turns a help request into a book and a topic read from a context-help XML file, then passes both
 * to the installed viewer. The Mostra functions get a link from a BuscaLink function, which relies
 * on AbrePrograma to load the file, find the program's element and fill in the book, and then adds
 * the topic itself. A failed load or program search yields an empty link, and MostraTopico answers
 * 0 for a link that lacks either part. The pointer to the windowing side is the only state kept
 * between requests.
 */
#include "clientui/ajuda_contexto.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/registry/vq_pastas.h"
#include "foundation/system/vq_caminhos.h"
#include "platform/path_map.h"
#include "platform/process.h"
#include "platform/text_encoding.h"

namespace {

// Borrowed, not owned: nothing here deletes it, so whoever installed the object must clear the
// pointer before destroying it. Null means that no help is shown.
IJanelasAjuda* g_pJanelas = nullptr;

// The last part of a module file name, after its last separator of either kind
// (the platform reports module paths with '/').
std::string UltimaParte(std::string caminho) {
  // Turning every '/' into '\' first leaves one kind of separator to cut at: "/opt/vq/bin/VEKGUI"
  // ends up as "VEKGUI".
  std::replace(caminho.begin(), caminho.end(), '/', '\\');
  return NomeArquivo(caminho);
}

// Names and values pass through here as they are read, because they are compared with Windows-1252
// program names. When bUtf8 is false the bytes are returned unchanged.
std::string TextoDoDocumento(const DOCUMENTO_AJUDA& documento, const char* texto) {
  if (!documento.bUtf8) return texto;
  return vq::platform::Cp1252FromUtf8(texto);
}

// The context-help file of the module, in the help folder (or alone).
std::string ArquivoContexto(const char* pszModulo) {
  // A null module counts as an empty name, since a std::string must not be built from a null
  // pointer. "OR" gives "OR.ContextHelp".
  return JuntaCaminho(GetPastaAjuda(), std::string(pszModulo ? pszModulo : "") + ".ContextHelp");
}

// An 8-bit encoding named by the document's declaration: its texts are already
// Windows-1252 bytes.
bool DeclaraOitoBits(const pugi::xml_document& documento) {
  for (pugi::xml_node no = documento.first_child(); no; no = no.next_sibling()) {
    // The declaration is visible as a node only because CarregaXml asks for parse_declaration. The
    // first one found decides the answer.
    if (no.type() != pugi::node_declaration) continue;
    std::string codificacao = no.attribute("encoding").value();
    std::transform(codificacao.begin(), codificacao.end(), codificacao.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A declaration without an encoding attribute yields "" here, matches no name and so counts as
    // UTF-8.
    return codificacao == "windows-1252" || codificacao == "cp1252" || codificacao == "iso-8859-1" ||
           codificacao == "latin1";
  }
  return false;
}

// Help file and program element of a program, as both lookups start.
HRESULT AbrePrograma(const char* pszModulo, const std::string& programa, DOCUMENTO_AJUDA* pDocumento,
                     pugi::xml_node* pPrograma, CLinkAjuda* pLink) {
  // The link is written only after both steps succeed. The element handed back points into
  // *pDocumento, so the caller must keep that document alive while it reads from the element.
  if (HRESULT hr = CarregaXml(ArquivoContexto(pszModulo), pDocumento); hr != S_OK) return hr;
  if (HRESULT hr = BuscaNoPrograma(*pDocumento, programa, pPrograma); hr != S_OK) return hr;
  const std::string livro = LeAtributoTexto(*pDocumento, *pPrograma, "helpFile");
  // Without a book there is nothing to show: the viewer is never handed the folder.
  pLink->m_strArquivo = livro.empty() ? std::string() : JuntaCaminho(GetPastaAjuda(), livro);
  return S_OK;
}

std::intptr_t MostraTopico(HANDLE dono, const CLinkAjuda& link) {
  if (link.m_strArquivo.empty() || link.m_strLink.empty()) return 0;
  // The topic travels as the address of the link's own buffer, which is valid only during this
  // call; a viewer that needs it later has to copy it.
  return ChamaHtmlHelp(dono, link.m_strArquivo, HH_DISPLAY_TOPIC,
                       reinterpret_cast<std::uintptr_t>(link.m_strLink.c_str()));
}

std::string ModuloDoPrograma() {
  char nome[512] = {};
  if (GetModuleFileNameA(nullptr, nome, sizeof nome) == 0) return "";
  return UltimaParte(nome);
}

}  // namespace

void DefineJanelasAjuda(IJanelasAjuda* janelas) { g_pJanelas = janelas; }

std::intptr_t MostraConteudoIndice(const char* pszModulo) {
  const std::string programa = ModuloDoPrograma();
  if (programa.empty()) return 0;
  return MostraConteudoIndiceArquivo(programa, pszModulo);
}

std::intptr_t MostraConteudoIndiceArquivo(const std::string& programa, const char* pszModulo) {
  return MostraTopico(nullptr, BuscaLinkAjuda(pszModulo, programa, "conteudoIndice"));
}

std::intptr_t MostraAjuda(const char* pszModulo) {
  const std::string programa = ModuloDoPrograma();
  if (programa.empty()) return 0;
  return MostraTopico(nullptr, BuscaLinkAjuda(pszModulo, programa, "ajudaNorvo"));
}

std::intptr_t MostraAjudaContexto(const HELPINFO* pHelpInfo, const char* pszModulo) {
  // The order matters: the request and the windowing side are tested for null before use, and the
  // handle must name a window before its module is asked for.
  if (!pHelpInfo || !g_pJanelas || !g_pJanelas->EhJanela(pHelpInfo->hItemHandle)) return 0;
  const std::string modulo = g_pJanelas->ModuloDaJanela(pHelpInfo->hItemHandle);
  if (modulo.empty()) return 0;
  // The signed control id is compared as an unsigned 32-bit number, so an id of -1 is looked up as
  // 4294967295.
  const CLinkAjuda link =
      BuscaLinkAjudaContexto(UltimaParte(modulo), static_cast<DWORD>(pHelpInfo->iCtrlId), pszModulo);
  return MostraTopico(pHelpInfo->hItemHandle, link);
}

CLinkAjuda BuscaLinkAjuda(const char* pszModulo, const std::string& programa, const char* pszAtributo) {
  CLinkAjuda link;
  DOCUMENTO_AJUDA documento;
  pugi::xml_node no;
  if (AbrePrograma(pszModulo, programa, &documento, &no, &link) != S_OK) return CLinkAjuda{};
  link.m_strLink = LeAtributoTexto(documento, no, pszAtributo);
  return link;
}

CLinkAjuda BuscaLinkAjudaContexto(const std::string& programa, DWORD iIdControle, const char* pszModulo) {
  CLinkAjuda link;
  DOCUMENTO_AJUDA documento;
  pugi::xml_node no;
  if (AbrePrograma(pszModulo, programa, &documento, &no, &link) != S_OK) return CLinkAjuda{};
  pugi::xml_node controle;
  // When no control matches, the book stays in the link and only the topic is empty, which is
  // enough for MostraTopico to show nothing.
  if (BuscaNoIdHelp(documento, no, iIdControle, &controle) == S_OK)
    link.m_strLink = LeAtributoTexto(documento, controle, "link");
  return link;
}

HRESULT BuscaNoPrograma(const DOCUMENTO_AJUDA& documento, const std::string& programa, pugi::xml_node* pNo) {
  const pugi::xml_node raiz = documento.documento.document_element();
  if (!raiz) return E_FAIL;
  for (pugi::xml_node filho = raiz.first_child(); filho; filho = filho.next_sibling()) {
    // Comments between programs are nodes too and are stepped over here.
    if (filho.type() != pugi::node_element) continue;
    const std::string nome = TextoDoDocumento(documento, filho.name());
    // The first match in document order wins. An element name must match exactly, so "vekgui" does
    // not find <VEKGUI>, while formName ignores case, so "Outro" finds formName="OUTRO".
    if (nome == programa ||
        (nome == "form" &&
         vq::platform::EqualsNoCase(LeAtributoTexto(documento, filho, "formName"), programa))) {
      *pNo = filho;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT BuscaNoIdHelp(const DOCUMENTO_AJUDA& documento, pugi::xml_node programa, DWORD iIdControle,
                      pugi::xml_node* pNo) {
  for (pugi::xml_node filho = programa.first_child(); filho; filho = filho.next_sibling()) {
    // Unlike the search for a program, this one ends at the first child that is not an element, so
    // a control placed after a comment is not found.
    if (filho.type() != pugi::node_element) return E_FAIL;
    bool lido = false;
    const DWORD id = LeAtributoNumero(documento, filho, "idHelp", &lido);
    // The flag separates a real 0 from a failed reading: "abc" also returns 0 but must not match
    // control 0, whereas an element without idHelp does match it.
    if (lido && id == iIdControle) {
      *pNo = filho;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT CarregaXml(const std::string& caminho, DOCUMENTO_AJUDA* pDocumento) {
  std::string hospedeiro;
  if (vq::platform::MapPath(caminho, &hospedeiro) != ERROR_SUCCESS) return E_FAIL;
  // Comments and processing instructions are nodes of their own, as in the DOM.
  const unsigned opcoes = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration;
  const pugi::xml_parse_result resultado = pDocumento->documento.load_file(hospedeiro.c_str(), opcoes);
  if (!resultado) return E_FAIL;
  // This must follow the load, because the answer comes from the parsed declaration.
  pDocumento->bUtf8 = !DeclaraOitoBits(pDocumento->documento);
  return S_OK;
}

std::string LeAtributoTexto(const DOCUMENTO_AJUDA& documento, pugi::xml_node no, const char* pszNome) {
  const pugi::xml_attribute atributo = no.attribute(pszNome);
  if (!atributo) return "";
  return TextoDoDocumento(documento, atributo.value());
}

DWORD LeAtributoNumero(const DOCUMENTO_AJUDA& documento, pugi::xml_node no, const char* pszNome, bool* pbLido) {
  if (pbLido) *pbLido = true;
  const pugi::xml_attribute atributo = no.attribute(pszNome);
  if (!atributo) return 0;
  const std::string texto = TextoDoDocumento(documento, atributo.value());
  // Blanks around the digits are allowed, as the platform's conversion allows them.
  std::size_t inicio = texto.find_first_not_of(" \t");
  std::size_t fim = texto.find_last_not_of(" \t");
  std::uint64_t valor = 0;
  // An empty or all-blank text has no first position and is rejected before the loop would use the
  // npos bounds.
  bool valido = inicio != std::string::npos;
  if (valido) {
    for (std::size_t i = inicio; i <= fim; ++i) {
      const unsigned char c = static_cast<unsigned char>(texto[i]);
      // A sign, a letter or a blank between digits rejects the whole value: "12a" is not read as
      // 12.
      if (!std::isdigit(c)) {
        valido = false;
        break;
      }
      valor = valor * 10 + (c - '0');
      // Testing after each digit keeps valor within 32 bits before the next multiplication, so the
      // 64-bit sum cannot overflow. "4294967295" passes; "4294967296" fails at its last digit.
      if (valor > 0xFFFFFFFFull) {
        valido = false;
        break;
      }
    }
  }
  if (!valido) {
    if (pbLido) *pbLido = false;
    return 0;
  }
  return static_cast<DWORD>(valor);
}

std::intptr_t ChamaHtmlHelp(HANDLE dono, const std::string& arquivo, UINT comando, std::uintptr_t dados) {
  if (!g_pJanelas) return 0;
  return g_pJanelas->HtmlHelp(dono, arquivo, comando, dados);
}

HRESULT SelecionaNo(pugi::xml_node no, const char* pszConsulta, pugi::xml_node* pNo) {
  try {
    // pugixml throws for a query it cannot parse; the catch turns that into a result code. *pNo is
    // left untouched unless a node is found.
    const pugi::xpath_node achado = no.select_node(pszConsulta);
    if (!achado.node()) return S_FALSE;
    *pNo = achado.node();
    return S_OK;
  } catch (const pugi::xpath_exception&) {
    return E_INVALIDARG;
  }
}

HRESULT SelecionaNos(pugi::xml_node no, const char* pszConsulta, pugi::xpath_node_set* pNos) {
  try {
    *pNos = no.select_nodes(pszConsulta);
    // On S_FALSE the caller's set has already been replaced by the empty one.
    return pNos->empty() ? S_FALSE : S_OK;
  } catch (const pugi::xpath_exception&) {
    return E_INVALIDARG;
  }
}
