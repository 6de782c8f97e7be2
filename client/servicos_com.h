// CServicosCom: the client's services over the COM runtime: COM for the
// multithreaded apartment with the family's process security, VEKSRV's
// maintenance object and the family's session server created through COM
// directly (no retries), and the family's libraries handed in by the program.
//
// REQUIRES: the family's parts outlive the object; the calls that create objects
// come after InicializaCom on the same thread.
#pragma once

#include <functional>
#include <memory>

#include "client/servicos_familia.h"

struct PARTES_FAMILIA {
  IBibliotecaEmpresa* pEmpresas = nullptr;
  std::function<std::unique_ptr<IConexaoUsuario>()> novaConexaoUsuario;
  IReportaErro* pErros = nullptr;
};

class CServicosCom : public IServicosCliente {
 public:
  explicit CServicosCom(PARTES_FAMILIA partes) : m_partes(std::move(partes)) {}

  HRESULT InicializaCom() override;
  HRESULT InicializaSegurancaCom() override;
  void FinalizaCom() override;
  IBibliotecaEmpresa& Empresas() override { return *m_partes.pEmpresas; }
  std::unique_ptr<IConexaoUsuario> NovaConexaoUsuario() override { return m_partes.novaConexaoUsuario(); }
  HRESULT CriaServidorSessao(std::unique_ptr<IServidorSessao>* ppSessao) override;
  HRESULT CriaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) override;
  IReportaErro& Erros() override { return *m_partes.pErros; }
  HRESULT InstanciaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) override;
  HRESULT CriaParametrosContabeis(std::unique_ptr<IParametrosContabeis>* ppParametros) override;
  HRESULT CriaSaldoRealizado(std::unique_ptr<ISaldoRealizado>* ppSaldo) override;
  std::unique_ptr<IConexaoFilial> NovaConexaoFilial() override;

 private:
  PARTES_FAMILIA m_partes;
};
