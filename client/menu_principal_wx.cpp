/*
 * Builds the menu bar and translates between command ids and the ids the toolkit accepts. Menu
 * entries are created under IdComandoWx, and the frame uses ComandoDoIdWx to turn an event's id
 * back into its command. Both the frame's bindings and that way back run over kComandosMenu, so a
 * new entry outside the reports must be added to the table too, or choosing it does nothing.
 */
#include "client/menu_principal_wx.h"

#include "client/barra_ferramentas_wx.h"
#include "client/menu_relatorios_wx.h"

namespace {

// Lies above the toolkit's reserved ids. It must also differ from what IdMenuWx gives for the
// other commands, since ComandoDoIdWx returns the first match.
constexpr int kIdBarraStatusWx = wxID_HIGHEST + 393;

// The literals hold accented letters in UTF-8; converting them explicitly keeps them right
// whatever the system's locale.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

void Item(wxMenu* menu, int id, const char* texto) { menu->Append(IdComandoWx(id), U(texto), PromptComando(id)); }

}  // namespace

// The size is part of the type here and in the header, so both change when a command is added.
// ID_CADASTROS_HISTORICOS has no entry in CriaMenuPrincipal but is translated and bound like the
// others.
const std::array<int, 24> kComandosMenu = {
    ID_ARQUIVO_ABRIR_EMPRESA,        ID_ARQUIVO_FECHAR_EMPRESA,
    ID_ARQUIVO_PROPRIEDADES,         ID_APP_EXIT,
    ID_EXIBIR_BARRA_FERRAMENTAS,     ID_VIEW_STATUS_BAR,
    ID_EXIBIR_EMPRESA_FILIAIS,       ID_ORCADO_REALIZADO_COMPETENCIA,
    ID_ORCADO_REALIZADO_CAIXA,       ID_CADASTROS_USUARIOS,
    ID_CADASTROS_EMPRESA_FILIAIS,    ID_PLANO_EMPRESARIAL_CONTABIL,
    ID_PLANO_EMPRESARIAL_GERENCIAL,  ID_PLANO_EMPRESARIAL_RELACIONAMENTO,
    ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR,
    ID_CADASTROS_PLANO_ALTERNATIVO,  ID_MOVIMENTOS_COMPETENCIA,
    ID_MOVIMENTOS_CAIXA,             ID_HELP,
    ID_HELP_INDEX,                   ID_AJUDA_ATUALIZACOES,
    ID_APP_ABOUT,                    ID_CADASTROS_HISTORICOS,
};

int IdComandoWx(int iComando) {
  switch (iComando) {
    case ID_APP_ABOUT:
      return wxID_ABOUT;
    case ID_APP_EXIT:
      return wxID_EXIT;
    case ID_HELP_INDEX:
      return wxID_HELP_INDEX;
    case ID_HELP:
      return wxID_HELP;
    case ID_VIEW_STATUS_BAR:
      return kIdBarraStatusWx;
    default:
      return IdMenuWx(iComando);
  }
}

// Searches the table instead of reversing the arithmetic, because some commands map to fixed
// toolkit ids. Report commands are not in the table and give 0.
int ComandoDoIdWx(int iIdWx) {
  for (int c : kComandosMenu)
    if (IdComandoWx(c) == iIdWx) return c;
  return 0;
}

// Each menu passes to the bar, or to its parent menu, when appended; the caller receives the bar
// and hands it to the frame.
wxMenuBar* CriaMenuPrincipal(CMainFrameWx& quadro) {
  auto* barra = new wxMenuBar();

  auto* arquivo = new wxMenu();
  Item(arquivo, ID_ARQUIVO_ABRIR_EMPRESA, "&Abrir Empresa...");
  Item(arquivo, ID_ARQUIVO_FECHAR_EMPRESA, "&Fechar Empresa");
  arquivo->AppendSeparator();
  Item(arquivo, ID_ARQUIVO_PROPRIEDADES, "&Propriedades...");
  arquivo->AppendSeparator();
  Item(arquivo, ID_APP_EXIT, "&Sair");
  barra->Append(arquivo, U("&Arquivo"));

  auto* exibir = new wxMenu();
  // These two must be check items, because the frame's update handler sets their tick from whether
  // each bar is shown.
  exibir->AppendCheckItem(IdComandoWx(ID_EXIBIR_BARRA_FERRAMENTAS), U("Barra de &Ferramentas"),
                          PromptComando(ID_EXIBIR_BARRA_FERRAMENTAS));
  exibir->AppendCheckItem(IdComandoWx(ID_VIEW_STATUS_BAR), U("Barra de &Status"), PromptComando(ID_VIEW_STATUS_BAR));
  exibir->AppendSeparator();
  Item(exibir, ID_EXIBIR_EMPRESA_FILIAIS, "&Empresa/Filiais...");
  auto* orcadoRealizado = new wxMenu();
  Item(orcadoRealizado, ID_ORCADO_REALIZADO_COMPETENCIA, "&Orçamentos por Competência...");
  Item(orcadoRealizado, ID_ORCADO_REALIZADO_CAIXA, "Orçamentos por &Caixa...");
  exibir->AppendSubMenu(orcadoRealizado, U("&Orçado/Realizado"));
  barra->Append(exibir, U("E&xibir"));

  auto* cadastros = new wxMenu();
  Item(cadastros, ID_CADASTROS_USUARIOS, "&Usuários...");
  Item(cadastros, ID_CADASTROS_EMPRESA_FILIAIS, "&Empresa/Filiais...");
  cadastros->AppendSeparator();
  auto* plano = new wxMenu();
  Item(plano, ID_PLANO_EMPRESARIAL_CONTABIL, "&Contábil...");
  Item(plano, ID_PLANO_EMPRESARIAL_GERENCIAL, "&Gerencial...");
  plano->AppendSeparator();
  Item(plano, ID_PLANO_EMPRESARIAL_RELACIONAMENTO, "&Relacionamento Contábil/Gerencial...");
  Item(plano, ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, "Percentual de Rateio (&Automático)...");
  Item(plano, ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR, "Percentual de Rateio (&Só Definir)...");
  cadastros->AppendSubMenu(plano, U("&Plano Zivadadorer"));
  Item(cadastros, ID_CADASTROS_PLANO_ALTERNATIVO, "Plano &Alternativo...");
  barra->Append(cadastros, U("&Cadastros"));

  auto* movimentos = new wxMenu();
  Item(movimentos, ID_MOVIMENTOS_COMPETENCIA, "&Orçamentos por Competência...");
  Item(movimentos, ID_MOVIMENTOS_CAIXA, "Orçamentos por &Caixa...");
  barra->Append(movimentos, U("&Movimentos"));

  // This call also binds the report handlers to the frame, so building the menu has an effect
  // beyond the returned bar.
  barra->Append(CriaMenuRelatorios(quadro), U(kTituloMenuRelatorios));

  auto* ajuda = new wxMenu();
  Item(ajuda, ID_HELP, "&Ajuda do Norvo");
  Item(ajuda, ID_HELP_INDEX, "&Conteúdo e Índice");
  ajuda->AppendSeparator();
  Item(ajuda, ID_AJUDA_ATUALIZACOES, "A&tualizações");
  ajuda->AppendSeparator();
  Item(ajuda, ID_APP_ABOUT, "&Sobre Norvo Vorevovav");
  barra->Append(ajuda, U("Aj&uda"));
  return barra;
}
