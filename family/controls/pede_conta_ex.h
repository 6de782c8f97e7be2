// CPedeContaEx: the control library's account picker, without its window. The
// user types an account's classification (or its short code) and the picker finds
// the account in the company's chart ('C' accounting, 'G' managerial) through the
// chart connection; it then knows the account's number (GetIndcon), classification,
// name and type letter, and its position in the chart's order (1 for the first
// account, 0 for none). Only accounts of the accepted types are found
// (SetTipoConta, "TAS" by default). The window (pede_conta_ex_wx) shows the text
// and offers the chart's accounts to choose from.
// REQUIRES: Inicializa before the other calls; one thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "family/conexao_plano.h"

class CPedeContaEx {
 public:
  CPedeContaEx() = default;
  CPedeContaEx(const CPedeContaEx&) = delete;
  CPedeContaEx& operator=(const CPedeContaEx&) = delete;

  // Company, user, session and chart letter; opens the chart connection.
  LONG Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao, char cPlano);
  LONG CriaServidor();
  // The chart's interface (owned by the picker); null before Inicializa.
  IVQZB_Plano* GetPlano() const;
  void SetTipoConta(const std::string& tipos) { m_strTipos = tipos; }

  // Shows the account with that number (0 or an unknown account: none).
  void SetText(ULONG iConta);
  // The typed text; Resolve finds the account it names (none when it names none).
  const std::string& GetTexto() const { return m_strTexto; }
  void SetTexto(const std::string& texto) { m_strTexto = texto; }
  void Resolve();

  ULONG GetIndcon() const { return m_conta.iConta; }
  std::string GetClassificacao() const;
  std::string GetNome() const;
  // The type letter as a text ("T" title, "A" analytic, ...; "" for none).
  std::string GetTipo() const;
  unsigned GetPosicao() const;
  // Picks the account at that position of the chart (0: none).
  void SetPosicao(unsigned iPosicao);
  // Every account the picker accepts, in the chart's order.
  const std::vector<_RegContaPS>& Contas() const;

 private:
  void Escolhe(const _RegContaPS* conta);
  bool Aceita(const _RegContaPS& conta) const;

  std::unique_ptr<CConexaoPlano> m_pConexao;
  std::string m_strTipos = "TAS";
  std::string m_strTexto;
  _RegContaPS m_conta{};
  mutable std::vector<_RegContaPS> m_contas;
  mutable bool m_bListou = false;
};
