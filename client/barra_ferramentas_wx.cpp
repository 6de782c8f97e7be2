/*
 * Gives the main frame's commands their texts and draws the tool bar images in code. The two text
 * functions look an id up in one constant table and convert the UTF-8 literal found there.
 * ImagemBotao clears a small bitmap to a key colour, draws the picture chosen by the id over it
 * and then turns the key colour into the mask. An id without an entry gives an empty string, and
 * one without a picture gives a wholly transparent image.
 */
#include "client/barra_ferramentas_wx.h"

#include <wx/dcmemory.h>

namespace {

struct TextoComando {
  int id;
  const char* prompt;  // UTF-8
  const char* dica;
};

// Searched from the top by id, so the order of the rows carries no meaning. An empty dica yields
// an empty tool tip.
constexpr TextoComando kTextos[] = {
    {ID_ARQUIVO_ABRIR_EMPRESA, "Abrir empresa", "Abrir Empresa"},
    {ID_ARQUIVO_FECHAR_EMPRESA, "Fechar empresa", "Fechar Empresa"},
    {ID_EXIBIR_BARRA_FERRAMENTAS, "Exibir ou ocultar barra de ferramentas", ""},
    {ID_PLANO_EMPRESARIAL_CONTABIL, "Cadastrar plano empresarial", "Plano Zivadadorer"},
    {ID_EXIBIR_EMPRESA_FILIAIS, "Ativar ou desativar empresa/filiais", "Empresa/Filiais"},
    {ID_MOVIMENTOS_COMPETENCIA, "Efetuar orçamentos por competência", "Orçamentos por Competência"},
    {ID_MOVIMENTOS_CAIXA, "Efetuar orçamentos por caixa", "Orçamentos por Caixa"},
    {ID_ORCADO_REALIZADO_COMPETENCIA, "Exibir orçado/realizado - orçamentos por competência",
     "Orçado/Realizado - Orçamentos por Competência"},
    {ID_ORCADO_REALIZADO_CAIXA, "Exibir orçado/realizado - orçamentos por caixa",
     "Orçado/Realizado - Orçamentos por Caixa"},
    {ID_ARQUIVO_PROPRIEDADES, "Configurar propriedades", ""},
    {ID_AJUDA_ATUALIZACOES, "Exibir arquivo de atualizações", ""},
    {ID_CADASTROS_USUARIOS, "Cadastrar usuários", ""},
    {ID_CADASTROS_EMPRESA_FILIAIS, "Cadastrar empresa/filiais", ""},
    {ID_CADASTROS_HISTORICOS, "Históricos", "Históricos"},
    {ID_PLANO_EMPRESARIAL_GERENCIAL, "Cadastrar plano empresarial - gerencial", ""},
    {ID_PLANO_EMPRESARIAL_RELACIONAMENTO, "Cadastrar plano empresarial - relacionamento contábil/gerencial", ""},
    {ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, "Cadastrar plano empresarial - percentual de rateio (automático)", ""},
    {ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR, "Cadastrar plano empresarial - percentual de rateio (só definir)", ""},
    {ID_APP_ABOUT, "Exibir informações do aplicativo, número da versão e direitos autorais", ""},
    {ID_APP_EXIT, "Sair do aplicativo", ""},
    {ID_HELP_INDEX, "Exibir conteúdo e índice da ajuda", ""},
    {ID_VIEW_STATUS_BAR, "Exibir ou ocultar barra de status", ""},
};

// The result points into the constant table and stays valid for the whole run; it is null for an
// id that has no row.
const TextoComando* Texto(int id) {
  for (const auto& t : kTextos)
    if (t.id == id) return &t;
  return nullptr;
}

void Pasta(wxDC& dc, const wxColour& cor) {
  dc.SetPen(wxPen(wxColour(120, 90, 10)));
  dc.SetBrush(wxBrush(cor));
  // The count passed to DrawPolygon must match these eight points; the polygon closes itself from
  // the last to the first.
  const wxPoint pasta[] = {{1, 4}, {6, 4}, {7, 3}, {10, 3}, {10, 5}, {14, 5}, {14, 13}, {1, 13}};
  dc.DrawPolygon(8, pasta);
}

// The bars share one base: 9 + 5, 5 + 9 and 2 + 12 all give 14, the row on which the axis is
// drawn.
void Barras(wxDC& dc, const wxColour& cor) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(cor));
  dc.DrawRectangle(2, 9, 3, 5);
  dc.DrawRectangle(6, 5, 3, 9);
  dc.DrawRectangle(10, 2, 3, 12);
  dc.SetPen(wxPen(wxColour(40, 40, 40)));
  dc.DrawLine(1, 14, 15, 14);
}

void Folha(wxDC& dc) {
  dc.SetPen(wxPen(wxColour(90, 90, 90)));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(2, 1, 10, 14);
  // Text lines fall at y = 4, 7 and 10.
  for (int y = 4; y < 13; y += 3) dc.DrawLine(4, y, 10, y);
  dc.SetPen(wxPen(wxColour(200, 120, 0), 2));
  dc.DrawLine(9, 13, 15, 7);
}

}  // namespace

wxString PromptComando(int id) {
  const TextoComando* t = Texto(id);
  return t ? wxString::FromUTF8(t->prompt) : wxString();
}

wxString DicaComando(int id) {
  const TextoComando* t = Texto(id);
  return t ? wxString::FromUTF8(t->dica) : wxString();
}

wxBitmap ImagemBotao(int id) {
  wxBitmap bmp(16, 16);
  {
    // The inner block ends the life of this DC, which releases the bitmap before the mask is built
    // from it and the image is returned.
    wxMemoryDC dc(bmp);
    // Magenta is the key colour. No picture below may use it, or those pixels would turn
    // transparent too.
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    switch (id) {
      case ID_ARQUIVO_ABRIR_EMPRESA:
        Pasta(dc, wxColour(250, 210, 80));
        break;
      case ID_ARQUIVO_FECHAR_EMPRESA:
        Pasta(dc, wxColour(200, 180, 120));
        dc.SetPen(wxPen(wxColour(200, 0, 0), 2));
        dc.DrawLine(8, 7, 14, 13);
        dc.DrawLine(14, 7, 8, 13);
        break;
      case ID_EXIBIR_EMPRESA_FILIAIS:
        dc.SetPen(wxPen(wxColour(60, 60, 90)));
        dc.SetBrush(wxBrush(wxColour(160, 170, 200)));
        dc.DrawRectangle(2, 3, 7, 12);
        dc.DrawRectangle(9, 7, 5, 8);
        dc.SetPen(*wxWHITE_PEN);
        for (int y = 5; y < 13; y += 3) dc.DrawLine(4, y, 7, y);
        break;
      case ID_PLANO_EMPRESARIAL_CONTABIL:
        dc.SetPen(wxPen(wxColour(40, 80, 140)));
        dc.DrawLine(3, 2, 3, 13);
        // Rows fall at y = 4, 7, 10 and 13. Each box starts one pixel higher and is 3 high, so the
        // first covers rows 3 to 5 and the next starts at 6.
        for (int y = 4; y <= 13; y += 3) {
          dc.DrawLine(3, y, 6, y);
          dc.SetBrush(wxBrush(wxColour(80, 140, 220)));
          dc.DrawRectangle(7, y - 1, 7, 3);
        }
        break;
      case ID_ORCADO_REALIZADO_COMPETENCIA:
        Barras(dc, wxColour(60, 120, 200));
        break;
      case ID_ORCADO_REALIZADO_CAIXA:
        Barras(dc, wxColour(30, 150, 80));
        break;
      case ID_MOVIMENTOS_COMPETENCIA:
        Folha(dc);
        break;
      case ID_MOVIMENTOS_CAIXA:
        // The sheet goes first because its white fill would cover the sign drawn on it.
        Folha(dc);
        dc.SetTextForeground(wxColour(30, 130, 60));
        dc.SetFont(wxFontInfo(7).Bold());
        dc.DrawText("$", 4, 3);
        break;
      default:
        break;
    }
  }
  // The bitmap takes ownership of the mask, so it is not deleted here.
  bmp.SetMask(new wxMask(bmp, wxColour(255, 0, 255)));
  return bmp;
}
