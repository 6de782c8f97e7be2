// The financial module's servers as the program reaches them: the family's COM
// servers (receivables/payables and treasury created through InstanciaServidor
// with retries and diagnostics, the chart of accounts through the platform's
// creation without retries, all contexts), and an error reporter with the
// signature of the family's message library.
//
// REQUIRES: COM initialised on the calling thread. A created server is used by
// one thread at a time.
#pragma once

#include "server/financial/servidores_financeiros.h"

class CServidoresFinanceirosCom : public IServidoresFinanceiros {
 public:
  using Relator = LONG (*)(HRESULT hr, LONG mensagem, LONG componente, const char* empresa, const char* arquivo,
                           LONG linha, const char* dataCompilacao);

  explicit CServidoresFinanceirosCom(Relator relator) : m_relator(relator) {}

  HRESULT CriaRecPag(std::unique_ptr<IRecPagServidor>* servidor) override;
  HRESULT CriaTesouraria(std::unique_ptr<ITesourariaServidor>* servidor) override;
  HRESULT CriaPlanoContas(std::unique_ptr<IPlanoContasServidor>* servidor) override;
  void RelataErro(HRESULT hr, LONG mensagem, LONG componente, const std::string& empresa, const char* arquivo,
                  LONG linha, const char* dataCompilacao) override;

 private:
  Relator m_relator;
};
