// The customer and supplier registry client across processes: the family's
// stand-in program serves both the financial chart (server A) and the
// registry (server B) from the company's fixture, and its call log shows what
// reached it.
#include "foundation/cfrt/conexao_cfrt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "family/cfrt_registry.h"
#include "foundation/numbers/bcd.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/com/servidor_familia_teste.h"
#include "platform/time_source.h"

namespace {

using namespace cfrt;
using vq::family::CfrtAccount;
using vq::family::CfrtFixture;
using vq::family::CfrtRegistration;

// The whole field is cleared first, so a shorter text ends in zeros. A text of N or more
// characters is cut to N and leaves no terminator.
template <std::size_t N>
void Poe(char (&campo)[N], const std::string& texto) {
  std::memset(campo, 0, N);
  std::memcpy(campo, texto.data(), std::min(texto.size(), N));
}

// A legal entity of mode 'S', with a bank and percentages.
CfrtRegistration Empresa(ULONG codigo, const std::string& nome, const std::string& reduzido) {
  CfrtRegistration r;
  // Mode 'S': the registry code is the account's number.
  r.main.iCodigo = codigo;
  r.main.iConta = codigo;
  r.main.cTipos = 1;  // customer, active, legal entity
  Poe(r.main.szNomeCompleto, nome + " LTDA");
  Poe(r.main.szNome, nome);
  Poe(r.main.szNomeReduzido, reduzido);
  CompactaBCD("12345678000195", r.main.cDocumento, 10);
  // Bits 2 and 4 are set and 1 and 8 are not, which is why the read test expects kMarca2 and
  // kMarca4 as 'S' and kMarca1 and kMarca8 as 'N'.
  r.main.cFlags = 2 | 4;
  r.main.cSituacao = 1 | 4;
  // The sum is 124: legal entity, address, financial, bank and extra information. Neither personal
  // section is held, so a read must not ask for one.
  r.main.iSecoes = 4 | 8 | 16 | 32 | 64;
  r.text1 = "Primeiro texto";
  r.text2 = "Segundo";
  Poe(r.legal.szInscricao, "254.123.789");
  Poe(r.address.szEndereco, "Rua das Flores");
  Poe(r.address.szBairro, "Centro");
  r.address.iCEP = 8801000;  // seven digits: a leading zero is added
  Poe(r.address.szCidade, "S\xE3o Jos\xE9");
  Poe(r.address.szUF, "SC");
  r.address.cAtivo = 'A';
  r.address.cModo = 'S';
  r.address.iNumero = 100;
  r.financial.iLimite = 5000;
  r.financial.iBanco = 341;
  r.financial.iPercentuais = codigo;
  r.bank.iBanco = 341;
  Poe(r.bank.szAgencia, "0123");
  // Hundredths of a percent: 250 is 2.50. The client hands them out as CY, whose unit is a
  // ten-thousandth, so 250 must come back as 25000.
  const USHORT p[5] = {250, 1000, 0, 5, 10000};
  std::memcpy(&r.percentages, p, sizeof p);
  r.extra.iCodigo = codigo;
  Poe(r.extra.szObservacao, "Cliente desde 1998");
  r.contact.iCodigo = codigo;
  Poe(r.contact.szNome, "Maria");
  return r;
}

// A natural person, widower, of mode 'S'.
CfrtRegistration Pessoa(ULONG codigo, const std::string& nome) {
  // The short name comes from the last three digits of the code, so 900002 becomes "P2" and does
  // not collide with the "E" names of the companies.
  CfrtRegistration r = Empresa(codigo, nome, "P" + std::to_string(codigo % 1000));
  r.main.cTipos = 2 | 128;  // supplier, natural person
  // This replaces the company's sections: 1, 8 and 16 are personal, address and financial. The
  // legal and bank data copied from Empresa stay in the record but are no longer announced.
  r.main.iSecoes = 1 | 8 | 16;
  CompactaBCD("12345678909", r.main.cDocumento, 10);
  r.personal.cEstadoCivil = 'V';
  r.personal.iNascimento = 40000;
  // With no bank and no percentages referred to, a read of this person makes fewer calls than a
  // read of a company.
  r.financial.iBanco = 0;
  r.financial.iPercentuais = 0;
  return r;
}

class ConexaoCFRTTest : public ServidorFamiliaTeste {
 protected:
  void PreparaEmpresa() override {
    CfrtFixture f;
    f.settings.imported_customer_name = "CLIENTE IMPORTADO";
    f.settings.imported_supplier_name = "FORNECEDOR IMPORTADO";
    f.registrations.push_back(Empresa(900001, "ACME", "ACME"));
    f.registrations.push_back(Pessoa(900002, "JOAO DA SILVA"));
    // Codes run without gaps from 900001 to 900250: 249 customers and one supplier. The tests
    // depend on this for the next free code, 900251, and for the batch and page counts.
    for (ULONG c = 3; c <= 250; ++c)
      f.registrations.push_back(Empresa(900000 + c, "EMPRESA " + std::to_string(c), "E" + std::to_string(c)));
    vq::family::WriteCfrtFixture(raiz_.Folder("ZB"), f);
  }
  // "component slot" of every call the other process logged since the mark.
  static std::vector<std::string> Nomes(std::size_t desde = 0) {
    // desde is a position in the call log, normally taken from Marca() just before the step under
    // test, so earlier calls do not count.
    std::vector<std::string> r;
    for (const auto& c : Chamadas(desde)) r.push_back(c.component + " " + std::to_string(c.slot));
    return r;
  }
};

TEST_F(ConexaoCFRTTest, ReadsARegistrationWithItsSections) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  // The whole vector is compared, so the order of the connection calls is checked as well as their
  // number.
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"chart 3", "chart 37", "chart 27", "chart 7", "cfrt 9"}));

  CVQCFRTDados d;
  d.SetDword(kCodigoConta, 900001);
  const std::size_t marca = Marca();
  ASSERT_EQ(c.Le(d, kSecaoInfoExtras), S_OK);
  // This first read still asks the chart (slot 4). The registration is of mode S, which the client
  // then reports through Modo(), and the next read leaves the chart out.
  EXPECT_EQ(Nomes(marca), (std::vector<std::string>{"chart 4", "cfrt 10", "cfrt 11", "cfrt 23", "cfrt 29", "cfrt 14",
                                                       "cfrt 15", "cfrt 32"}));
  EXPECT_EQ(d.CodigoCadastro(), 900001u);
  EXPECT_EQ(d.CodigoConta(), 900001u);
  EXPECT_EQ(d.Texto(kNomeCompleto, 52), "ACME LTDA");
  EXPECT_EQ(d.Texto(kNomeReduzido, 12), "ACME");
  EXPECT_EQ(d.Texto(kDocumento, 20), "12.345.678/0001-95");
  EXPECT_EQ(d.Caractere(kTipo), 'C');
  EXPECT_EQ(d.Caractere(kAtivo), 'A');
  EXPECT_EQ(d.Caractere(kPessoa), 'J');
  EXPECT_EQ(d.Caractere(kMarca1), 'N');
  EXPECT_EQ(d.Caractere(kMarca2), 'S');
  EXPECT_EQ(d.Caractere(kMarca4), 'S');
  EXPECT_EQ(d.Caractere(kMarca8), 'N');
  EXPECT_EQ(d.Caractere(kSituacaoA), 'A');
  // The status bits from 4 upwards are stored as the numbers 1 and 0, not as 'S' and 'N', so the
  // raw byte is compared.
  EXPECT_EQ(d.Bloco()[kSituacao4], 1);
  EXPECT_EQ(d.Bloco()[kSituacao8], 0);
  EXPECT_EQ(d.Texto(kEndereco, 42), "Rua das Flores");
  EXPECT_EQ(d.Texto(kCEP, 10), "08.801-000") << "seven digits with a leading zero, formatted in mode S";
  EXPECT_EQ(d.Texto(kCidade, 10), "S\xE3o Jos\xE9");
  EXPECT_EQ(d.Texto(kInscricao, 20), "254.123.789");
  EXPECT_EQ(d.m_strTexto1, "Primeiro texto");
  EXPECT_EQ(d.m_strTexto2, "Segundo");
  EXPECT_EQ(c.Modo(), 'S');
  _Reg_InfoExtras_PS extra;
  d.CopiaPara(kInfoExtras, &extra, sizeof extra);
  EXPECT_STREQ(extra.szObservacao, "Cliente desde 1998");
  const long long esperados[5] = {25000, 100000, 0, 500, 1000000};  // 2.50, 10.00, 0, 0.05, 100.00
  // The five values lie 8 bytes apart from 3408, the last at 3440.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Dinheiro(kPercentuais + 8 * i).int64, esperados[i]) << i;

  // A natural person: the personal section, the marital status in words, no bank.
  CVQCFRTDados p;
  p.SetDword(kCodigoConta, 900002);
  const std::size_t m2 = Marca();
  ASSERT_EQ(c.Le(p, 0), S_OK);
  // Slot 12 takes the place of slot 11 because this record has a personal section instead of a
  // legal one.
  EXPECT_EQ(Nomes(m2), (std::vector<std::string>{"cfrt 10", "cfrt 12", "cfrt 23", "cfrt 14"}))
      << "mode S: the account is not read from server A";
  EXPECT_EQ(p.Texto(kEstadoCivil, 16), "Vi\xFAvo");
  EXPECT_EQ(p.Texto(kDocumento, 20), "123.456.789-09");
  EXPECT_EQ(p.Caractere(kPessoa), 'F');
  EXPECT_EQ(p.Caractere(kTipo), 'F');
  // 40000 is above 32767, so this also shows that the day number stays unsigned on its way through
  // the block.
  EXPECT_EQ(p.Word(kNascimento), 40000);

  // By the short name.
  CVQCFRTDados r;
  // With the account code left at 0, the name fields identify the registration. "E7" is the short
  // name the fixture gave to 900007.
  r.SetTexto(kNomeReduzido, 12, "E7");
  ASSERT_EQ(c.Le(r, 0), S_OK);
  EXPECT_EQ(r.CodigoConta(), 900007u);
  EXPECT_EQ(r.CodigoCadastro(), 900007u);
  CVQCFRTDados ninguem;
  ninguem.SetTexto(kNome, 32, "NINGUEM");
  EXPECT_EQ(c.Le(ninguem, 0), kCfrtNomeNaoEncontrado);
  CVQCFRTDados vazio;
  // No code and no name is set, which is a different error from a name that is not found.
  EXPECT_EQ(c.Le(vazio, 0), kCfrtSemIdentificacao);
}

TEST_F(ConexaoCFRTTest, WritesANewRegistrationThatAnotherClientReadsBack) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  CVQCFRTDados novo;
  novo.SetTexto(kNomeCompleto, 52, "Padaria Central Ltda");
  novo.SetTexto(kNome, 32, "PADARIA CENTRAL");
  novo.SetTexto(kNomeReduzido, 12, "PADARIA");
  novo.SetTexto(kDocumento, 20, "11.222.333/0001-81");
  // Given in lower case on purpose: the second client must read back 'C'.
  novo.SetCaractere(kTipo, 'c');
  novo.SetCaractere(kAtivo, 'A');
  novo.SetCaractere(kPessoa, 'J');
  novo.SetCaractere(kMarca4, 'S');
  novo.SetTexto(kEndereco, 42, "Av. Beira-Mar, 500");
  novo.SetTexto(kCEP, 10, "88015-700");
  CY pct;
  // CY counts ten-thousandths, so 1.25 is 12500.
  pct.int64 = 12500;  // 1.25
  novo.SetDinheiro(kPercentuais, pct);
  const std::size_t marca = Marca();
  ASSERT_EQ(c.Grava(novo), S_OK);
  // Both chart calls come before the registry calls, since the registration is stored under an
  // account that does not exist yet.
  EXPECT_EQ(Nomes(marca), (std::vector<std::string>{"chart 9", "chart 5", "cfrt 33", "cfrt 3", "cfrt 5", "cfrt 6",
                                                       "cfrt 8", "cfrt 7"}));
  // Grava puts the codes it obtained into the caller's block, so the same object can be used for
  // later reads and writes.
  const DWORD conta = novo.CodigoConta();
  EXPECT_EQ(conta, 900251u) << "a new account";
  EXPECT_EQ(novo.CodigoCadastro(), 900251u) << "and a new registration";

  // A separate client has nothing in memory from the write, so what it reads must have come
  // through the servers.
  CConexaoCFRT outro;
  ASSERT_EQ(outro.Inicializa("TESTE", 4, 78), S_OK);
  CVQCFRTDados lido;
  lido.SetDword(kCodigoConta, conta);
  ASSERT_EQ(outro.Le(lido, 0), S_OK);
  EXPECT_EQ(lido.Texto(kNome, 32), "PADARIA CENTRAL");
  EXPECT_EQ(lido.Texto(kDocumento, 20), "11.222.333/0001-81");
  EXPECT_EQ(lido.Texto(kCEP, 10), "88015700") << "written by a client in mode N, so the registration's mode is N";
  EXPECT_EQ(outro.Modo(), 'N');
  EXPECT_EQ(lido.Caractere(kTipo), 'C');
  EXPECT_EQ(lido.Caractere(kMarca4), 'S');
  EXPECT_EQ(lido.Texto(kEndereco, 42), "Av. Beira-Mar, 500");

  // The marital status goes back as its letter.
  CVQCFRTDados viuvo;
  viuvo.SetDword(kCodigoConta, 900002);
  ASSERT_EQ(c.Le(viuvo, 0), S_OK);
  viuvo.SetTexto(kEstadoCivil, 16, "Separado");
  ASSERT_EQ(c.Grava(viuvo), S_OK);
  // The stored file is read directly, so the check covers the letter itself and not the client's
  // conversion back into words.
  auto gravado = vq::family::ReadCfrtFixture(raiz_.Folder("ZB"));
  // Stays 0 if the registration is not found, and the comparison with 'X' then fails.
  char letra = 0;
  for (const auto& r : gravado.registrations)
    if (r.main.iCodigo == 900002) letra = r.personal.cEstadoCivil;
  EXPECT_EQ(letra, 'X');
}

TEST_F(ConexaoCFRTTest, RefusesWhatItCannotWrite) {
  CConexaoCFRT c;
  CVQCFRTDados d;
  d.SetTexto(kNome, 32, "X");
  EXPECT_EQ(c.Grava(d), HresultDeErroVQ(kCfrtSemConexao)) << "not connected";
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  // prepara is a plain function pointer, so the lambdas in the table must not capture anything.
  struct Caso {
    const char* nome;
    void (*prepara)(CVQCFRTDados&);
    HRESULT codigo;
  };
  const Caso casos[] = {
      {"an unknown kind", [](CVQCFRTDados& d) { d.SetCaractere(kTipo, 'x'); }, kCfrtTipoInvalido},
      {"an unknown person", [](CVQCFRTDados& d) { d.SetCaractere(kPessoa, 'Q'); }, kCfrtPessoaInvalida},
      {"no address", [](CVQCFRTDados& d) { d.SetTexto(kEndereco, 42, ""); }, kCfrtSemEndereco},
      {"a registry code without an account", [](CVQCFRTDados& d) { d.SetDword(kCodigoCadastro, 5); }, kCfrtCodigoExistente},
      {"no full name", [](CVQCFRTDados& d) { d.SetTexto(kNomeCompleto, 52, ""); }, kCfrtSemIdentificacao},
  };
  for (const auto& caso : casos) {
    // Each case starts from a fresh block that could be written and then spoils one field, so the
    // code returned belongs to that field alone.
    CVQCFRTDados d;
    d.SetTexto(kNomeCompleto, 52, "Nome completo");
    d.SetTexto(kNome, 32, "NOME");
    d.SetCaractere(kTipo, 'F');
    d.SetCaractere(kPessoa, 'J');
    d.SetTexto(kEndereco, 42, "Rua 1");
    caso.prepara(d);
    const std::size_t marca = Marca();
    EXPECT_EQ(c.Grava(d), caso.codigo) << caso.nome;
    // The input is checked before the first server call, so a refused registration leaves no
    // account behind in the chart.
    EXPECT_TRUE(Nomes(marca).empty()) << caso.nome << ": nothing was written";
  }
}

TEST_F(ConexaoCFRTTest, FailuresOfTheServersReleaseThemUntilTheNextInitialisation) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  // Makes slot 10 of the registry answer with this failure until Configura is called again; an
  // empty list removes it.
  Configura({{"cfrt", 10, "", static_cast<HRESULT>(0x80004005)}});
  CVQCFRTDados d;
  d.SetDword(kCodigoConta, 900001);
  EXPECT_EQ(c.Le(d, 0), static_cast<HRESULT>(0x80004005));
  d.SetDword(kCodigoConta, 900001);
  // The configured failure is still active, so getting the no-connection code instead shows that
  // the server was not asked.
  EXPECT_EQ(c.Le(d, 0), HresultDeErroVQ(kCfrtSemConexao)) << "both servers were released";
  Configura({});
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK) << "connects again";
  EXPECT_EQ(c.Le(d, 0), S_OK);

  // An unavailable server is asked again, 500 ms apart by the time source, 400 times.
  auto relogio = std::make_shared<vq::platform::ManualTimeSource>();
  // Replaces the clock for this scope; with real time the 400 waits of 500 ms would take 200
  // seconds.
  vq::platform::ScopedTimeSource guarda(relogio);
  // 0x800706BA is the RPC error for an unavailable server. It is retried, while 0x80004005 above
  // ended the read at once.
  Configura({{"cfrt", 10, "", static_cast<HRESULT>(0x800706BA)}});
  const std::size_t marca = Marca();
  d.SetDword(kCodigoConta, 900003);
  EXPECT_EQ(c.Le(d, 0), static_cast<HRESULT>(0x800706BA));
  std::size_t pedidos = 0;
  for (const auto& ch : Nomes(marca)) pedidos += ch == "cfrt 10";
  EXPECT_EQ(pedidos, 400u);
  // 400 requests go with 400 waits, 200000 ms in all, so the last attempt is followed by a wait
  // too.
  EXPECT_EQ(relogio->SleptMilliseconds(), 400u * 500u);

  // A failure during Inicializa is returned to the caller, and the same object can be initialised
  // again afterwards.
  Configura({{"chart", 7, "", static_cast<HRESULT>(0x80004005)}});
  CConexaoCFRT novo;
  EXPECT_EQ(novo.Inicializa("TESTE", 3, 77), static_cast<HRESULT>(0x80004005));
  Configura({});
  EXPECT_EQ(novo.Inicializa("OUTRA EMPRESA QUALQUER DE NOME LONGO", 3, 77), HRESULT_FROM_WIN32(ERROR_INVALID_NAME))
      << "a company name the servers' blocks cannot hold";
}

TEST_F(ConexaoCFRTTest, CachesRecordsContactsAndExtraInformation) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  c.ConfiguraCache(true, 5000);
  for (DWORD conta = 900001; conta <= 900012; ++conta) {
    CVQCFRTDados d;
    d.SetDword(kCodigoConta, conta);
    ASSERT_EQ(c.Le(d, 0), S_OK) << conta;
  }
  EXPECT_EQ(c.QuantidadeEmCache(), 12u);
  // Lowering the limit to 20 keeps all 12 records, and the return value is the number still held.
  EXPECT_EQ(c.ConfiguraCache(true, 20), 12u);
  const std::size_t marca = Marca();
  CVQCFRTDados d;
  d.SetDword(kCodigoConta, 900005);
  ASSERT_EQ(c.Le(d, 0), S_OK);
  EXPECT_TRUE(Nomes(marca).empty()) << "answered from the cache";
  EXPECT_EQ(d.CodigoCadastro(), 900005u);
  // d still holds the registration just read; setting this byte drops the cached copy first.
  d.SetCaractere(kLerDeNovo, 1);
  ASSERT_EQ(c.Le(d, 0), S_OK);
  // The mark has not moved. The log was still empty after the cached read, so these calls belong
  // to the second one.
  EXPECT_FALSE(Nomes(marca).empty()) << "read again when asked";
  // A limit below the number held empties the cache completely instead of trimming it to 10.
  EXPECT_EQ(c.ConfiguraCache(true, 10), 0u) << "12 records do not fit a limit of 10";
  EXPECT_EQ(c.QuantidadeEmCache(), 0u);

  c.ConfiguraCacheContatos(true);
  _REG_ZB_CFRT_CONTATOPS contato{};
  // Fills the contact cache. The mark is taken afterwards, so this call is not in the list checked
  // below.
  ASSERT_EQ(c.LeContato(900001, contato), S_OK);
  EXPECT_STREQ(contato.szNome, "Maria");
  const std::size_t m2 = Marca();
  ASSERT_EQ(c.LeContato(900001, contato), S_OK);
  _Reg_InfoExtras_PS info{};
  ASSERT_EQ(c.LeInfoExtras(900001, info), S_OK);
  ASSERT_EQ(c.LeInfoExtras(900001, info), S_OK);
  // Both calls come from LeInfoExtras; the repeated LeContato adds none.
  EXPECT_EQ(Nomes(m2), (std::vector<std::string>{"cfrt 40", "cfrt 40"})) << "contacts cached, extra information not";
}

TEST_F(ConexaoCFRTTest, IteratesNamesCodesBatchesAndPages) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);

  CFRT_ENTRADA_NOME e;
  ASSERT_EQ(c.ProximoNome('J', e), S_OK);
  EXPECT_EQ(std::string(e.szNome), "JOAO DA SILVA");
  EXPECT_EQ(e.cMais, 'N') << "the only name under J";
  // After cMais was 'N' the same letter starts over, so a caller must watch cMais to know where to
  // stop.
  ASSERT_EQ(c.ProximoNome('J', e), S_OK);
  EXPECT_EQ(e.szNome[0], 'J') << "a new round starts";

  // Suppliers: only the one natural person.
  CFRT_CODIGO codigo;
  // The kind is accepted in lower case too.
  ASSERT_EQ(c.ProximoCodigo('f', 'X', 10, codigo), S_OK);
  EXPECT_EQ(codigo.iCodigo, 900002u);
  EXPECT_EQ(codigo.cMais, 'N');
  // Customers: 249 codes in batches of 100.
  std::vector<DWORD> clientes;
  do {
    // 249 codes need batches of 100, 100 and 49, yet each call hands out one code. The last one
    // arrives together with cMais 'N', so it is stored before the loop ends.
    ASSERT_EQ(c.ProximoCodigo('C', 'X', 100, codigo), S_OK);
    clientes.push_back(codigo.iCodigo);
  } while (codigo.cMais == 'S');
  EXPECT_EQ(clientes.size(), 249u);

  std::vector<DWORD> codigos;
  for (DWORD i = 1; i <= 25; ++i) codigos.push_back(900000 + i);
  const std::size_t marca = Marca();
  std::vector<DWORD> lidos;
  CVQCFRTDados d;
  HRESULT hr;
  while ((hr = c.LeVarios(static_cast<int>(codigos.size()), codigos.data(), d, 0)) == S_OK) lidos.push_back(d.CodigoCadastro());
  EXPECT_EQ(hr, S_FALSE);
  // The same list is passed on every call. One registration comes back each time, in the order of
  // the codes, and S_FALSE follows the last.
  EXPECT_EQ(lidos, codigos);
  std::size_t lotes = 0;
  for (const auto& ch : Nomes(marca)) lotes += ch == "cfrt 18";
  EXPECT_EQ(lotes, 2u) << "20 and then 5";

  // The list must be opened before rows are read and closed with TerminaLista.
  ASSERT_EQ(c.IniciaLista(), S_OK);
  _CFRT_LINHAPS linha{};
  const std::size_t m2 = Marca();
  ASSERT_EQ(c.LeLinhaLista(0, linha), S_OK);
  EXPECT_EQ(linha.iCodigo, 900001u);
  ASSERT_EQ(c.LeLinhaLista(199, linha), S_OK);
  EXPECT_EQ(linha.iCodigo, 900200u);
  ASSERT_EQ(c.LeLinhaLista(200, linha), S_OK);
  EXPECT_EQ(linha.iCodigo, 900201u);
  // Rows count from 0, so the 250 registrations are rows 0 to 249.
  EXPECT_EQ(c.LeLinhaLista(250, linha), S_FALSE) << "past the end";
  std::size_t paginas = 0;
  for (const auto& ch : Nomes(m2)) paginas += ch == "cfrt 77";
  // Four row requests cost three page calls, not one for each row.
  EXPECT_EQ(paginas, 3u);
  EXPECT_EQ(c.TerminaLista(), S_OK);
}

TEST_F(ConexaoCFRTTest, ImportsARegistrationOfTheEarlierLayout) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  CFRT_REGISTRO_ANTIGO antigo{};
  // Exactly the 12 characters are copied; the zeroed structure supplies the terminator.
  std::memcpy(antigo.szNomeCompleto, "Importada SA", 12);
  std::memcpy(antigo.szNomeReduzido, "ACME", 4);  // taken: becomes 9ACME
  std::memcpy(antigo.szEndereco, "Rua Velha", 9);
  // Twelve digits fill the six bytes, which leaves the check digits out. They are worked out as 81
  // during the import.
  CompactaBCD("112223330001", antigo.cDocumento, 6);
  antigo.cDigitos = 0;  // computed
  antigo.cPessoa = 'J';
  antigo.cTipo = 'C';
  antigo.iCEP = 88010000;
  ASSERT_EQ(c.ImportaRegistro(antigo), S_OK);
  const auto f = vq::family::ReadCfrtFixture(raiz_.Folder("ZB"));
  const CfrtRegistration* importado = nullptr;
  for (const auto& r : f.registrations)
    if (r.main.iCodigo == 900251) importado = &r;
  ASSERT_NE(importado, nullptr);
  // This name comes from the fixture's settings for imported customers, not from the old record,
  // whose kind is 'C'.
  EXPECT_STREQ(importado->main.szNome, "CLIENTE IMPORTADO");
  EXPECT_EQ(std::string(importado->main.szNomeReduzido, 5), "9ACME");
  // Ten packed bytes hold up to 20 digits, plus the terminator.
  char documento[21] = {};
  DescompactaBCD(documento, importado->main.cDocumento, 10);
  EXPECT_STREQ(documento, "11222333000181") << "with its two check digits";
}

TEST_F(ConexaoCFRTTest, PassesTheFurtherOperationsThrough) {
  CConexaoCFRT c;
  ASSERT_EQ(c.Inicializa("TESTE", 3, 77), S_OK);
  const std::size_t marca = Marca();
  EXPECT_EQ(c.Operacao3(51, 1, 0, 2), S_OK) << "no call with its 16-bit argument 0";
  EXPECT_EQ(c.Operacao3(41, 1, 2, 3), S_OK);
  std::array<LONG, 46> muitos{};
  // Only the last element is set, so the ",46" at the end of the logged arguments shows that the
  // array arrived to its end.
  muitos[45] = 46;
  EXPECT_EQ(c.Operacao63(muitos), S_OK);
  EXPECT_EQ(c.Operacao2(62, 5, 6), S_OK);
  const auto log = vq::family::ReadCallLogFile();
  // Four operations leave three log entries because slot 51 made no call. The assertion also
  // guards the indexing below.
  ASSERT_EQ(log.size() - marca, 3u);
  EXPECT_EQ(log[marca].slot, 41);
  EXPECT_EQ(log[marca].arguments, "1,2,3");
  EXPECT_EQ(log[marca + 1].slot, 63);
  EXPECT_EQ(log[marca + 1].arguments.substr(log[marca + 1].arguments.size() - 3), ",46");
  EXPECT_EQ(log[marca + 2].slot, 62);

  _CFRT_REGISTRO192PS registro{};
  EXPECT_EQ(c.BuscaRegistro192(7, 7, registro), S_OK);
  EXPECT_EQ(c.BuscaRegistro192(7, 8, registro), kCfrtRegistroDeOutro) << "a record of another number";
  EXPECT_EQ(c.BuscaRegistro192(7, 0, registro), S_OK);

  // 24 and 25 release both servers when they fail; the others do not.
  Configura({{"cfrt", 62, "", static_cast<HRESULT>(0x80004005)}, {"cfrt", 25, "", static_cast<HRESULT>(0x80004005)}});
  EXPECT_EQ(c.Operacao2(62, 1, 1), static_cast<HRESULT>(0x80004005));
  // This is slot 25. Its failure goes through Resultado, so the next call finds no connection and
  // no longer returns the error configured for slot 62.
  EXPECT_EQ(c.LeRegistro192(1, registro), static_cast<HRESULT>(0x80004005));
  EXPECT_EQ(c.Operacao2(62, 1, 1), HresultDeErroVQ(kCfrtSemConexao));
}

TEST(ConexaoCFRTTextos, RegistrationNumbersTelephonesAndPostalCodes) {
  struct Documento {
    const char* texto;
    bool formata;
    const char* resultado;
  };
  // With false the punctuation is removed. A text of 14 characters keeps 11 digits, but one of 18
  // keeps only 12 and loses its check digits 95, which CompletaDigitos can add again.
  const Documento documentos[] = {
      {"12345678901", true, "123.456.789-01"},      {"12345678000195", true, "12.345.678/0001-95"},
      {"123456", true, "123456"},                   {"123.456.789-01", false, "12345678901"},
      {"12.345.678/0001-95", false, "123456780001"}, {"12-34", false, "1234"},
  };
  for (const auto& d : documentos) EXPECT_EQ(CConexaoCFRT::FormataDocumento(d.texto, d.formata), d.resultado) << d.texto;

  // The second digit is computed over a text that already includes the first: 123456789 gives 0,
  // and 1234567890 then gives 9.
  EXPECT_EQ(CConexaoCFRT::CompletaDigitos("123456789"), "12345678909");
  EXPECT_EQ(CConexaoCFRT::CompletaDigitos("112223330001"), "11222333000181");
  EXPECT_EQ(CConexaoCFRT::CompletaDigitos("1234"), "1234") << "too short for its digits";

  struct Telefone {
    const char* texto;
    char modo;
    const char* resultado;
  };
  // Grouping goes from the right: the last four digits, then three (four from 11 digits up), and
  // the rest in brackets. Up to 4 or above 12 digits the text is returned unchanged.
  const Telefone telefones[] = {
      {"483334444", 'S', "(48)333-4444"}, {"483334444", 'N', "483334444"}, {"33334444", 'S', "3333-4444"},
      {"4833334444", 'S', "(483)333-4444"}, {"48999887766", 'S', "(489)9988-7766"}, {"1234", 'S', "1234"},
      {"0048999887766", 'S', "0048999887766"},
  };
  for (const auto& t : telefones) EXPECT_EQ(CConexaoCFRT::FormataTelefone(t.texto, t.modo), t.resultado) << t.texto;

  // Seven digits get a leading zero before formatting; six are too few and come back as they are.
  EXPECT_EQ(CConexaoCFRT::FormataCEP("8801000", 'S'), "08.801-000");
  EXPECT_EQ(CConexaoCFRT::FormataCEP("88010000", 'N'), "88010000");
  EXPECT_EQ(CConexaoCFRT::FormataCEP("880100", 'S'), "880100");
}

}  // namespace
