// Tool bar 128 of the main frame: its buttons in order (0 = separator), their
// tool tips and status-bar prompts, and the 16 x 16 images, drawn by the program.
// REQUIRES: the toolkit is initialised (images are drawn on a display).
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <array>

#include "client/ids_comandos.h"

inline constexpr std::array<int, 12> kBotoesBarra = {
    ID_ARQUIVO_ABRIR_EMPRESA,        ID_ARQUIVO_FECHAR_EMPRESA, 0, ID_EXIBIR_EMPRESA_FILIAIS, 0,
    ID_PLANO_EMPRESARIAL_CONTABIL,   0,  ID_ORCADO_REALIZADO_COMPETENCIA, ID_ORCADO_REALIZADO_CAIXA, 0,
    ID_MOVIMENTOS_COMPETENCIA,       ID_MOVIMENTOS_CAIXA,
};

// The command's prompt and tool tip (the two parts of its string resource).
wxString PromptComando(int id);
wxString DicaComando(int id);
wxBitmap ImagemBotao(int id);
