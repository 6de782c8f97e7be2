/*
 * Chooses an account from the accounting or the managerial chart by typed text, account number or
 * list position. Inicializa picks and opens the connection, and Contas reads the accepted accounts
 * on first use and keeps them. The selecting methods here end in Escolhe, which keeps record and
 * text in step; account number 0 means that none is chosen.
 */
#include "family/controls/pede_conta_ex.h"

#include <cstring>

#include "family/record_text.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

// Record fields have a fixed width and may fill it without a terminator, so the search for the end
// stops at the field's size.
std::string Campo(const char* campo, std::size_t tamanho) {
  return std::string(campo, strnlen(campo, tamanho));
}

std::string Apara(const std::string& texto) {
  const auto inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

}  // namespace

LONG CPedeContaEx::Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao, char cPlano) {
  if (cPlano == 'G')
    m_pConexao = std::make_unique<CConexaoPlanoGerencial>();
  else
    m_pConexao = std::make_unique<CConexaoPlanoContabil>();
  // The kept list and the choice belong to the earlier chart, so both are dropped before the new
  // one is opened.
  m_contas.clear();
  m_bListou = false;
  Escolhe(nullptr);
  return m_pConexao->Inicializa(empresa, iUsuario, lNumeroSecao, '0', '0');
}

LONG CPedeContaEx::CriaServidor() { return m_pConexao ? m_pConexao->CriaServidor() : -1; }

IVQZB_Plano* CPedeContaEx::GetPlano() const { return m_pConexao ? m_pConexao->GetInterface() : nullptr; }

bool CPedeContaEx::Aceita(const _RegContaPS& conta) const {
  // With no types in m_strTipos no account is accepted.
  return conta.cTipo != 0 && m_strTipos.find(conta.cTipo) != std::string::npos;
}

const std::vector<_RegContaPS>& CPedeContaEx::Contas() const {
  // Without a connection the flag stays unset, so a call made too early does not prevent a later
  // load.
  if (m_bListou || !GetPlano()) return m_contas;
  // Set before the reads, so a failed one leaves an empty list that is returned as it is while the
  // flag stays set.
  m_bListou = true;
  IVQZB_Plano* plano = GetPlano();
  vq::platform::UniqueBstr todas(vq::platform::BstrFromCp1252("X"));
  LONG quantidade = 0;
  if (plano->BuscaQuantidade(todas.get(), 0, &quantidade) != S_OK || quantidade <= 0) return m_contas;
  std::vector<_REGCON_INDEXPS> indice(static_cast<std::size_t>(quantidade));
  if (plano->BuscaIndice(quantidade, indice.data()) != S_OK) return m_contas;
  for (const _REGCON_INDEXPS& entrada : indice) {
    _RegContaPS conta{};
    // The low 24 bits of an index entry are the number to read: 0x01000002 reads account 2.
    // Accounts that cannot be read or have another type are skipped, so the list may be shorter
    // than the index.
    if (m_pConexao->Le(entrada.iConta & 0xFFFFFFu, &conta) == 0 && Aceita(conta)) m_contas.push_back(conta);
  }
  return m_contas;
}

void CPedeContaEx::Escolhe(const _RegContaPS* conta) {
  if (conta) {
    // The record is copied, so the choice does not depend on the list's storage.
    m_conta = *conta;
    m_strTexto = GetClassificacao();
  } else {
    std::memset(&m_conta, 0, sizeof m_conta);
    m_strTexto.clear();
  }
}

void CPedeContaEx::SetText(ULONG iConta) {
  for (const _RegContaPS& c : Contas()) {
    // Number 0 is refused even if a listed record carries it, because it stands for no choice.
    if (c.iConta == iConta && iConta != 0) return Escolhe(&c);
  }
  Escolhe(nullptr);
}

void CPedeContaEx::Resolve() {
  const std::string texto = Apara(m_strTexto);
  if (!texto.empty()) {
    // A classification wins over a short code that reads the same ("3" may be both).
    for (const _RegContaPS& c : Contas()) {
      if (Campo(c.szClassificacao, sizeof c.szClassificacao) == texto) return Escolhe(&c);
    }
    for (const _RegContaPS& c : Contas()) {
      if (Campo(c.szCodigoReduzido, sizeof c.szCodigoReduzido) == texto) return Escolhe(&c);
    }
  }
  // Blank text, or text that matches nothing, clears the record and also the typed text.
  Escolhe(nullptr);
}

std::string CPedeContaEx::GetClassificacao() const {
  return Campo(m_conta.szClassificacao, sizeof m_conta.szClassificacao);
}

std::string CPedeContaEx::GetNome() const { return Campo(m_conta.szNome, sizeof m_conta.szNome); }

std::string CPedeContaEx::GetTipo() const { return m_conta.cTipo ? std::string(1, m_conta.cTipo) : ""; }

// Positions start at 1, so the third listed account gives 3; 0 means no choice, or a choice that
// is not in the list.
unsigned CPedeContaEx::GetPosicao() const {
  if (m_conta.iConta == 0) return 0;
  const auto& contas = Contas();
  for (std::size_t i = 0; i < contas.size(); ++i) {
    if (contas[i].iConta == m_conta.iConta) return static_cast<unsigned>(i + 1);
  }
  return 0;
}

void CPedeContaEx::SetPosicao(unsigned iPosicao) {
  const auto& contas = Contas();
  // The inverse of GetPosicao: 3 chooses element 2, while 0 or a position past the end clears the
  // choice.
  Escolhe(iPosicao >= 1 && iPosicao <= contas.size() ? &contas[iPosicao - 1] : nullptr);
}
