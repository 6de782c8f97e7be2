// For the report engine's tests: a company of the family's stand-ins (the small
// test company "TESTE") with the stand-in servers in this process, a report
// backend initialised for it, and budget lines written through the backend's own
// maintenance operations.
//
// REQUIRES: COM initialised in the process (InicializaComParaTestes); one fixture
// at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "family/family_class_table.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "server/files/cy_empacotado.h"
#include "testing/test_company_root.h"

namespace vq::reports::teste {

inline USHORT Mes(WORD mes, WORD ano) { return MesAnoComoMA(mes, ano); }

inline vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

struct LinhaOrcamento {
  USHORT filial = 1;
  ULONG contabil = 0;
  ULONG gerencial = 0;
  std::string descricao;
  std::vector<std::pair<USHORT, LONGLONG>> valores;  // month, ten-thousandths
  ULONG contabilBase = 0;                            // a percentage line's base account
  ULONG percentualDe = 0;                            // ipPercentualctContabil
  ULONG gerencialBase = 0;                           // the base line's managerial account
};

// Writes the line and its run of values; 0 or the first failure.
inline HRESULT GravaLinha(CBaseOrManutencao& orcamento, const LinhaOrcamento& l) {
  std::vector<_OR_DATA_VALORESPS> valores;
  for (const auto& [mes, quantia] : l.valores) {
    _OR_DATA_VALORESPS v = {};
    PoeCy(&v.vValor, quantia);
    v.iMesAno = mes;
    valores.push_back(v);
  }
  LONG posicao = 0;
  if (!valores.empty()) {
    if (HRESULT hr = orcamento.GravaLista(0, 0, static_cast<SHORT>(valores.size()), valores.data(), &posicao))
      return hr;
  }
  _OR_MANUTENCAOPS linha = {};
  linha.chave = {l.filial, l.contabil, l.gerencial};
  linha.chaveOrcamento = {l.contabilBase != 0 ? l.filial : USHORT{0}, l.contabilBase, l.gerencialBase};
  linha.ipPercentualctContabil = l.percentualDe;
  linha.ipMesAnoValor = static_cast<ULONG>(posicao);
  linha.iQuantidadeMAV = static_cast<BYTE>(valores.size());
  std::memcpy(linha.cDescricao, l.descricao.data(), std::min(l.descricao.size(), sizeof linha.cDescricao));
  LONG registro = 0;
  return orcamento.Grava(0, linha, 0, &registro);
}

// Makes an empty folder of the machine root the current folder for its life, so
// that a test can see that nothing was written there.
class PastaDeTrabalhoVazia {
 public:
  explicit PastaDeTrabalhoVazia(const std::string& raiz)
      : antes_(std::filesystem::current_path()), pasta_(std::filesystem::path(raiz) / "trabalho") {
    std::filesystem::create_directories(pasta_);
    std::filesystem::current_path(pasta_);
  }
  ~PastaDeTrabalhoVazia() { std::filesystem::current_path(antes_); }
  bool Vazia() const { return std::filesystem::is_empty(pasta_); }

 private:
  std::filesystem::path antes_;
  std::filesystem::path pasta_;
};

class EmpresaDeRelatorio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  static void TearDownTestSuite() { CoUninitialize(); }
  void SetUp() override {
    ASSERT_EQ(raiz_.error(), "");
    ASSERT_EQ(servidores_.result(), S_OK);
  }

  HRESULT Inicializa(CBaseRelatorios& relatorios, USHORT usuario = 1, BYTE tipo = 0) {
    return relatorios.Inicializa(Bstr("TESTE").get(), usuario, 7, tipo);
  }

  vq::test::TestCompanyRoot raiz_;
  vq::family::InProcessFamilyServers servidores_;
};

}  // namespace vq::reports::teste
