/*
 * Adapts the family's classes to the client's interfaces, so callers handle plain structures and
 * strings. PartesFamilia hands out the adapters: the company library and the error reporter are
 * shared, while a user connection is made new on each request.
 */
#include "client/partes_familia.h"

#include <cstring>

#include "family/conexao_usuario.h"
#include "family/vq_empresa.h"
#include "family/vq_mens.h"

namespace {

class BibliotecaEmpresa : public IBibliotecaEmpresa {
 public:
  bool GetEmpresa(const char* pszModulo, char (&szEmpresa)[24], WORD* pUsuario, bool bFlag) override {
    return CVQEmp::GetEmpresa(pszModulo, szEmpresa, pUsuario, bFlag);
  }
  DADOS_INICIALIZACAO BuscaDados(const PARAMETRO_INICIALIZACAO& p, int a, int b, int c) override {
    CVQParametroInicializacao parametro;
    parametro.SetEmpresa(p.empresa);
    parametro.SetNumeroSecao(p.lNumeroSecao);
    parametro.SetUsuario(p.iUsuario);
    parametro.SetReservado(p.lZero);
    parametro.SetLimite(p.iValor999);
    CVQDadosInicializacao dados;
    DADOS_INICIALIZACAO d;
    d.hrResultado = dados.BuscaDados(parametro, a, b, c);
    d.lNumeroSecao = dados.GetNumeroSecao();
    d.bTestarEnter = dados.GetTestarEnter();
    d.bSupervisor = dados.GetSupervisor();
    // The structure is handed on as raw bytes, so readers depend on its exact layout and offsets.
    TIPOS_DAVEVUZI tipos = dados.GetTipoDavevuzi();
    const auto* bytes = reinterpret_cast<const BYTE*>(&tipos);
    d.tiposDavevuzi.assign(bytes, bytes + sizeof tipos);
    d.razaoSocial = dados.GetRazaoSocial();
    return d;
  }
};

class ConexaoUsuario : public IConexaoUsuario {
 public:
  ConexaoUsuario() {
    // The client reports failures itself.
    m_conexao.SetTrataErros(false);
    m_conexao.SetTratarMensagens(false);
  }
  void Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao) override {
    m_conexao.Inicializa(empresa, iUsuario, lNumeroSecao);
  }
  HRESULT CriaServidor() override { return m_conexao.CriaServidor(); }
  bool TemInterface() const override { return m_conexao.GetInterface() != nullptr; }
  HRESULT Le(WORD iUsuario, REGISTRO_USUARIO& registro, std::string& nome) override {
    CDadosUsuario dados;
    HRESULT hr = m_conexao.Le(iUsuario, dados);
    REGUSU_PS lido = dados.GetDados();
    // The memcpy below fills the record by size alone; a change in the structure's size must stop
    // the build here.
    static_assert(sizeof lido == kTamanhoRegistroUsuario);
    std::memcpy(registro.data(), &lido, sizeof lido);
    // Record and name are overwritten even when Le failed, so the caller has to check the returned
    // hr first.
    nome = dados.GetNome();
    return hr;
  }
  HRESULT ConsultaDireito(WORD iUsuario, const char* pszSistema, LONG lOpcao, LONG* plDireito) override {
    IVQZB_Usuario* pUsuario = m_conexao.GetInterface();
    if (!pUsuario) return E_POINTER;
    _CHAVE_DIREITOPS chave{};
    chave.iUsuario = iUsuario;
    // chave starts zeroed and the last byte is left out of the copy, so szSistema always ends in a
    // null; a longer name is cut.
    std::strncpy(chave.szSistema, pszSistema, sizeof chave.szSistema - 1);
    return pUsuario->BuscaDireito(chave, lOpcao, plDireito);
  }

 private:
  CConexaoUsuario m_conexao;
};

class ReportaErro : public IReportaErro {
 public:
  // The leading :: calls the global function; without it the method would call itself.
  void VUVudezUdod2(HRESULT hr, LONG lMensagem, LONG lComponente, const char* pszEmpresa, const char* pszFonte,
                    int iLinha, const char* pszCompilacao) override {
    ::VUVudezUdod2(hr, lMensagem, lComponente, pszEmpresa, pszFonte, iLinha, pszCompilacao);
  }
};

}  // namespace

PARTES_FAMILIA PartesFamilia() {
  // Static, because the returned structure holds plain pointers that must outlive this call.
  static BibliotecaEmpresa empresas;
  static ReportaErro erros;
  PARTES_FAMILIA partes;
  partes.pEmpresas = &empresas;
  partes.novaConexaoUsuario = [] { return std::make_unique<ConexaoUsuario>(); };
  partes.pErros = &erros;
  return partes;
}
