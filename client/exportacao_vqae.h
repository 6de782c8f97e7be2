// The report dialogs' export keys bound to the control library's report automation:
// CLeitorVQAE reads the running export configuration (VQAE::GetValue_*), and
// CGravadorVQAE fills a VQAE::CCfgFileGenerator for the configuration-file button.
// REQUIRES: as VQAE.
#pragma once

#include "clientui/chaves_exportacao.h"
#include "family/controls/vqae.h"

class CLeitorVQAE : public ILeitorExportacao {
 public:
  bool GetValue_INT(const std::string& chave, int& valor) const override { return VQAE::GetValue_INT(chave, valor); }
  bool GetValue_UINT(const std::string& chave, unsigned& valor) const override {
    return VQAE::GetValue_UINT(chave, valor);
  }
  bool GetValue_MA(const std::string& chave, WORD& valor) const override { return VQAE::GetValue_MA(chave, valor); }
  bool GetValue_STRING(const std::string& chave, std::string& valor) const override {
    return VQAE::GetValue_STRING(chave, valor);
  }
};

// The export configuration of this run, or null outside export mode.
inline const ILeitorExportacao* LeitorDaExportacao() {
  static const CLeitorVQAE leitor;
  return VQAE::IsExporting() ? &leitor : nullptr;
}

class CGravadorVQAE : public IGravadorExportacao {
 public:
  explicit CGravadorVQAE(VQAE::CCfgFileGenerator& gerador) : m_gerador(gerador) {}
  void SetModulo(int modulo) override { m_gerador.SetModulo(modulo); }
  void SetEmpresa(const std::string& empresa) override { m_gerador.SetEmpresa(empresa); }
  void SetApelidoUsuario(const std::string& apelido) override { m_gerador.SetApelidoUsuario(apelido); }
  void SetSenhaUsuario(const std::string& senha) override { m_gerador.SetSenhaUsuario(senha); }
  void SetModeloRelatorio(const std::string& modelo) override { m_gerador.SetModeloRelatorio(modelo); }
  void SetRelatorio(const std::string& relatorio) override { m_gerador.SetRelatorio(relatorio); }
  void SetValue_INT(const std::string& chave, int valor) override { m_gerador.SetValue_INT(chave, valor); }
  void SetValue_UINT(const std::string& chave, unsigned valor) override { m_gerador.SetValue_UINT(chave, valor); }
  void SetValue_MA(const std::string& chave, WORD valor) override { m_gerador.SetValue_MA(chave, valor); }
  void SetValue_STRING(const std::string& chave, const std::string& valor) override {
    m_gerador.SetValue_STRING(chave, valor);
  }

 private:
  VQAE::CCfgFileGenerator& m_gerador;
};
