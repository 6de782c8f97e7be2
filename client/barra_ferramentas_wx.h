// Tool bar 128 of the main frame: its buttons in order (0 = separator), their
// tool tips and status-bar prompts, and the 16 x 16 images, drawn by the program.
// REQUIRES: the toolkit is initialised (images are drawn on a display).
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <array>

inline constexpr int ID_ARQUIVO_ABRIR_EMPRESA = 32771;
inline constexpr int ID_ARQUIVO_FECHAR_EMPRESA = 32772;
inline constexpr int ID_EXIBIR_BARRA_FERRAMENTAS = 32795;
inline constexpr int ID_PLANO_EMPRESARIAL_CONTABIL = 32799;
inline constexpr int ID_EXIBIR_EMPRESA_FILIAIS = 32803;
inline constexpr int ID_MOVIMENTOS_COMPETENCIA = 32818;
inline constexpr int ID_MOVIMENTOS_CAIXA = 32819;
inline constexpr int ID_ORCADO_REALIZADO_COMPETENCIA = 32829;
inline constexpr int ID_ORCADO_REALIZADO_CAIXA = 32830;
inline constexpr int AFX_IDW_TOOLBAR = 59392;

inline constexpr std::array<int, 13> kBotoesBarra = {
    ID_ARQUIVO_ABRIR_EMPRESA,        ID_ARQUIVO_FECHAR_EMPRESA, 0, ID_EXIBIR_EMPRESA_FILIAIS, 0,
    ID_PLANO_EMPRESARIAL_CONTABIL,   0,  ID_ORCADO_REALIZADO_COMPETENCIA, ID_ORCADO_REALIZADO_CAIXA, 0,
    ID_MOVIMENTOS_COMPETENCIA,       ID_MOVIMENTOS_CAIXA,
};

// The command's prompt and tool tip (the two parts of its string resource).
wxString PromptComando(int id);
wxString DicaComando(int id);
wxBitmap ImagemBotao(int id);
