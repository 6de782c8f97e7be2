// A report writer for engine tests: it writes nothing and records every call, in
// order, as one text each, e.g.
//
//   AbreRelatorio(ACME,1,7,ACME Ltda,OR,OPR,OPR001.tmp,opr.mod,0)=0
//   GetQtdeCampos()=2            GetCampoEscolhido(0)=101
//   Adiciona("1.1.01",10)        text cells, Windows-1252 shown as UTF-8
//   Adiciona(u16:2113,2)         data cells of 2 bytes; cy:12.3400 for 8 bytes
//   AdicionaDetalhe(101,1,10,0,"",1)
//   AdicionaColunaDinamica(901,"Orçado 01/24",17,D,A)
//   InicializaLinha()  SetSaltoPagina()  FinalizaLinha()  AdicionaLinha(" ")
//   SetCabecalhoPeriodo(2113,2124,2)  SetFormatoData(1)  EhCampoDisplay(199)=0
//   GeraRelatorio()=0  FechaRelatorio()
//
// The model's fields and the results of AbreRelatorio and GeraRelatorio are set by
// the test.
#pragma once

#include <string>
#include <vector>

#include "family/report_writer/monta_relatorio.h"

namespace vq::report_writer {

class RecordingReportWriter : public CMontaRelatorio {
 public:
  std::vector<USHORT> model_fields;
  LONG open_result = 0;
  LONG generate_result = 0;
  std::vector<std::string> calls;

  // The calls joined, one a line.
  std::string Transcript() const;
  // The calls whose text starts with the prefix ("Adiciona(" ...).
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

  LONG AbreRelatorio(const std::string& strEmpresa, USHORT iUsuario, LONG lNumeroSecao,
                     const std::string& strNomeEmpresa, const std::string& strModulo, const std::string& strTipo,
                     const std::string& strArquivo, const std::string& strModelo, LONG iOpcao) override;
  void FechaRelatorio() override;
  void SetCabecalhoPeriodo(USHORT iMesAnoInicial, USHORT iMesAnoFinal, BYTE cTipo) override;
  void SetFormatoData(int bAno4Casas) override;
  USHORT GetQtdeCampos() override;
  void GetCampoEscolhido(USHORT iPosicao, USHORT* piCampo) override;
  bool EhCampoDisplay(USHORT iCampo) override;
  void InicializaLinha() override;
  void SetSaltoPagina() override;
  void Adiciona(const char* szTexto, USHORT iTamanho) override;
  void Adiciona(const void* pDados, USHORT iTamanho) override;
  void AdicionaDetalhe(USHORT iCampo, USHORT iTipo, USHORT iTamanho, BYTE iDecimais, const char* szTitulo,
                       bool bExibe) override;
  void AdicionaColunaDinamica(USHORT iColuna, const char* szTitulo, USHORT iTamanho, char cAlinhamento,
                              char cAjuste) override;
  void FinalizaLinha() override;
  void AdicionaLinha(const char* szTexto) override;
  LONG GeraRelatorio() override;
};

}  // namespace vq::report_writer
