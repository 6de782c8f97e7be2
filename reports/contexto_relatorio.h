// CContextoRelatorio: what a report object learns about its company, user and
// session from outside the budget files: the accounting module's data folder, the
// branches the user may see, the entry codes hidden from the user and the
// accounting module's year format. It walks the accounting module's monthly entry
// files ("CNLCmmyy.DAT") over a period and hands out only the entries the user may
// see; it also reads the apportionments of an entry ("CNLGmmyy.DAT"), converts
// amounts by index values and reads and writes the accounting module's report
// register "CNRELCAD.DAT".
//
// An entry is visible unless it is deleted, its branch is outside 0 to 999 or not
// permitted, or its code is one of the user's restricted codes. A month without an
// entry file gets an empty one, created in the accounting folder; a company
// without an accounting folder has no entries and nothing is created. A month
// file is walked by the records it holds when it is opened; one that cannot be
// opened, measured or read ends the walk with its error.
//
// REQUIRES: Inicializa before a walk; a walk is SetPeriodo, ProximoLancamentoContabil
// until it returns nonzero, FechaLancamentosContabeis; one walk and one thread at a
// time per context. After a failed Inicializa, Pronto() is false and the walk
// finds nothing (it never reads a table that was not loaded).
#pragma once

#include <memory>
#include <string>

#include "family/family_servers.h"
#include "foundation/recfile/vq_arq.h"
#include "platform/bstr.h"
#include "platform/currency.h"
#include "platform/win_types.h"
#include "server/entries/reg_lancamento.h"

class CContextoRelatorio {
 public:
  // Capacity of the user's restricted-code list.
  static constexpr int kMaximoCodigosRestritos = 100;
  // Record lengths of the accounting module's files.
  static constexpr int kTamanhoLancamento = 46;
  static constexpr int kTamanhoRateio = 20;
  static constexpr int kTamanhoCadastro = 100;
  // The walk's result once the period is exhausted.
  static constexpr LONG kFimPeriodo = 1;

  CContextoRelatorio();
  ~CContextoRelatorio();
  CContextoRelatorio(const CContextoRelatorio&) = delete;
  CContextoRelatorio& operator=(const CContextoRelatorio&) = delete;

  // kind 0: realised values from the accounting entries (restricted codes and the
  // year format are loaded); 1: from the financial module. 0 or the first failing
  // result of an outside server. A repeated call starts afresh.
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao, BYTE cTipo);
  // Whether the last Inicializa succeeded.
  bool Pronto() const { return m_bPronto; }
  LONG LiberaBuffers();

  LONG SetPeriodo(USHORT iDiaInicial, USHORT iDiaFinal);
  // 0 with the next visible entry, its month and record number; 1 past the period;
  // otherwise the error of a month's file.
  LONG ProximoLancamentoContabil(REG_LANCAMENTO_CONTABIL* pLancamento, USHORT* piMesAno, LONG* plRegistro);
  void FechaLancamentosContabeis();

  // The apportionments of one entry of the current month, from the given first
  // record: 0 with one, -1 at the end of the entry's group, else a file error.
  LONG ProximoLancamentoGerencial(REG_LANCAMENTO_GERENCIAL* pRateio, LONG lPrimeiroRegistro);
  LONG FechaLancamentosGerenciais();

  HRESULT SetIndexador(BSTR bsEmpresa, USHORT iPrimeiraPosicao, USHORT iUltimaPosicao);
  void ConverteValorIndexador(USHORT iPosicao, CY* pValor) const;

  LONG LeRegistroCadastro(USHORT iRegistro, BYTE* pRegistro);
  LONG GravaRegistroCadastro(USHORT iRegistro, const BYTE* pRegistro);

  const std::string& GetNomeEmpresa() const { return m_strNomeEmpresa; }
  USHORT GetUsuario() const { return m_iUsuario; }
  LONG GetNumeroSecao() const { return m_lNumeroSecao; }
  const char* GetDiretorio() const { return m_szDiretorio; }
  BYTE GetAno4CasasContabil() const { return m_bAno4CasasContabil; }
  BYTE GetIndexador() const { return m_bIndexador; }
  // The branch table and the restricted codes; null when not loaded.
  const _PERMISSAO_FILIAISPS* GetPermissaoFiliais() const { return m_pPermissaoFiliais.get(); }
  const USHORT* GetCodigosRestritos() const { return m_pCodigosRestritos.get(); }
  // Whether the user may see an entry of this branch.
  bool FilialVisivel(SHORT iFilial) const;
  // Whether the user may see the entry: not deleted, of a visible branch, and
  // without one of the user's restricted codes.
  bool Visivel(const REG_LANCAMENTO_CONTABIL& lancamento) const;

  // The file whose opening last ended a walk of any context of the process.
  static std::string GetArquivoErro();

 private:
  LONG AbreMes(CVQarq& arquivo, const char* prefixo, int tamanhoRegistro);
  HRESULT CarregaRestricoes(BSTR bsEmpresa, USHORT iUsuario);
  HRESULT CarregaFormatoAno(BSTR bsEmpresa);
  HRESULT CarregaPermissoes();
  USHORT PosicaoIndexador(LONG lDia) const;

  LONG m_lNumeroSecao = 0;
  std::unique_ptr<_PERMISSAO_FILIAISPS> m_pPermissaoFiliais;
  std::unique_ptr<USHORT[]> m_pCodigosRestritos;
  std::string m_strNomeEmpresa;
  USHORT m_iUsuario = 0;
  char m_szDiretorio[260] = {};  // every folder the registry may name fits
  std::string m_strEmpresaIndexador;
  std::unique_ptr<CY[]> m_pIndexador;
  BYTE m_bAno4CasasContabil = 0;
  BYTE m_bIndexador = 0;
  USHORT m_iIndexadorInicial = 0;
  USHORT m_iIndexadorUltimo = 0;
  LONG m_lRegistroGerencial = 0;
  LONG m_lChaveGerencial = 0;
  LONG m_lRegistro = 0;
  LONG m_lQuantidadeLancamentos = 0;  // records of the month file being walked
  LONG m_iStatus = 0;
  CVQarq m_arqGerencial;
  CVQarq m_arqLancamentos;
  USHORT m_iMesAnoGerencial = 0;
  USHORT m_iMesAnoInicial = 0;
  USHORT m_iMesAnoFinal = 0;
  USHORT m_iMesAnoAtual = 0;
  USHORT m_iMesAnoAberto = 0;
  char m_szMesAno[16] = {};
  char m_szArquivo[280] = {};  // the folder and a file name
  bool m_bPronto = false;
};
