// CFinanceiro: the realised values of the financial module as entries of the
// accounting module's form. It fetches the receivable and payable titles and
// the treasury entries of a period through CRecPagTes, turns every accounting
// split (and, when asked, every managerial split of it) into an amount on an
// account, branch and month, and accumulates the amounts into one entry per
// account, managerial account, branch, month and source flag. The reports and
// the realised monthly balance then read these entries as they read the
// accounting files.
//
// Two loads: by competence, a title counts with its full split amounts on one
// of its own dates; by cash, a title counts through its settlements in the
// period, prorated and dated by each, and the open amounts of the titles are
// totalled in m_mapTotaisTitulos. Each load replaces what an earlier load of
// the object accumulated.
//
// REQUIRES: Inicializa, then loads, then the readers; one thread at a time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/entries/reg_lancamento.h"
#include "server/financial/chave_composta_titulo.h"
#include "server/financial/rec_pag_tes.h"
#include "server/financial/servidores_financeiros.h"

class CFinanceiro {
 public:
  // One accumulated entry. The two parts have the layouts of the entry files.
  struct REGLANFIN {
    REG_LANCAMENTO_CONTABIL contabil;
    REG_LANCAMENTO_GERENCIAL gerencial;  // zero unless managerial splits were asked for
    WORD iMesAno;
  };

  // Through the given servers. REQUIRES: `servidores` outlives the object.
  explicit CFinanceiro(IServidoresFinanceiros& servidores);
  CFinanceiro(const CFinanceiro&) = delete;
  CFinanceiro& operator=(const CFinanceiro&) = delete;
  virtual ~CFinanceiro();

  // Binds the documents to the company and creates and opens the chart server;
  // the chart's failure is returned. A company name longer than the chart's
  // 23 characters is refused with E_INVALIDARG.
  HRESULT Inicializa(const std::string& empresa, WORD usuario, LONG sessao);

  // Months are month numbers, first to last; `gerencial` nonzero asks for the
  // managerial splits. 0, or the first failure.
  HRESULT CarregaCompetencia(WORD mesInicial, WORD mesFinal, BYTE gerencial);
  HRESULT CarregaCaixa(WORD mesInicial, WORD mesFinal, BYTE gerencial);

  // Adds the open amounts of the titles the request selects to
  // m_mapTotaisTitulos (a part of CarregaCaixa).
  void TotalizaTitulos(CRecPagTes::PEDIDO_TITULOS pedido);

  // Adds the split's amount (with the managerial flag, the managerial split's)
  // to the entry of its key, creating the entry; returns 0.
  HRESULT AcumulaLancamento(CRecPagTes::REG_CONTA conta, REG_CONTA_GERENCIAL gerencial, WORD dia, BYTE marca);

  // The entry at the cursor, which then advances: 0; after the last entry the
  // cursor goes back to the first and the answer is -1.
  HRESULT BuscaProximoLancamento(REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno);
  // Entry n, 1-based: 0, or -1 outside 1 .. the number of entries.
  HRESULT BuscaRateioGerencial(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) const;
  HRESULT BuscaLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) const;

  LONG GetQuantidadeLancamentos() const { return static_cast<LONG>(m_lancamentos.size()); }

  // Open title amounts of the cash load, by (account, managerial account or 0,
  // branch, month, flag); read by the accounting report.
  MapaTotaisTitulos m_mapTotaisTitulos;
  LONG m_cursor = 0;

 private:
  using RegistroConta = std::array<BYTE, kTamanhoRegContaPS>;

  // Starts a load: the earlier entries and totals go.
  void IniciaCarga(BYTE gerencial);
  // The account's chart record from the cache or the chart server, which
  // caches it only when it was read.
  HRESULT LeConta(DWORD conta, RegistroConta& registro);
  // Accumulates a split with its own amounts: alone, or once per managerial split.
  template <class Gerenciais>
  HRESULT AcumulaRateio(CRecPagTes::REG_CONTA conta, WORD gerenciais, const Gerenciais& gerencial, WORD dia,
                        BYTE marca);
  HRESULT CarregaTitulos(const CRecPagTes::PEDIDO_TITULOS& pedido, std::size_t campoData);
  HRESULT CarregaBaixas(const CRecPagTes::PEDIDO_TITULOS& pedido, WORD diaInicial, WORD diaFinal);
  HRESULT CarregaLancamentos(WORD diaInicial, WORD diaFinal, bool inverteLados);

  IServidoresFinanceiros* m_servidores;
  CRecPagTes m_documentos;
  std::unique_ptr<IPlanoContasServidor> m_pPlano;
  std::unordered_map<DWORD, RegistroConta> m_mapContas;
  std::vector<REGLANFIN> m_lancamentos;
  std::unordered_map<ChaveCompostaTitulo, std::size_t, HashChaveCompostaTitulo> m_indice;
  BYTE m_cGerencial = 0;
};
