// CContaPlanoAlternativo: one alternative chart of accounts of a company, as
// the family's alternative-plan server keeps it, and the links of its plan
// accounts to ordinary accounting accounts. A plan link to a title account
// links every account the chart lists under it; a link to an account without
// sub-accounts links that account itself. The accounting report loads one
// when its filter names an alternative chart and asks, for an ordinary
// account, which plan accounts it belongs to.
//
// Both servers stay connected until the object goes away; a second load adds
// its links to those already held.
// REQUIRES: COM initialised on the calling thread; one caller at a time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "family/family_servers.h"
#include "foundation/com/vq_com_ptr.h"

class CContaPlanoAlternativo {
 public:
  // One link of an ordinary account to a plan account.
  struct vinculo_t {
    ULONG iContaPlano = 0;       // the plan account
    USHORT iIndicador = 0;       // the value of the plan's link entry
    BYTE cTipoConta = 0;         // kind of the linked sub-account (0 for a direct link)
    ULONG iContaReferencia = 0;  // for a sub-account of kind 'S', the number its text names
    ULONG iConta = 0;            // the ordinary account the plan's link entry names
    bool operator==(const vinculo_t&) const = default;
  };

  CContaPlanoAlternativo() = default;
  virtual ~CContaPlanoAlternativo() = default;
  CContaPlanoAlternativo(const CContaPlanoAlternativo&) = delete;
  CContaPlanoAlternativo& operator=(const CContaPlanoAlternativo&) = delete;

  // 0, E_INVALIDARG for a company name the plan server cannot take (more than
  // 29 characters), or the plan server's first failure (it is then released).
  HRESULT Carrega(const std::string& empresa, USHORT usuario, LONG sessao, LONG plano);
  // Forgets the links and the plan accounts of every earlier load (the
  // servers stay connected), so that the next load starts afresh.
  void Esquece();
  // Connects the chart-of-accounts server: 0, E_INVALIDARG for a company name
  // of more than 23 characters, or its failure.
  HRESULT ConectaServidorFinanceiro();

  // The plan accounts of an ordinary account, with the link's fields written
  // in; empty without links. 0 or the first failing read.
  HRESULT BuscaContas(ULONG conta, std::vector<tagREG_PLANO_ALT_PS>* contas);
  bool BuscaPrimeiraConta(ULONG conta, tagREG_PLANO_ALT_PS* registro);
  bool BuscaVinculos(ULONG conta, std::vector<vinculo_t>* vinculos) const;
  // A zeroed record, filled by the plan server when it is connected.
  HRESULT LeConta(LONG contaPlano, tagREG_PLANO_ALT_PS* registro);
  // REQUIRES: room for GetQuantidadeContasPlano() entries.
  void CopiaContasPlano(_ITEM_PLANO_ALTPS* destino) const;

  LONG GetQuantidadeContas() const { return m_iQuantidadeContas; }
  LONG GetQuantidadeContasPlano() const { return m_iQuantidadeContasPlano; }

 private:
  void VinculaContas(ULONG contaPlano);

  LONG m_iQuantidadeContas = 0;
  LONG m_iQuantidadeContasPlano = 0;
  std::string m_strEmpresa;
  USHORT m_iUsuario = 0;
  LONG m_lNumeroSecao = 0;
  LONG m_lPlano = 0;
  std::map<ULONG, std::vector<vinculo_t>> m_mapVinculos;
  CVQComPtr<IVQZB_PlanoAlternativo> m_pPlano;
  CVQComPtr<IVQZB_Plano> m_pPlanoContas;
  std::vector<_ITEM_PLANO_ALTPS> m_contasPlano;
};
