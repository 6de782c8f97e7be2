// The registry server of customers, suppliers, representatives and carriers
// (IVQZB_CFRT), answering from the company's CFRT registry (cfrt_registry.h):
//
//   9  Inicializa (company, user, session)
//   10 LeCadastro, 11 LeJuridica, 12 LePessoal, 13 LePessoal2, 14 LeEndereco,
//      15 LeInfoExtrasSecao, 23 LeFinanceiro, 29 LeBanco, 32 LePercentuais,
//      40 LeInfoExtras, 60 LeContato: a registration and its sections
//      (S_FALSE and a zeroed record for a code without one)
//   33 ReservaCodigo, 3 GravaCadastro, 21 GravaPessoal, 4 GravaPessoal2,
//      5 GravaJuridica, 6 GravaEndereco, 30 GravaBanco, 8 GravaFinanceiro,
//      7 GravaPercentuais: writing one, section by section
//   16 BuscaQuantidadeNomes, 17 BuscaNomes: the names under a letter
//   18 LeVarios: up to 20 registrations at once (code 0: an empty record)
//   19 IniciaSelecao, 20 BuscaCodigos: the codes of a kind
//   75 IniciaLista, 77 LeLista, 76 TerminaLista: the registrations as rows
//   24 to 73 (the further operations): logged, answered S_OK; 25 and 26 give
//      back the record of their key, 27 the number of registrations
//
// Every slot logs itself and can be made to fail (stand_in_call.h).
// REQUIRES: one caller at a time per object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "family/cfrt_registry.h"
#include "family/company_session.h"

namespace vq::family {

class CfrtServer {
 public:
  explicit CfrtServer(std::string component = "cfrt") : component_(std::move(component)) {}

  HRESULT Inicializa(const std::string& company, WORD user, LONG session);
  HRESULT LeCadastro(ULONG code, ULONG sections, _REG_CFRTPS* record, std::string* text1, std::string* text2);
  HRESULT LeJuridica(ULONG code, _CFRT_JURIDICAPS* section);
  HRESULT LePessoal(ULONG code, _CFRT_PESSOALPS* section);
  HRESULT LePessoal2(ULONG code, _CFRT_PESSOAL2PS* section);
  HRESULT LeEndereco(ULONG code, _CFRT_ENDERECOPS* section);
  HRESULT LeInfoExtrasSecao(ULONG code, _CFRT_INFOEXTRASPS* section);
  HRESULT LeFinanceiro(ULONG code, _CFRT_FINANCEIROPS* section);
  HRESULT LeBanco(USHORT bank, _CFRT_BANCOPS* section);
  HRESULT LePercentuais(ULONG code, _CFRT_PERCENTUAISPS* percentages);
  HRESULT LeInfoExtras(ULONG code, _Reg_InfoExtras_PS* info);
  HRESULT LeContato(ULONG code, _REG_ZB_CFRT_CONTATOPS* contact);

  HRESULT ReservaCodigo(ULONG* code);
  HRESULT GravaCadastro(const _REG_CFRTPS& record, const std::string& text1, const std::string& text2);
  HRESULT GravaPessoal(ULONG code, const _CFRT_PESSOALPS& section);
  HRESULT GravaPessoal2(ULONG code, const _CFRT_PESSOAL2PS& section);
  HRESULT GravaJuridica(ULONG code, const _CFRT_JURIDICAPS& section);
  HRESULT GravaEndereco(ULONG code, const _CFRT_ENDERECOPS& section);
  HRESULT GravaBanco(ULONG code, const _CFRT_BANCOPS& section);
  HRESULT GravaFinanceiro(ULONG code, const _CFRT_FINANCEIROPS& section);
  HRESULT GravaPercentuais(ULONG code, const _CFRT_PERCENTUAISPS& percentages);

  HRESULT BuscaQuantidadeNomes(const std::string& letter, LONG* count);
  HRESULT BuscaNomes(LONG count, _CFRT_NOMEPS* names);
  HRESULT LeVarios(LONG count, const ULONG* codes, _CFRT_BRUTOPS* records);
  HRESULT IniciaSelecao(const std::string& kind, const std::string& second, LONG* total);
  HRESULT BuscaCodigos(LONG count, ULONG* codes);
  HRESULT IniciaLista();
  HRESULT LeLista(LONG first, LONG count, LONG* last, _CFRT_LINHAPS* rows);
  HRESULT TerminaLista();

  HRESULT LeRegistro192(USHORT key, _CFRT_REGISTRO192PS* record);
  HRESULT BuscaRegistro192(LONG first, LONG second, _CFRT_REGISTRO192PS* record);
  HRESULT BuscaNumero(USHORT* number);
  // The further operations that only pass through: logged with their arguments.
  HRESULT Operacao(int slot, const std::string& arguments);

 private:
  // The registration of a read slot, or nothing (the call then answers S_FALSE).
  std::optional<CfrtRegistration> Read(StandInCall& call, ULONG code, std::optional<HRESULT>& early);
  template <class Change>
  HRESULT Write(int slot, const char* method, ULONG code, Change change);

  std::string component_;
  CompanySession session_;
  std::shared_ptr<CfrtRegistry> registry_;
  std::vector<_CFRT_NOMEPS> names_;
  std::vector<ULONG> selection_;
  std::size_t next_code_ = 0;
};

}  // namespace vq::family
