// The command ids of VEKGUI's main menu and tool bar (resource 128), as the menu,
// the tool bar, the document and the frame share them. The report commands' ids
// are in comandos_relatorio.h.
#pragma once

inline constexpr int ID_ARQUIVO_ABRIR_EMPRESA = 32771;
inline constexpr int ID_ARQUIVO_FECHAR_EMPRESA = 32772;
inline constexpr int ID_ARQUIVO_PROPRIEDADES = 32816;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_EXIBIR_BARRA_FERRAMENTAS = 32795;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_EXIBIR_EMPRESA_FILIAIS = 32803;
inline constexpr int ID_ORCADO_REALIZADO_COMPETENCIA = 32829;
inline constexpr int ID_ORCADO_REALIZADO_CAIXA = 32830;
inline constexpr int ID_CADASTROS_USUARIOS = 32836;
inline constexpr int ID_CADASTROS_EMPRESA_FILIAIS = 32837;
inline constexpr int ID_CADASTROS_HISTORICOS = 32838;
inline constexpr int ID_PLANO_EMPRESARIAL_CONTABIL = 32799;
inline constexpr int ID_PLANO_EMPRESARIAL_GERENCIAL = 32840;
inline constexpr int ID_PLANO_EMPRESARIAL_RELACIONAMENTO = 32841;
inline constexpr int ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO = 32842;
inline constexpr int ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR = 32843;
inline constexpr int ID_CADASTROS_PLANO_ALTERNATIVO = 32847;
inline constexpr int ID_MOVIMENTOS_COMPETENCIA = 32818;
inline constexpr int ID_MOVIMENTOS_CAIXA = 32819;
inline constexpr int ID_HELP = 57670;
inline constexpr int ID_HELP_INDEX = 57666;
inline constexpr int ID_AJUDA_ATUALIZACOES = 32821;
inline constexpr int ID_APP_ABOUT = 57664;
