// The COM class of the registry of customers, suppliers, representatives and
// carriers (VQZB_CFRT), a thin shell over CfrtServer (cfrt_server.h): texts
// arrive as BSTRs and leave as Windows-1252.
#pragma once

#include "family/cfrt_server.h"
#include "family/family_objects.h"

namespace vq::family {

// Exposes the registry as one COM object whose methods hand their work to the server it holds,
// which is its only data member. The vtable slots are fixed by IVQZB_CFRT, so the order of the
// declarations here has no effect on callers, while a parameter type that departs from the
// interface fails to compile because of override. Inicializa carries the company, user and session
// number to the server. Reads fill records that the caller provides, and writes receive theirs by
// value.
class CVQZB_CFRT : public FamilyObject<CVQZB_CFRT, &CLSID_VQZB_CFRT, IVQZB_CFRT, 12> {
 public:
  // Since records to be written are passed by value, their size is part of the binary interface: a
  // record that grows or shrinks breaks callers built with the former layout.
  HRESULT GravaCadastro(_REG_CFRTPS cadastro, BSTR bsTexto1, BSTR bsTexto2) override;
  HRESULT GravaPessoal2(ULONG iCodigo, _CFRT_PESSOAL2PS secao) override;
  HRESULT GravaJuridica(ULONG iCodigo, _CFRT_JURIDICAPS secao) override;
  HRESULT GravaEndereco(ULONG iCodigo, _CFRT_ENDERECOPS secao) override;
  HRESULT GravaPercentuais(ULONG iCodigo, _CFRT_PERCENTUAISPS percentuais) override;
  HRESULT GravaFinanceiro(ULONG iCodigo, _CFRT_FINANCEIROPS secao) override;
  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) override;
  // The two texts are BSTRs for the caller to free, and null unless the result is S_OK.
  HRESULT LeCadastro(ULONG iCodigo, ULONG iSecoes, _REG_CFRTPS* pCadastro, BSTR* pbsTexto1, BSTR* pbsTexto2) override;
  HRESULT LeJuridica(ULONG iCodigo, _CFRT_JURIDICAPS* pSecao) override;
  HRESULT LePessoal(ULONG iCodigo, _CFRT_PESSOALPS* pSecao) override;
  HRESULT LePessoal2(ULONG iCodigo, _CFRT_PESSOAL2PS* pSecao) override;
  HRESULT LeEndereco(ULONG iCodigo, _CFRT_ENDERECOPS* pSecao) override;
  HRESULT LeInfoExtrasSecao(ULONG iCodigo, _CFRT_INFOEXTRASPS* pSecao) override;
  HRESULT BuscaQuantidadeNomes(BSTR bsLetra, LONG* plQuantidade) override;
  HRESULT BuscaNomes(LONG lQuantidade, _CFRT_NOMEPS* pNomes) override;
  HRESULT LeVarios(LONG lQuantidade, const ULONG* pCodigos, _CFRT_BRUTOPS* pRegistros) override;
  HRESULT IniciaSelecao(BSTR bsTipo, BSTR bsSegundo, LONG* plTotal) override;
  HRESULT BuscaCodigos(LONG lQuantidade, ULONG* pCodigos) override;
  HRESULT GravaPessoal(ULONG iCodigo, _CFRT_PESSOALPS secao) override;
  HRESULT LeFinanceiro(ULONG iCodigo, _CFRT_FINANCEIROPS* pSecao) override;
  HRESULT GravaRegistro192(USHORT iChave, _CFRT_REGISTRO192PS registro) override;
  HRESULT LeRegistro192(USHORT iChave, _CFRT_REGISTRO192PS* pRegistro) override;
  HRESULT BuscaRegistro192(LONG lPrimeiro, LONG lSegundo, _CFRT_REGISTRO192PS* pRegistro) override;
  HRESULT BuscaNumero(USHORT* piNumero) override;
  HRESULT GravaRegistros192(LONG lQuantidade, const _CFRT_REGISTRO192PS* pRegistros) override;
  HRESULT LeBanco(USHORT iBanco, _CFRT_BANCOPS* pSecao) override;
  HRESULT GravaBanco(ULONG iCodigo, _CFRT_BANCOPS secao) override;
  HRESULT LePercentuais(ULONG iCodigo, _CFRT_PERCENTUAISPS* pPercentuais) override;
  // Gives E_POINTER for a null piCodigo.
  HRESULT ReservaCodigo(ULONG* piCodigo) override;
  HRESULT Operacao35() override;
  HRESULT Operacao36(LONG a) override;
  HRESULT Operacao37(LONG a, LONG b) override;
  HRESULT Operacao38(LONG a) override;
  HRESULT Operacao39(LONG a, LONG b) override;
  HRESULT LeInfoExtras(ULONG iCodigo, _Reg_InfoExtras_PS* pInfo) override;
  // The middle parameter is 16 bits wide between two LONGs. The widths have to stay as the
  // interface has them, even though the argument text made from the values doesn't show them.
  HRESULT Operacao41(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao42(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao43(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao44(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao46() override;
  HRESULT Operacao47(_CFRT_BLOCO516PS bloco) override;
  HRESULT Operacao51(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao52(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao53(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao54(LONG a, LONG b) override;
  HRESULT Operacao55(LONG a0, LONG a1, LONG a2, LONG a3, LONG a4, LONG a5, LONG a6, LONG a7, LONG a8, LONG a9) override;
  HRESULT Operacao56(LONG a, LONG b) override;
  HRESULT Operacao57(LONG a, LONG b, SHORT c, LONG d) override;
  HRESULT Operacao58(LONG a, LONG b) override;
  HRESULT Operacao59(LONG a) override;
  HRESULT LeContato(ULONG iCodigo, _REG_ZB_CFRT_CONTATOPS* pContato) override;
  HRESULT Operacao62(LONG a, LONG b) override;
  // A null pValores counts as an empty list, whatever lQuantidade says; Operacao70 and Operacao71
  // treat theirs in the same way.
  HRESULT Operacao63(LONG lQuantidade, const LONG* pValores) override;
  HRESULT Operacao64(LONG a, LONG b) override;
  HRESULT Operacao65(LONG a, SHORT b, LONG c) override;
  HRESULT Operacao67() override;
  HRESULT Operacao68() override;
  HRESULT Operacao69() override;
  HRESULT Operacao70(SHORT a, LONG lQuantidade, const LONG* pValores) override;
  HRESULT Operacao71(LONG lQuantidade, const LONG* pValores) override;
  HRESULT Operacao72(LONG a) override;
  HRESULT Operacao73(LONG a, LONG b, LONG c) override;
  HRESULT IniciaLista() override;
  HRESULT TerminaLista() override;
  HRESULT LeLista(LONG lPrimeira, LONG lQuantidade, LONG* plUltima, _CFRT_LINHAPS* pLinhas) override;

 private:
  // Held by value, so each COM object has a server of its own, built and destroyed with it.
  CfrtServer server_;
};

}  // namespace vq::family
