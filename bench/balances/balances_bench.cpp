// The realised monthly balance, GetSaldoMensalGerencial of a VQOR_Manutencao
// in a real VEKSRV process (the family's servers in their own process), over
// the 60 months of the large sample company (1,000,000 entries), for an
// analytic account, a subgroup title (240 accounts), a group title (1,200
// accounts) and a subgroup with the managerial chart's top title. Baseline:
// the physical limit of that work, one read() with a large buffer of exactly
// the files the call reads (every month's "CNLC" file; with a managerial
// account its "CNLG" file too), timed in the same run.
//
// Before the timings each case's amounts are checked against a sum of our own
// over the same bytes. Everything lives in a temporary machine root of its own,
// removed at the end, and the servers the run started are ended by their ids.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/paired_figure.h"
#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "platform/com/com.h"
#include "server/entries/conjunto_contas.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "server/veksrv.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_company.h"

namespace {

constexpr char kEmpresa[] = "GRANDE";
constexpr int kMeses = vq::gen::kLargeMonths;

struct Caso {
  const char* figura;
  const char* contabil;
  const char* gerencial;
};
const Caso kCasos[] = {
    {"realised balance via VEKSRV, analytic account / read()", "3.1.01.001", nullptr},
    {"realised balance via VEKSRV, subgroup of 240 / read()", "3.1", nullptr},
    {"realised balance via VEKSRV, group of 1,200 / read()", "3", nullptr},
    {"realised balance via VEKSRV, managerial title / read()", "3.1", "1"},
};
constexpr double kMeta = 2.0;

class Ambiente {
 public:
  Ambiente() {
    const WORD primeiro = MesAnoComoMA(1, vq::gen::kLargeFirstYear);
    for (int i = 0; i < kMeses; ++i) meses_.push_back(static_cast<WORD>(primeiro + i));
    for (const char* programa : {"VEKSRV", "vq_family_server"}) {
      const vq::test::ProgramRun r = vq::test::RunProgram({vq::test::BuiltProgram(programa), "-RegServer"});
      if (r.start_error != ERROR_SUCCESS || r.exit_code != 0) erro_ = std::string(programa) + " -RegServer failed";
    }
    fixture_ = vq::gen::LargeCompany(kEmpresa);
    if (erro_.empty()) erro_ = vq::family::RegisterCompany(kEmpresa, std::string("C:\\VQ\\Empresas\\") + kEmpresa, fixture_);
    if (erro_.empty()) {
      pasta_ = vq::family::CompanyCatalog::ModuleFolder(kEmpresa, "CN");
      vq::gen::LargeCompanyEntries(fixture_, [this](std::uint16_t mes, const vq::gen::MonthEntries& m) {
        if (erro_.empty()) erro_ = vq::gen::WriteMonthFiles(kEmpresa, mes, m);
      });
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (erro_.empty()) {
      HRESULT hr = CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Manutencao,
                                    reinterpret_cast<void**>(&objeto_));
      if (SUCCEEDED(hr)) {
        vq::platform::UniqueBstr nome(vq::platform::BstrFromCp1252(kEmpresa));
        hr = objeto_->Inicializa(nome.get(), 1, 1);
      }
      if (FAILED(hr)) erro_ = "VQOR_Manutencao could not be created and initialised";
    }
    std::size_t maior = 0;
    for (WORD mes : meses_) {
      for (const char* prefixo : {kPrefixoLancamentos, kPrefixoRateios}) {
        std::error_code ec;
        maior = std::max<std::size_t>(maior, std::filesystem::file_size(Arquivo(prefixo, mes), ec));
      }
    }
    buffer_.resize(maior + 1);
  }
  ~Ambiente() {
    if (objeto_) objeto_->Release();
    CoUninitialize();
    vq::test::EndStartedServers();
  }

  const std::string& erro() const { return erro_; }
  IVQOR_Manutencao* objeto() const { return objeto_; }
  const std::vector<WORD>& meses() const { return meses_; }
  ULONG Conta(const vq::family::Chart& plano, const char* classificacao) const {
    const vq::family::ChartAccount* a = plano.FindClassification(classificacao);
    return a ? a->number : 0;
  }
  ULONG Contabil(const Caso& c) const { return Conta(fixture_.accounting, c.contabil); }
  ULONG Gerencial(const Caso& c) const { return c.gerencial ? Conta(fixture_.managerial, c.gerencial) : 0; }
  CConjuntoContas Conjunto(const vq::family::Chart& plano, const char* classificacao) const {
    CConjuntoContas c;
    for (const vq::family::ChartAccount* a : plano.Subtree(Conta(plano, classificacao))) c.Adiciona(a->number);
    return c;
  }
  const vq::family::CompanyFixture& fixture() const { return fixture_; }

  std::string Arquivo(const char* prefixo, WORD mes) const { return pasta_ + "/" + NomeArquivoMensal(prefixo, mes); }

  // One read() of the whole file into the buffer; its length, or -1.
  ssize_t LeInteiro(const char* prefixo, WORD mes) {
    const int fd = ::open(Arquivo(prefixo, mes).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t n = ::read(fd, buffer_.data(), buffer_.size());
    ::close(fd);
    return n;
  }
  const char* buffer() const { return buffer_.data(); }

 private:
  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  std::vector<WORD> meses_;
  std::vector<char> buffer_;
  IVQOR_Manutencao* objeto_ = nullptr;
};

// The baseline of a case: every file the call reads, read whole.
bool LeArquivosDoCaso(Ambiente& a, const Caso& caso) {
  for (WORD mes : a.meses()) {
    if (a.LeInteiro(kPrefixoLancamentos, mes) < 0) return false;
    if (caso.gerencial && a.LeInteiro(kPrefixoRateios, mes) < 0) return false;
  }
  return true;
}

// The amounts of a case summed here over the files' bytes, by the sign rule.
std::vector<LONGLONG> SomaPropria(Ambiente& a, const Caso& caso) {
  const CConjuntoContas contabeis = a.Conjunto(a.fixture().accounting, caso.contabil);
  const CConjuntoContas gerenciais =
      caso.gerencial ? a.Conjunto(a.fixture().managerial, caso.gerencial) : CConjuntoContas();
  std::vector<LONGLONG> saldos;
  for (WORD mes : a.meses()) {
    const ssize_t bytes = a.LeInteiro(kPrefixoLancamentos, mes);
    std::vector<char> lancamentos(a.buffer(), a.buffer() + std::max<ssize_t>(bytes, 0));
    const std::size_t n = lancamentos.size() / sizeof(REG_LANCAMENTO_CONTABIL);
    auto lancamento = [&](std::size_t k) {  // k from 1, past the header
      REG_LANCAMENTO_CONTABIL l;
      std::memcpy(&l, lancamentos.data() + k * sizeof l, sizeof l);
      return l;
    };
    LONGLONG soma = 0;
    if (!caso.gerencial) {
      for (std::size_t k = 1; k < n; ++k) {
        const REG_LANCAMENTO_CONTABIL l = lancamento(k);
        if (l.cExcluido == 1) continue;
        const LONGLONG v = CyEm(&l.vValor).int64;
        if (contabeis.Contem(l.iContaDebito)) soma += v;
        if (l.iContaCredito != l.iContaDebito && contabeis.Contem(l.iContaCredito)) soma -= v;
      }
    } else {
      const ssize_t r = a.LeInteiro(kPrefixoRateios, mes);
      for (std::size_t k = 1; k < static_cast<std::size_t>(std::max<ssize_t>(r, 0)) / sizeof(REG_LANCAMENTO_GERENCIAL);
           ++k) {
        REG_LANCAMENTO_GERENCIAL g;
        std::memcpy(&g, a.buffer() + k * sizeof g, sizeof g);
        if (!gerenciais.Contem(g.iContaGerencial) || !contabeis.Contem(g.iContaContabil)) continue;
        const std::size_t e = NumeroLancamentoRateio(g.iLancamento);
        if (e < 1 || e >= n) continue;
        const REG_LANCAMENTO_CONTABIL l = lancamento(e);
        if (l.cExcluido == 1) continue;
        const LONGLONG v = CyEm(&g.vValor).int64;
        soma += g.iContaContabil == l.iContaDebito ? v : -v;
      }
    }
    saldos.push_back(soma);
  }
  return saldos;
}

bool Chama(Ambiente& a, const Caso& caso, std::vector<CY>* saldos) {
  saldos->assign(kMeses, CY{});
  return a.objeto()->GetSaldoMensalGerencial(a.meses().front(), kMeses, static_cast<LONG>(a.Contabil(caso)),
                                             static_cast<LONG>(a.Gerencial(caso)), saldos->data()) == S_OK;
}

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  auto ambiente = std::make_unique<Ambiente>();
  Ambiente& a = *ambiente;
  for (const Caso& caso : kCasos) {
    if (!a.erro().empty()) {
      vq::bench::FailFigure(caso.figura, kMeta, a.erro());
      continue;
    }
    std::vector<CY> saldos;
    if (!Chama(a, caso, &saldos)) {
      vq::bench::FailFigure(caso.figura, kMeta, "GetSaldoMensalGerencial failed");
      continue;
    }
    std::vector<LONGLONG> deles;
    for (const CY& c : saldos) deles.push_back(c.int64);
    if (deles != SomaPropria(a, caso)) {
      vq::bench::FailFigure(caso.figura, kMeta, "amounts differ from the sum over the files");
      continue;
    }
    vq::bench::RegisterPaired(
        caso.figura, kMeta, 1.0, [&a, &caso, s = std::move(saldos)]() mutable { return Chama(a, caso, &s); },
        [&a, &caso] { return LeArquivosDoCaso(a, caso); });
  }
  const int status = vq::bench::RunAndReport();
  ambiente.reset();
  return status;
}
