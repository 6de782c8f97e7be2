/*
 * Passes COM calls on to server_ and returns its HRESULT. On the way, BSTRs coming in are turned
 * into Windows-1252 text, texts going out become BSTRs, and the numbered operations have their
 * arguments written into one string for the server's common Operacao method. That string is the
 * only form in which their values reach the server, so a change to its separators or order changes
 * what the server is told.
 */
#include "family/cfrt_object.h"

#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace vq::family {
namespace {

using vq::platform::BstrFromCp1252;
using vq::platform::Cp1252FromBstr;

// Joins the values in decimal with commas, left to right: 3 and -7 give "3,-7". The comma is added
// only once the text holds something, so none stands at the front. A BYTE or SHORT is promoted to
// int for std::to_string and comes out as a number, not a character.
template <class... Values>
std::string Arguments(Values... values) {
  std::string text;
  ((text += (text.empty() ? "" : ",") + std::to_string(values)), ...);
  return text;
}

// A null array, like a count of zero or less, gives an empty text, as the loop tests the pointer
// before it reads. The values 4 and 9 with count 2 give "4,9". The count must not exceed the
// array's length, which can't be seen from here.
std::string List(LONG count, const LONG* values) {
  std::string text;
  for (LONG i = 0; values && i < count; ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

}  // namespace

// The converted company text is a temporary that lives until the server call returns; the BSTR
// remains the caller's, as COM has it for in parameters.
HRESULT CVQZB_CFRT::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao) {
  return server_.Inicializa(Cp1252FromBstr(bsEmpresa), iUsuario, lNumeroSecao);
}

// Both text pointers are written whatever the result, so neither may be null. The BSTRs handed out
// become the caller's, to be released with SysFreeString.
HRESULT CVQZB_CFRT::LeCadastro(ULONG iCodigo, ULONG iSecoes, _REG_CFRTPS* pCadastro, BSTR* pbsTexto1, BSTR* pbsTexto2) {
  std::string t1, t2;
  // The tests below are for S_OK itself, so another success code such as S_FALSE also gives null
  // texts.
  const HRESULT hr = server_.LeCadastro(iCodigo, iSecoes, pCadastro, &t1, &t2);
  // The texts go out with a registration only; otherwise nothing is allocated.
  *pbsTexto1 = hr == S_OK ? BstrFromCp1252(t1) : nullptr;
  *pbsTexto2 = hr == S_OK ? BstrFromCp1252(t2) : nullptr;
  return hr;
}

HRESULT CVQZB_CFRT::LeJuridica(ULONG c, _CFRT_JURIDICAPS* p) { return server_.LeJuridica(c, p); }
HRESULT CVQZB_CFRT::LePessoal(ULONG c, _CFRT_PESSOALPS* p) { return server_.LePessoal(c, p); }
HRESULT CVQZB_CFRT::LePessoal2(ULONG c, _CFRT_PESSOAL2PS* p) { return server_.LePessoal2(c, p); }
HRESULT CVQZB_CFRT::LeEndereco(ULONG c, _CFRT_ENDERECOPS* p) { return server_.LeEndereco(c, p); }
HRESULT CVQZB_CFRT::LeInfoExtrasSecao(ULONG c, _CFRT_INFOEXTRASPS* p) { return server_.LeInfoExtrasSecao(c, p); }
HRESULT CVQZB_CFRT::LeFinanceiro(ULONG c, _CFRT_FINANCEIROPS* p) { return server_.LeFinanceiro(c, p); }
// Keyed by a 16-bit bank number, where the neighbouring reads take a registration code; GravaBanco
// takes a ULONG code.
HRESULT CVQZB_CFRT::LeBanco(USHORT b, _CFRT_BANCOPS* p) { return server_.LeBanco(b, p); }
HRESULT CVQZB_CFRT::LePercentuais(ULONG c, _CFRT_PERCENTUAISPS* p) { return server_.LePercentuais(c, p); }
HRESULT CVQZB_CFRT::LeInfoExtras(ULONG c, _Reg_InfoExtras_PS* p) { return server_.LeInfoExtras(c, p); }
HRESULT CVQZB_CFRT::LeContato(ULONG c, _REG_ZB_CFRT_CONTATOPS* p) { return server_.LeContato(c, p); }

// A null pointer is answered here with E_POINTER and doesn't reach the server.
HRESULT CVQZB_CFRT::ReservaCodigo(ULONG* piCodigo) { return piCodigo ? server_.ReservaCodigo(piCodigo) : E_POINTER; }
// The record arrives by value, so the caller's own stays as it was whatever the server does with
// this one. The same holds for the section writes that follow.
HRESULT CVQZB_CFRT::GravaCadastro(_REG_CFRTPS c, BSTR t1, BSTR t2) {
  return server_.GravaCadastro(c, Cp1252FromBstr(t1), Cp1252FromBstr(t2));
}
HRESULT CVQZB_CFRT::GravaPessoal(ULONG c, _CFRT_PESSOALPS s) { return server_.GravaPessoal(c, s); }
HRESULT CVQZB_CFRT::GravaPessoal2(ULONG c, _CFRT_PESSOAL2PS s) { return server_.GravaPessoal2(c, s); }
HRESULT CVQZB_CFRT::GravaJuridica(ULONG c, _CFRT_JURIDICAPS s) { return server_.GravaJuridica(c, s); }
HRESULT CVQZB_CFRT::GravaEndereco(ULONG c, _CFRT_ENDERECOPS s) { return server_.GravaEndereco(c, s); }
HRESULT CVQZB_CFRT::GravaBanco(ULONG c, _CFRT_BANCOPS s) { return server_.GravaBanco(c, s); }
HRESULT CVQZB_CFRT::GravaFinanceiro(ULONG c, _CFRT_FINANCEIROPS s) { return server_.GravaFinanceiro(c, s); }
HRESULT CVQZB_CFRT::GravaPercentuais(ULONG c, _CFRT_PERCENTUAISPS s) { return server_.GravaPercentuais(c, s); }

HRESULT CVQZB_CFRT::BuscaQuantidadeNomes(BSTR bsLetra, LONG* pl) { return server_.BuscaQuantidadeNomes(Cp1252FromBstr(bsLetra), pl); }
HRESULT CVQZB_CFRT::BuscaNomes(LONG n, _CFRT_NOMEPS* p) { return server_.BuscaNomes(n, p); }
HRESULT CVQZB_CFRT::LeVarios(LONG n, const ULONG* c, _CFRT_BRUTOPS* r) { return server_.LeVarios(n, c, r); }
HRESULT CVQZB_CFRT::IniciaSelecao(BSTR t, BSTR s, LONG* pl) {
  return server_.IniciaSelecao(Cp1252FromBstr(t), Cp1252FromBstr(s), pl);
}
HRESULT CVQZB_CFRT::BuscaCodigos(LONG n, ULONG* c) { return server_.BuscaCodigos(n, c); }
HRESULT CVQZB_CFRT::IniciaLista() { return server_.IniciaLista(); }
HRESULT CVQZB_CFRT::TerminaLista() { return server_.TerminaLista(); }
HRESULT CVQZB_CFRT::LeLista(LONG f, LONG n, LONG* l, _CFRT_LINHAPS* r) { return server_.LeLista(f, n, l, r); }

// The argument text holds the key alone; the record's contents are no part of it.
HRESULT CVQZB_CFRT::GravaRegistro192(USHORT k, _CFRT_REGISTRO192PS) { return server_.Operacao(24, Arguments(k)); }
HRESULT CVQZB_CFRT::LeRegistro192(USHORT k, _CFRT_REGISTRO192PS* r) { return server_.LeRegistro192(k, r); }
HRESULT CVQZB_CFRT::BuscaRegistro192(LONG a, LONG b, _CFRT_REGISTRO192PS* r) { return server_.BuscaRegistro192(a, b, r); }
HRESULT CVQZB_CFRT::BuscaNumero(USHORT* p) { return server_.BuscaNumero(p); }
// Here the text is just the count, "3" for three records.
HRESULT CVQZB_CFRT::GravaRegistros192(LONG n, const _CFRT_REGISTRO192PS*) { return server_.Operacao(28, Arguments(n)); }
HRESULT CVQZB_CFRT::Operacao35() { return server_.Operacao(35, ""); }
HRESULT CVQZB_CFRT::Operacao36(LONG a) { return server_.Operacao(36, Arguments(a)); }
HRESULT CVQZB_CFRT::Operacao37(LONG a, LONG b) { return server_.Operacao(37, Arguments(a, b)); }
HRESULT CVQZB_CFRT::Operacao38(LONG a) { return server_.Operacao(38, Arguments(a)); }
HRESULT CVQZB_CFRT::Operacao39(LONG a, LONG b) { return server_.Operacao(39, Arguments(a, b)); }
// Operations 41 to 44 share one parameter list, so only the number tells them apart: 1, 2 and 3
// reach the server as "1,2,3" each time.
HRESULT CVQZB_CFRT::Operacao41(LONG a, SHORT b, LONG c) { return server_.Operacao(41, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao42(LONG a, SHORT b, LONG c) { return server_.Operacao(42, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao43(LONG a, SHORT b, LONG c) { return server_.Operacao(43, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao44(LONG a, SHORT b, LONG c) { return server_.Operacao(44, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao46() { return server_.Operacao(46, ""); }
// The block is represented by its first and last byte as numbers: 1 at the front and 255 at the
// end give "1,255".
HRESULT CVQZB_CFRT::Operacao47(_CFRT_BLOCO516PS b) { return server_.Operacao(47, Arguments(b.cDados[0], b.cDados[515])); }
HRESULT CVQZB_CFRT::Operacao51(LONG a, SHORT b, LONG c) { return server_.Operacao(51, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao52(LONG a, SHORT b, LONG c) { return server_.Operacao(52, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao53(LONG a, SHORT b, LONG c) { return server_.Operacao(53, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao54(LONG a, LONG b) { return server_.Operacao(54, Arguments(a, b)); }
HRESULT CVQZB_CFRT::Operacao55(LONG a0, LONG a1, LONG a2, LONG a3, LONG a4, LONG a5, LONG a6, LONG a7, LONG a8, LONG a9) {
  return server_.Operacao(55, Arguments(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9));
}
HRESULT CVQZB_CFRT::Operacao56(LONG a, LONG b) { return server_.Operacao(56, Arguments(a, b)); }
HRESULT CVQZB_CFRT::Operacao57(LONG a, LONG b, SHORT c, LONG d) { return server_.Operacao(57, Arguments(a, b, c, d)); }
HRESULT CVQZB_CFRT::Operacao58(LONG a, LONG b) { return server_.Operacao(58, Arguments(a, b)); }
HRESULT CVQZB_CFRT::Operacao59(LONG a) { return server_.Operacao(59, Arguments(a)); }
HRESULT CVQZB_CFRT::Operacao62(LONG a, LONG b) { return server_.Operacao(62, Arguments(a, b)); }
HRESULT CVQZB_CFRT::Operacao63(LONG n, const LONG* v) { return server_.Operacao(63, List(n, v)); }
HRESULT CVQZB_CFRT::Operacao64(LONG a, LONG b) { return server_.Operacao(64, Arguments(a, b)); }
HRESULT CVQZB_CFRT::Operacao65(LONG a, SHORT b, LONG c) { return server_.Operacao(65, Arguments(a, b, c)); }
HRESULT CVQZB_CFRT::Operacao67() { return server_.Operacao(67, ""); }
HRESULT CVQZB_CFRT::Operacao68() { return server_.Operacao(68, ""); }
HRESULT CVQZB_CFRT::Operacao69() { return server_.Operacao(69, ""); }
// The semicolon sets the single value off from the list: 2 with the values 4 and 9 gives "2;4,9",
// and an empty list still leaves "2;".
HRESULT CVQZB_CFRT::Operacao70(SHORT a, LONG n, const LONG* v) {
  return server_.Operacao(70, std::to_string(a) + ";" + List(n, v));
}
// With no leading value the text is the list alone, so a null array and an empty one look the same
// to the server.
HRESULT CVQZB_CFRT::Operacao71(LONG n, const LONG* v) { return server_.Operacao(71, List(n, v)); }
HRESULT CVQZB_CFRT::Operacao72(LONG a) { return server_.Operacao(72, Arguments(a)); }
HRESULT CVQZB_CFRT::Operacao73(LONG a, LONG b, LONG c) { return server_.Operacao(73, Arguments(a, b, c)); }

}  // namespace vq::family
