// For the report commands' tests: fake report services (designer answers, viewer
// runs, messages, export outcome) and fake dialogs that end as the test says.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/dialogos_relatorio.h"
#include "client/servicos_falsos.h"
#include "client/servicos_relatorio.h"

namespace vq::client_test {

// Answers from the fields the test sets and records what the command asked for. Messages, model
// choices and viewer runs go to the one log in the order they happen, so a test can check their
// sequence as well as their content.
struct ServicosRelatorioFalsos : public IServicosRelatorio {
  // One answer of the model choice: the action to return and the name to put in `modelo`.
  struct Escolha {
    WORD acao;
    std::string modelo;
  };
  explicit ServicosRelatorioFalsos(IReportaErro& e) : erros(e) {}

  IReportaErro& erros;
  std::deque<Escolha> escolhas;  // none left: the user leaves
  bool exportando = false;
  std::vector<std::string> log;
  std::vector<LONG> mensagens;
  std::vector<std::string> falhas;
  std::vector<std::string> gravados;
  // Waits begun minus waits ended, so 0 after a command means that they were paired.
  int espera = 0;

  IReportaErro& Erros() override { return erros; }
  // Answers IDOK to whatever is shown. `m` is appended to a string and so must not be null; number
  // 12 with "r.pdf" logs "VQMensagem 12 r.pdf".
  int MostraMensagem(LONG l, const char* m) override {
    mensagens.push_back(l);
    log.push_back("VQMensagem " + std::to_string(l) + " " + m);
    return IDOK;
  }
  bool Exportando() override { return exportando; }
  void RelatorioGravado(const std::string& a) override { gravados.push_back(a); }
  void FalhaExportacao(const std::string& m) override { falhas.push_back(m); }
  WORD EscolheModelo(const std::string& empresa, const std::string& familia, const std::string& titulo,
                     CVQString& modelo) override {
    // Logged before the answer replaces `modelo`, so the brackets show the name the command
    // proposed. The title arrives in code page 1252 and is logged as UTF-8, which lets tests
    // compare it with plain literals.
    log.push_back("Modelo " + empresa + " " + familia + " " + vq::platform::Utf8FromCp1252(titulo) + " [" + modelo +
                  "]");
    // Leaves `modelo` as the caller had it.
    if (escolhas.empty()) return 0;
    Escolha e = escolhas.front();
    escolhas.pop_front();
    modelo = e.modelo;
    return e.acao;
  }
  std::unique_ptr<IVisualizadorRelatorio> NovoVisualizador() override { return std::make_unique<Visualizador>(*this); }
  void IniciaEspera() override { ++espera; }
  void TerminaEspera() override { --espera; }

  // Writes to the log of the services that made it, through a reference, so it must not outlive
  // them.
  struct Visualizador : IVisualizadorRelatorio {
    explicit Visualizador(ServicosRelatorioFalsos& s) : s_(s) {}
    void SetAcao(WORD a) override { acao_ = a; }
    void SetRelatorio(const std::string& r) override { arquivo_ = r; }
    // Logs the values set last: action 2 and file "r.pdf" give "Visualiza 2 r.pdf". If SetAcao was
    // not called the action shows as 0.
    void Executa() override { s_.log.push_back("Visualiza " + std::to_string(acao_) + " " + arquivo_); }
    ServicosRelatorioFalsos& s_;
    WORD acao_ = 0;
    std::string arquivo_;
  };
};

// Dialog ends shared by the fake dialogs of one test, in order; none left: Cancel.
struct RoteiroDialogos {
  std::deque<INT_PTR> fins;
  std::vector<std::string> log;
  INT_PTR Proximo(const std::string& quem) {
    // Logged before the queue is looked at, so a dialog that ends with the default Cancel is
    // recorded too.
    log.push_back("DoModal " + quem);
    if (fins.empty()) return IDCANCEL;
    INT_PTR f = fins.front();
    fins.pop_front();
    return f;
  }
};

// Takes its end from the script shared with the other dialogs, which must outlive it. With ends
// IDOK and IDCANCEL queued, the first dialog shown gets IDOK and the second IDCANCEL, whatever
// their kinds.
struct DialogoContabilFalso : IDialogoRelatorioContabil {
  RoteiroDialogos& r;
  int tipo = 0;
  _OR_FILTRO_CONTABILPS filtro{};
  explicit DialogoContabilFalso(RoteiroDialogos& rr) : r(rr) {}
  INT_PTR DoModal() override { return r.Proximo("contabil"); }
  int GetTipoOrcamento() const override { return tipo; }
  // Returned by reference, so what the command changes in the filter stays in the dialog and is
  // seen at the next call.
  _OR_FILTRO_CONTABILPS& Filtro() override { return filtro; }
};

struct DialogoGerencialFalso : IDialogoRelatorioGerencial {
  RoteiroDialogos& r;
  int tipo = 0;
  _OR_FILTRO_GERENCIALPS filtro{};
  explicit DialogoGerencialFalso(RoteiroDialogos& rr) : r(rr) {}
  INT_PTR DoModal() override { return r.Proximo("gerencial"); }
  int GetTipoOrcamento() const override { return tipo; }
  _OR_FILTRO_GERENCIALPS& Filtro() override { return filtro; }
};

struct DialogoOperacionalFalso : IDialogoRelatorioOperacional {
  RoteiroDialogos& r;
  // GetPeriodo gives these whatever DoModal returned; no confirmation is needed first.
  USHORT inicial = 0, final = 0;
  explicit DialogoOperacionalFalso(RoteiroDialogos& rr) : r(rr) {}
  INT_PTR DoModal() override { return r.Proximo("operacional"); }
  void GetPeriodo(USHORT* i, USHORT* f) const override {
    *i = inicial;
    *f = final;
  }
};

// Makes a new fake for each request and copies its own settings into it at that moment, so a test
// sets them before the command runs. The fakes keep a reference to `roteiro`, so the factory must
// outlive them.
struct FabricaFalsa : IFabricaDialogosRelatorio {
  RoteiroDialogos roteiro;
  int tipoOrcamento = 0;  // the budget kind the accounting and managerial dialogs answer
  BYTE horizontalGuardado = 0;  // the horizontal flag their filters open with (as stored)
  USHORT inicial = 0, final = 0;
  std::vector<std::string> criados;
  std::unique_ptr<IDialogoRelatorioContabil> CriaContabil(COrcamentoDoc&, const std::string& modelo,
                                                          const REGISTRO_USUARIO&, bool horizontal) override {
    // Model "OPR.mod" with the horizontal flag gives "contabil OPR.mod horizontal"; without it the
    // last word is missing.
    criados.push_back("contabil " + modelo + (horizontal ? " horizontal" : ""));
    auto d = std::make_unique<DialogoContabilFalso>(roteiro);
    d->tipo = tipoOrcamento;
    // Comes from the test's stored value, not from the `horizontal` argument, so the two can
    // differ and a test can see which one the command follows.
    d->filtro.cRelatorioHorizontal = horizontalGuardado;
    return d;
  }
  std::unique_ptr<IDialogoRelatorioGerencial> CriaGerencial(COrcamentoDoc&, const REGISTRO_USUARIO&,
                                                            const DADOS_DIALOGO_GERENCIAL& dados) override {
    criados.push_back("gerencial " + dados.strModelo + " " + dados.strRelatorio + " " +
                      vq::platform::Utf8FromCp1252(dados.strTitulo) + " modo=" +
                      std::to_string(static_cast<int>(dados.modo)) + (dados.bHorizontal ? " horizontal" : ""));
    auto d = std::make_unique<DialogoGerencialFalso>(roteiro);
    d->tipo = tipoOrcamento;
    d->filtro.cRelatorioHorizontal = horizontalGuardado;
    return d;
  }
  std::unique_ptr<IDialogoRelatorioOperacional> CriaOperacional(const REGISTRO_USUARIO&,
                                                                const DADOS_DIALOGO_OPERACIONAL& dados) override {
    criados.push_back("operacional " + dados.strEmpresa + " " + dados.strModelo + " " + dados.strRelatorio + " " +
                      vq::platform::Utf8FromCp1252(dados.strTitulo));
    auto d = std::make_unique<DialogoOperacionalFalso>(roteiro);
    // Copied here, so changing the factory's months later does not reach a dialog already made.
    d->inicial = inicial;
    d->final = final;
    return d;
  }
};

}  // namespace vq::client_test
