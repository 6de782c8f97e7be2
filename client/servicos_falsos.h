// Fakes of the family's parts and of VEKSRV for the client's tests: a company
// library with a scripted picker and data, user connections that grant a set of
// rights, a session server and a maintenance object that log their calls and can
// be told to fail, and an error reporter that records each report.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "client/servicos_familia.h"
#include "client/visao_orcamento.h"
#include "platform/text_encoding.h"

namespace vq::client_test {

// Call log shared by the fakes of one ServicosFalsos, in call order, so tests can check sequence
// across objects. Contem compares whole entries: "Sessao.LiberaSecao 7" does not match
// "Sessao.LiberaSecao 7001".
struct Registro {
  std::vector<std::string> chamadas;
  void Anota(std::string s) { chamadas.push_back(std::move(s)); }
  bool Contem(const std::string& s) const {
    for (const auto& c : chamadas)
      if (c == s) return true;
    return false;
  }
};

// One call of the error reporter, without its last argument, the build text, which changes with
// each compilation.
struct RelatoErro {
  HRESULT hr;
  LONG mensagem;
  LONG componente;
  std::string empresa;
  std::string fonte;
  int linha;
};

// Tests set the public fields, run the client and then read the log and the recorded requests. The
// objects handed out keep a reference to this one and read the fields at each call, so a result
// changed midway takes effect on objects already created. It must therefore outlive them all.
class ServicosFalsos : public IServicosCliente {
 public:
  // Company library.
  struct Escolha {
    std::string empresa;
    WORD usuario;
  };
  std::vector<Escolha> escolhas;  // one per picker call; none left = cancel
  DADOS_INICIALIZACAO dados;
  std::vector<PARAMETRO_INICIALIZACAO> parametrosRecebidos;
  LONG proximaSecao = 7001;  // session numbers the library hands out, when dados gives 0

  // User server.
  std::set<std::pair<std::string, LONG>> direitosConcedidos;
  std::string nomeUsuario = "MARIA";
  HRESULT hrCriaUsuario = S_OK;
  // True lets TemInterface succeed after Inicializa alone; false makes it wait for CriaServidor as
  // well.
  bool interfaceSemCriar = true;

  // Session server and maintenance object.
  HRESULT hrCriaSessao = S_OK, hrSlot3 = S_OK, hrSlot6 = S_OK;
  HRESULT hrCriaManutencao = S_OK, hrInicializaManutencao = S_OK, hrLeMestre = S_OK;
  // The record LeMestre answers, shared by all maintenance objects. A successful GravaMestre
  // replaces it, so a later read sees what was written.
  _OR_REG_MESTREPS mestre{};
  HRESULT hrGravaMestre = S_OK;
  // Every record passed to GravaMestre, including those whose write was told to fail.
  std::vector<_OR_REG_MESTREPS> mestresGravados;
  // Budgeted values by (accounting account, managerial account, month); answers
  // and requests of GetValoresOrcados and GetSaldoMensalGerencial.
  std::map<std::tuple<ULONG, ULONG, WORD>, LONGLONG> orcado;
  std::map<WORD, LONGLONG> saldoGerencial;  // by month
  // One inner list per GetValoresOrcados call, kept even when the call fails.
  std::vector<std::vector<_REG_ORC>> pedidosOrcado;
  struct PedidoSaldoGerencial {
    WORD iMesAnoInicial;
    LONG lQuantidade;
    LONG lContaContabil, lContaGerencial;
  };
  std::vector<PedidoSaldoGerencial> pedidosSaldoGerencial;
  HRESULT hrValoresOrcados = S_OK, hrSaldoGerencial = S_OK;

  // Accounting parameters, branch connection and realised-balance server.
  HRESULT hrCriaParametros = S_OK, hrParametrosSlot21 = S_OK, hrParametrosSlot28 = S_OK;
  WORD iDiaInicialContabil = 0, iDiaFinalContabil = 0;
  WORD iDiaInicialFilial = 0, iDiaFinalFilial = 0;
  HRESULT hrCriaSaldo = S_OK, hrSaldoSlot4 = S_OK, hrSaldoSlot17 = S_OK;
  std::map<WORD, std::pair<LONGLONG, LONGLONG>> debitoCredito;  // by month
  // Each block as the caller passed it, copied before the amounts are filled in.
  std::vector<_SALDO_MENSALPS> blocosSaldo;
  // Saldo objects now alive; back at 0 once the client has released them all.
  int saldosVivos = 0;

  HRESULT hrCom = S_OK;
  Registro log;
  std::vector<RelatoErro> erros;

  HRESULT InicializaCom() override {
    log.Anota("CoInitializeEx");
    return hrCom;
  }
  HRESULT InicializaSegurancaCom() override {
    log.Anota("InicializaSegurancaCOM");
    return S_OK;
  }
  void FinalizaCom() override { log.Anota("CoUninitialize"); }
  IBibliotecaEmpresa& Empresas() override { return empresas_; }
  std::unique_ptr<IConexaoUsuario> NovaConexaoUsuario() override { return std::make_unique<Conexao>(*this); }
  // A failing creation is still logged and leaves *pp as it was, so callers should pass an empty
  // pointer. The other creation methods here do the same.
  HRESULT CriaServidorSessao(std::unique_ptr<IServidorSessao>* pp) override {
    log.Anota("CriaSessao");
    if (FAILED(hrCriaSessao)) return hrCriaSessao;
    *pp = std::make_unique<Sessao>(*this);
    return S_OK;
  }
  HRESULT CriaManutencao(std::unique_ptr<IManutencaoOrcamento>* pp) override {
    log.Anota("CriaManutencao");
    if (FAILED(hrCriaManutencao)) return hrCriaManutencao;
    *pp = std::make_unique<Manutencao>(*this);
    return S_OK;
  }
  IReportaErro& Erros() override { return reporta_; }
  // Shares hrCriaManutencao with CriaManutencao and makes the same object. Only the log entry
  // tells which way the client took, and no retry is imitated.
  HRESULT InstanciaManutencao(std::unique_ptr<IManutencaoOrcamento>* pp) override {
    log.Anota("InstanciaManutencao");
    if (FAILED(hrCriaManutencao)) return hrCriaManutencao;
    *pp = std::make_unique<Manutencao>(*this);
    return S_OK;
  }
  HRESULT CriaParametrosContabeis(std::unique_ptr<IParametrosContabeis>* pp) override {
    log.Anota("CriaParametrosContabeis");
    if (FAILED(hrCriaParametros)) return hrCriaParametros;
    *pp = std::make_unique<Parametros>(*this);
    return S_OK;
  }
  HRESULT CriaSaldoRealizado(std::unique_ptr<ISaldoRealizado>* pp) override {
    log.Anota("CriaSaldoRealizado");
    // Anything but S_OK gives no object, so a success code such as S_FALSE also withholds it,
    // unlike the FAILED tests of the other creation methods.
    if (hrCriaSaldo != S_OK) return hrCriaSaldo;
    *pp = std::make_unique<Saldo>(*this);
    return S_OK;
  }
  std::unique_ptr<IConexaoFilial> NovaConexaoFilial() override { return std::make_unique<Filial>(*this); }

 private:
  class BibliotecaEmpresa : public IBibliotecaEmpresa {
   public:
    explicit BibliotecaEmpresa(ServicosFalsos& s) : s_(s) {}
    bool GetEmpresa(const char* modulo, char (&sz)[24], WORD* pUsuario, bool) override {
      s_.log.Anota(std::string("GetEmpresa ") + modulo);
      // With no choice left the call counts as cancelled and neither output is touched.
      if (s_.escolhas.empty()) return false;
      auto e = s_.escolhas.front();
      s_.escolhas.erase(s_.escolhas.begin());
      // Cuts the name to 23 characters plus the closing zero, which is all the buffer holds.
      std::snprintf(sz, sizeof sz, "%s", e.empresa.c_str());
      *pUsuario = e.usuario;
      return true;
    }
    DADOS_INICIALIZACAO BuscaDados(const PARAMETRO_INICIALIZACAO& p, int a, int b, int c) override {
      // The three numbers are joined without separators: company DEMO with 0, 1, 0 logs
      // "BuscaDados DEMO 010".
      s_.log.Anota("BuscaDados " + p.empresa + " " + std::to_string(a) + std::to_string(b) + std::to_string(c));
      s_.parametrosRecebidos.push_back(p);
      DADOS_INICIALIZACAO d = s_.dados;
      // Only a zero takes a number from the counter: the first such call gets 7001, the next 7002.
      // A number set in dados is returned unchanged each time. hrResultado is not looked at, so a
      // failing answer uses up a number too.
      if (d.lNumeroSecao == 0) d.lNumeroSecao = s_.proximaSecao++;
      return d;
    }

   private:
    ServicosFalsos& s_;
  };

  class Conexao : public IConexaoUsuario {
   public:
    explicit Conexao(ServicosFalsos& s) : s_(s) {}
    void Inicializa(const std::string& e, WORD u, LONG l) override {
      s_.log.Anota("Usuario.Inicializa " + e + " " + std::to_string(u) + " " + std::to_string(l));
      inicializada_ = true;
    }
    HRESULT CriaServidor() override {
      s_.log.Anota("Usuario.CriaServidor");
      if (FAILED(s_.hrCriaUsuario)) return s_.hrCriaUsuario;
      criada_ = true;
      return S_OK;
    }
    // Needs Inicializa first, then either CriaServidor or interfaceSemCriar. A failing
    // hrCriaUsuario overrides both, even after the server was created.
    bool TemInterface() const override {
      return SUCCEEDED(s_.hrCriaUsuario) && inicializada_ && (criada_ || s_.interfaceSemCriar);
    }
    HRESULT Le(WORD u, REGISTRO_USUARIO& r, std::string& nome) override {
      s_.log.Anota("Usuario.Le " + std::to_string(u));
      r.fill(0);
      // Marks the record with the low byte of the user code so tests can tell whose it is: 7 gives
      // 7, but 258 gives 2.
      r[0] = static_cast<BYTE>(u);
      nome = s_.nomeUsuario;
      return S_OK;
    }
    // Rights are looked up by system and option only; the user code is logged but does not change
    // the answer. A missing right is still S_OK, with 0 in *d, so callers must test the value and
    // not just the result.
    HRESULT ConsultaDireito(WORD u, const char* sistema, LONG opcao, LONG* d) override {
      s_.log.Anota("Direito " + std::to_string(u) + " " + sistema + " " + std::to_string(opcao));
      *d = s_.direitosConcedidos.count({sistema, opcao}) ? 1 : 0;
      return S_OK;
    }

   private:
    ServicosFalsos& s_;
    bool inicializada_ = false, criada_ = false;
  };

  class Sessao : public IServidorSessao {
   public:
    explicit Sessao(ServicosFalsos& s) : s_(s) {}
    HRESULT Inicializa(BSTR b) override {
      s_.log.Anota("Sessao.Inicializa " + vq::platform::Cp1252FromBstr(b));
      return s_.hrSlot3;
    }
    HRESULT LiberaSecao(LONG l) override {
      s_.log.Anota("Sessao.LiberaSecao " + std::to_string(l));
      return s_.hrSlot6;
    }

   private:
    ServicosFalsos& s_;
  };

  class Manutencao : public IManutencaoOrcamento {
   public:
    explicit Manutencao(ServicosFalsos& s) : s_(s) {}
    HRESULT Inicializa(BSTR b, WORD u, LONG l) override {
      s_.log.Anota("Manutencao.Inicializa " + vq::platform::Cp1252FromBstr(b) + " " + std::to_string(u) + " " +
                   std::to_string(l));
      return s_.hrInicializaManutencao;
    }
    // Shares hrInicializaManutencao with Inicializa, so only the log entry shows which of the two
    // the client chose.
    HRESULT InicializaEx(BSTR b, WORD u, LONG l) override {
      s_.log.Anota("Manutencao.InicializaEx " + vq::platform::Cp1252FromBstr(b) + " " + std::to_string(u) + " " +
                   std::to_string(l));
      return s_.hrInicializaManutencao;
    }
    HRESULT LeMestre(_OR_REG_MESTREPS* p) override {
      s_.log.Anota("Manutencao.LeMestre");
      // On failure the caller's record stays as it was.
      if (FAILED(s_.hrLeMestre)) return s_.hrLeMestre;
      *p = s_.mestre;
      return S_OK;
    }
    HRESULT GravaMestre(const _OR_REG_MESTREPS& m) override {
      s_.log.Anota("Manutencao.GravaMestre");
      s_.mestresGravados.push_back(m);
      // A failed write leaves the stored record alone, so the next LeMestre still gives the old
      // one.
      if (SUCCEEDED(s_.hrGravaMestre)) s_.mestre = m;
      return s_.hrGravaMestre;
    }
    HRESULT GetValoresOrcados(LONG n, const _REG_ORC* pedidos, _REG_ORC* respostas) override {
      s_.log.Anota("Manutencao.GetValoresOrcados " + std::to_string(n));
      // Copied before any answer is written, because respostas may be the same array as pedidos
      // and would overwrite the requests.
      s_.pedidosOrcado.emplace_back(pedidos, pedidos + n);
      if (FAILED(s_.hrValoresOrcados)) return s_.hrValoresOrcados;
      for (LONG i = 0; i < n; ++i) {
        // Starts from the whole request, so the answer keeps its accounts and month and only
        // vValor and cExiste change. Working on a copy also keeps this right when both arrays are
        // the same.
        _REG_ORC r = pedidos[i];
        auto it = s_.orcado.find({r.iContaContabil, r.iContaGerencial, r.iMesAno});
        r.vValor.int64 = it == s_.orcado.end() ? 0 : it->second;
        // Tells a stored zero from no value: an entry of 0 in orcado answers vValor 0 with cExiste
        // 1, a missing one vValor 0 with cExiste 0.
        r.cExiste = it == s_.orcado.end() ? 0 : 1;
        respostas[i] = r;
      }
      return S_OK;
    }
    HRESULT GetSaldoMensalGerencial(WORD mes, LONG n, LONG contabil, LONG gerencial, CY* valores) override {
      s_.log.Anota("Manutencao.GetSaldoMensalGerencial");
      s_.pedidosSaldoGerencial.push_back({mes, n, contabil, gerencial});
      if (FAILED(s_.hrSaldoGerencial)) return s_.hrSaldoGerencial;
      for (LONG i = 0; i < n; ++i) {
        // Months are plain consecutive numbers: mes 100 with n 3 looks up 100, 101 and 102. The
        // accounts do not affect the amount; tests check them in pedidosSaldoGerencial.
        auto it = s_.saldoGerencial.find(static_cast<WORD>(mes + i));
        valores[i].int64 = it == s_.saldoGerencial.end() ? 0 : it->second;
      }
      return S_OK;
    }

   private:
    ServicosFalsos& s_;
  };

  class Parametros : public IParametrosContabeis {
   public:
    explicit Parametros(ServicosFalsos& s) : s_(s) {}
    HRESULT Inicializa(BSTR b, WORD u, LONG l) override {
      s_.log.Anota("Parametros.Inicializa " + vq::platform::Cp1252FromBstr(b) + " " + std::to_string(u) + " " +
                   std::to_string(l));
      return s_.hrParametrosSlot21;
    }
    HRESULT LeParametros(_PARAMETROS_CONTABEISPS* p) override {
      s_.log.Anota("Parametros.LeParametros");
      if (FAILED(s_.hrParametrosSlot28)) return s_.hrParametrosSlot28;
      // Only the two day fields are written; the rest of the record keeps what the caller had in
      // it.
      p->iDiaInicial = s_.iDiaInicialContabil;
      p->iDiaFinal = s_.iDiaFinalContabil;
      return S_OK;
    }

   private:
    ServicosFalsos& s_;
  };

  class Saldo : public ISaldoRealizado {
   public:
    // Constructor and destructor keep saldosVivos in balance, so tests can see whether the client
    // let go of the object.
    explicit Saldo(ServicosFalsos& s) : s_(s) { ++s_.saldosVivos; }
    ~Saldo() override { --s_.saldosVivos; }
    HRESULT Inicializa(BSTR b, WORD u, LONG l, LONG o) override {
      s_.log.Anota("Saldo.Inicializa " + vq::platform::Cp1252FromBstr(b) + " " + std::to_string(u) + " " +
                   std::to_string(l) + " " + std::to_string(o));
      return s_.hrSaldoSlot4;
    }
    HRESULT BuscaSaldosMensais(_SALDO_MENSALPS* p) override {
      s_.log.Anota("Saldo.BuscaSaldosMensais");
      // Must come before the loop, which writes into the same block; copied later, the record
      // would show the answers too.
      s_.blocosSaldo.push_back(*p);
      // Any code but S_OK stops here with the amounts unfilled, so S_FALSE can be used to play an
      // answer without data.
      if (s_.hrSaldoSlot17 != S_OK) return s_.hrSaldoSlot17;
      // Fills all twelve months from iMesAnoInicial, with zeros for those not in debitoCredito, so
      // no earlier amount survives in the block.
      for (int i = 0; i < 12; ++i) {
        auto it = s_.debitoCredito.find(static_cast<WORD>(p->iMesAnoInicial + i));
        p->vDebito[i].int64 = it == s_.debitoCredito.end() ? 0 : it->second.first;
        p->vCredito[i].int64 = it == s_.debitoCredito.end() ? 0 : it->second.second;
      }
      return S_OK;
    }

   private:
    ServicosFalsos& s_;
  };

  class Filial : public IConexaoFilial {
   public:
    explicit Filial(ServicosFalsos& s) : s_(s) {}
    // This call and CriaServidor answer 0 in every case; the branch fake has no failure to set.
    LONG Inicializa(const std::string& e, WORD u, LONG l, bool f) override {
      s_.log.Anota("Filial.Inicializa " + e + " " + std::to_string(u) + " " + std::to_string(l) + " " +
                   (f ? "true" : "false"));
      return 0;
    }
    LONG CriaServidor() override {
      s_.log.Anota("Filial.CriaServidor");
      return 0;
    }
    HRESULT LeParametros(_PARAMETROS_FILIALPS* p) override {
      s_.log.Anota("Filial.LeParametros");
      // Taken from the branch's own day fields, apart from the accounting ones, so a test can give
      // the two different periods and see which the client uses.
      p->iDiaInicial = s_.iDiaInicialFilial;
      p->iDiaFinal = s_.iDiaFinalFilial;
      return S_OK;
    }

   private:
    ServicosFalsos& s_;
  };

  class Reporta : public IReportaErro {
   public:
    explicit Reporta(ServicosFalsos& s) : s_(s) {}
    void VUVudezUdod2(HRESULT hr, LONG m, LONG c, const char* e, const char* f, int l, const char*) override {
      // A null company is recorded as "(null)", which keeps it apart from an empty name. The
      // source f goes straight into a std::string and so must not be null.
      s_.erros.push_back({hr, m, c, e ? e : "(null)", f, l});
    }

   private:
    ServicosFalsos& s_;
  };

  // Both helpers are bound to this very object. A copy of ServicosFalsos would have helpers that
  // still read and log in the original, so tests should pass it by reference.
  BibliotecaEmpresa empresas_{*this};
  Reporta reporta_{*this};
};

// Records what the document does to the windows.
class VisaoFalsa : public IVisaoOrcamento {
 public:
  // The first three fields are the answers the document gets and can be set by the test;
  // HabilitaFormulario also changes habilitado, so a later FormularioHabilitado reports it.
  bool janela = true;
  bool formulario = false;
  bool habilitado = true;
  std::string titulo;
  std::string usuario, empresa;
  int usuarioEmpresaVezes = 0;

  bool JanelaPrincipalExiste() const override { return janela; }
  // Recorded even when janela is false, so a title set without a window shows up in the test.
  void SetTextoJanelaPrincipal(const std::string& t) override { titulo = t; }
  bool FormularioExiste() const override { return formulario; }
  bool FormularioHabilitado() const override { return habilitado; }
  void HabilitaFormulario(bool b) override { habilitado = b; }
  void SetUsuarioEmpresa(const std::string& u, const std::string& e) override {
    usuario = u;
    empresa = e;
    // Counts the calls, since a repeated call with the same texts would leave usuario and empresa
    // looking unchanged.
    ++usuarioEmpresaVezes;
  }
};

}  // namespace vq::client_test
