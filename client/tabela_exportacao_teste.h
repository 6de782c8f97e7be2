// For tests: an export configuration kept in a table. What a dialog writes can be
// read back by the next one; the keys are kept in the order they were written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "clientui/chaves_exportacao.h"

namespace vq::client_test {

// One object serves as both writer and reader, so a test can pass it to one dialog and then to the
// next. Values live in one map per type, so the same key written as INT and as STRING makes two
// independent entries.
class TabelaExportacao : public ILeitorExportacao, public IGravadorExportacao {
 public:
  bool GetValue_INT(const std::string& chave, int& valor) const override { return Le(inteiros, chave, valor); }
  bool GetValue_UINT(const std::string& chave, unsigned& valor) const override { return Le(naturais, chave, valor); }
  bool GetValue_MA(const std::string& chave, WORD& valor) const override { return Le(meses, chave, valor); }
  bool GetValue_STRING(const std::string& chave, std::string& valor) const override {
    return Le(textos, chave, valor);
  }

  // This setter and the five after it fill plain fields: they leave no trace in ordem and cannot
  // be read back through the GetValue methods.
  void SetModulo(int m) override { modulo = m; }
  void SetEmpresa(const std::string& e) override { empresa = e; }
  void SetApelidoUsuario(const std::string& a) override { apelido = a; }
  void SetSenhaUsuario(const std::string& s) override { senha = s; }
  void SetModeloRelatorio(const std::string& m) override { modelo = m; }
  void SetRelatorio(const std::string& r) override { relatorio = r; }
  void SetValue_INT(const std::string& chave, int valor) override { Grava(inteiros, chave, valor); }
  void SetValue_UINT(const std::string& chave, unsigned valor) override { Grava(naturais, chave, valor); }
  void SetValue_MA(const std::string& chave, WORD valor) override { Grava(meses, chave, valor); }
  void SetValue_STRING(const std::string& chave, const std::string& valor) override { Grava(textos, chave, valor); }

  int modulo = 0;
  std::string empresa, apelido, senha, modelo, relatorio;
  std::map<std::string, int> inteiros;
  std::map<std::string, unsigned> naturais;
  std::map<std::string, WORD> meses;
  std::map<std::string, std::string> textos;
  // Grows by one entry per SetValue call, across the four types, so a key written twice appears
  // twice here although its map keeps only the last value.
  std::vector<std::string> ordem;

 private:
  // Returns false for a key that was not written and leaves valor untouched, so a default the
  // caller put there survives.
  template <class T>
  static bool Le(const std::map<std::string, T>& m, const std::string& chave, T& valor) {
    const auto it = m.find(chave);
    if (it == m.end()) return false;
    valor = it->second;
    return true;
  }
  // Not static, unlike Le, because it also appends to ordem.
  template <class T>
  void Grava(std::map<std::string, T>& m, const std::string& chave, const T& valor) {
    m[chave] = valor;
    ordem.push_back(chave);
  }
};

}  // namespace vq::client_test
