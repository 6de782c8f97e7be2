// CDialogoLogico: a dialog's controls without a window, kept by control id: text,
// check state, enabled, shown, and the focus; radio groups read and set by the
// index of their checked button; message boxes through the foundation's
// CaixaMensagem; the dialog's end and result. A dialog's logic class derives from
// it and puts its initialisation, handlers, validation and data exchange on top;
// its toolkit view copies what the user does into these states, calls the
// handlers, and shows the states again after each (m_aoMudar).
//
// A control that was never touched reads as empty, unchecked, enabled and shown.
// REQUIRES: user-interface thread only.
#pragma once

#include <functional>
#include <array>
#include <cstddef>
#include <map>
#include <string>

#include "platform/win_types.h"

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancelar = 2;

struct ESTADO_CONTROLE {
  std::string texto;
  int iCheck = 0;
  bool bHabilitado = true;
  bool bVisivel = true;
};

class CDialogoLogico {
 public:
  virtual ~CDialogoLogico() = default;

  std::string GetTexto(int id) const;
  void SetTexto(int id, const std::string& texto);
  int GetCheck(int id) const;
  void SetCheck(int id, int estado);
  bool Habilitado(int id) const;
  void Habilita(int id, bool habilitado);
  bool Visivel(int id) const;
  void Mostra(int id, bool visivel);

  // The index of the checked button of the group, −1 when none.
  int GetRadio(const int* grupo, std::size_t n) const;
  template <std::size_t N>
  int GetRadio(const std::array<int, N>& grupo) const {
    return GetRadio(grupo.data(), N);
  }
  // Checks the button at the index and clears the others (−1 clears all).
  void SetRadio(const int* grupo, std::size_t n, int indice);
  template <std::size_t N>
  void SetRadio(const std::array<int, N>& grupo, int indice) {
    SetRadio(grupo.data(), N, indice);
  }

  int GetFocus() const { return m_iFoco; }
  void SetFocus(int id) { m_iFoco = id; }

  // A box (caption and style given) through CaixaMensagem; its answer.
  int MessageBox(const std::string& texto, const std::string& titulo, UINT estilo);

  // A validation message: caption "Norvo Vorevovav", exclamation icon, and the
  // focus to the control at fault; the dialog stays open.
  void AvisoValidacao(const std::string& texto, int idFoco);

  void EndDialog(int resultado);
  bool Terminado() const { return m_bTerminado; }
  int Resultado() const { return m_iResultado; }
  // Opens again (a modal dialog shown once more).
  void Reabre() {
    m_bTerminado = false;
    m_iResultado = 0;
  }

  // Every control with a state, for the view.
  const std::map<int, ESTADO_CONTROLE>& Controles() const { return m_controles; }

  // Asked after the logic changed states the view shows.
  std::function<void()> m_aoMudar;

 protected:
  void Avisa() const {
    if (m_aoMudar) m_aoMudar();
  }

 private:
  const ESTADO_CONTROLE& Le(int id) const;

  std::map<int, ESTADO_CONTROLE> m_controles;
  int m_iFoco = 0;
  bool m_bTerminado = false;
  int m_iResultado = 0;
};
