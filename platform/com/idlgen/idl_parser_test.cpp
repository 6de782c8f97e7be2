/*
 * Feeds definitions written as string literals to ParseDefinition and checks the sizes and offsets
 * of laid-out records, the slots, directions and names of methods, and the line and message of
 * faults. The test of slots also passes its Definition to both writers and searches the generated
 * text for fragments, so a change of wording in the writers can break it here. Every test parses
 * its own text, so their order does not matter.
 */
#include "platform/com/idlgen/idl_parser.h"

#include <gtest/gtest.h>

#include "platform/com/idlgen/header_writer.h"
#include "platform/com/idlgen/proxy_stub_writer.h"

namespace vq::idl {
namespace {

// The server's records, laid out under 2-byte packing.
const char kRecords[] = R"(
pragma pack(2);
struct _OR_MANUTENCAOPS_CHAVE { USHORT ipFilial; ULONG ipContabil; ULONG ipGerencial; };
[size(90)] struct _OR_MANUTENCAOPS {
  _OR_MANUTENCAOPS_CHAVE chave; _OR_MANUTENCAOPS_CHAVE chaveOrcamento; CURRENCY vTotal;
  ULONG ipPercentualctContabil; ULONG ipMesAnoValor; BYTE iQuantidadeMAV; BYTE cDescricao[52];
};
struct _OR_FILTRO_CONTABILPS {
  ULONG iContaContabil; USHORT iMesAnoInicial; USHORT iMesAnoFinal; USHORT iMesAnoPeriodoContabilFinal;
  USHORT iMesAnoPeriodoContabilInicial; USHORT iMesAnoPeridoOrcadoInicial; USHORT iMesAnoPeridoOrcadoFinal;
  USHORT MesInicial; ULONG Contas[15]; USHORT PaginaInicial; BYTE flags[24];
};
struct _OR_FILTRO_GERENCIALPS {
  USHORT words[9]; ULONG ContaContabil; ULONG ContaContabilMultiplo[10]; ULONG ContaGerencial; LONG RazaoInv;
  LONG SoUltimoNivel; BYTE MascaraCruzada[64]; BYTE texts[275]; BYTE cFiller1[1];
  ULONG ContaContabilMultiplo2; LONG bSoUltimoNivel; BYTE cMascaraInvertida[64]; BYTE cOpcaoNivel[32];
  BYTE tab_opcoes[16]; BYTE tab_niveis[16][32]; BYTE cTipoValor; BYTE cFiller2[3]; LONG longs[6];
  USHORT iFormato; BYTE bytes[4]; BYTE cFiller3[6];
};
[pack(1)] struct Packed1 { BYTE a; ULONG b; };
[pack(8)] struct Natural { BYTE a; double b; USHORT c; };
)";

// Throws when the record is absent, so the test fails with its name. The reference points into
// def, which has to outlive it.
const Record& RecordNamed(const Definition& def, const std::string& name) {
  for (const auto& r : def.records) {
    if (r->name == name) return *r;
  }
  throw std::runtime_error("no record " + name);
}

// An unknown field gives the largest 32-bit value, which no expected offset here equals, so a
// misspelt name fails the comparison.
std::uint32_t OffsetOf(const Record& r, const std::string& field) {
  for (const Field& f : r.fields) {
    if (f.name == field) return f.offset;
  }
  return ~0u;
}

TEST(IdlParser, RecordsAreLaidOutAsThePlatformPacksThem) {
  Definition def = ParseDefinition(kRecords, "records.idl");
  // USHORT at 0, ULONG at 2 and at 6: 2 + 4 + 4 = 10. With 4-byte alignment it would be 12.
  EXPECT_EQ(RecordNamed(def, "_OR_MANUTENCAOPS_CHAVE").size, 10u);
  const Record& line = RecordNamed(def, "_OR_MANUTENCAOPS");
  EXPECT_EQ(line.size, 90u);  // one pad byte after cDescricao
  // Two keys of 10 bytes come first. After the 8 of vTotal, two ULONGs and one BYTE give 20 + 8 +
  // 8 + 1 = 37, and 37 + 52 = 89 is padded to 90.
  EXPECT_EQ(OffsetOf(line, "vTotal"), 20u);
  EXPECT_EQ(OffsetOf(line, "cDescricao"), 37u);
  const Record& filter = RecordNamed(def, "_OR_FILTRO_CONTABILPS");
  EXPECT_EQ(filter.size, 104u);
  // One ULONG and seven USHORTs: 4 + 14 = 18. Then 60 for Contas, 2 and 24 reach 104.
  EXPECT_EQ(OffsetOf(filter, "Contas"), 18u);  // not on a 4-byte boundary
  const Record& managerial = RecordNamed(def, "_OR_FILTRO_GERENCIALPS");
  EXPECT_EQ(managerial.size, 1086u);
  // The single filler byte brings 413 to an even 414, so the packing adds no pad of its own.
  EXPECT_EQ(OffsetOf(managerial, "ContaContabilMultiplo2"), 414u);
  EXPECT_EQ(OffsetOf(managerial, "tab_niveis"), 534u);
  // 1 + 4, with no gap before the ULONG.
  EXPECT_EQ(RecordNamed(def, "Packed1").size, 5u);
  // a at 0, b at 8, c at 16; the end at 18 is padded to 24, a multiple of the double's alignment.
  EXPECT_EQ(RecordNamed(def, "Natural").size, 24u);
  EXPECT_TRUE(def.uses_currency);
}

// Slots run 3, 14, then 15 to 19: ten are skipped by slot(14) and the methods without a slot
// attribute count on from there. The definition also mixes the C++ type spellings with the
// platform ones and leaves out a direction and a name.
TEST(IdlParser, MethodsTakeTheirSlotsAndDirections) {
  Definition def = ParseDefinition(R"(
    struct Entry { ULONG id; };
    struct List { USHORT count; [size_is(count)] Entry* entries; };
    [uuid(35D0B8EF-2C71-4A5E-96B8-E4F07D1C2A59)] interface IPlano : IUnknown {
      [slot(3)] HRESULT Inicializa([in] BSTR empresa, [in] unsigned short usuario, [in] long sessao);
      [slot(14)] HRESULT Quantidade(BSTR grupo, ULONG conta, [out] LONG* quantidade);
      HRESULT Lista([in] LONG n, [out, size_is(n)] Entry* entradas);
      HRESULT Alocada([out] USHORT* n, [out, size_is(, *n)] Entry** entradas);
      HRESULT Cabecalho([out] List** lista);
      [propget] HRESULT Ano([out, retval] LONG* valor);
      [propput] HRESULT Ano([in] LONG);
    };
    [uuid(35D0B8F0-2C71-4A5E-96B8-E4F07D1C2A59)] interface IPlanoMais : IPlano { HRESULT Mais(); };
  )", "plano.idl");
  // Stops the test here on a mismatch, since the lines below index into the list.
  ASSERT_EQ(def.interfaces.size(), 2u);
  const Interface& plano = *def.interfaces[0];
  EXPECT_EQ(plano.methods[1].slot, 14);
  EXPECT_EQ(plano.methods[2].slot, 15);
  EXPECT_TRUE(plano.methods[1].params[0].in);  // no direction: an input
  EXPECT_EQ(plano.methods[5].cpp_name, "get_Ano");
  EXPECT_EQ(plano.methods[6].cpp_name, "put_Ano");
  EXPECT_EQ(plano.methods[6].params[0].name, "arg0");
  // One past put_Ano at 19, which is also where the derived interface starts.
  EXPECT_EQ(plano.slot_count, 20);
  EXPECT_EQ(def.interfaces[1]->methods[0].slot, 20);

  std::string header = WriteHeader(def, "libplano_ps.so");
  // Slot 4 is the first of the gap before slot 14; a table with it left out would put Quantidade
  // at the wrong place.
  EXPECT_NE(header.find("virtual HRESULT VqUnusedSlot4() { return E_NOTIMPL; }"), std::string::npos);
  EXPECT_NE(header.find("virtual HRESULT Inicializa(BSTR empresa, USHORT usuario, LONG sessao) = 0;"),
            std::string::npos);
  EXPECT_NE(header.find("struct IPlanoMais : public IPlano"), std::string::npos);
  EXPECT_NE(header.find("kProxyStubLibrary_plano[] = \"libplano_ps.so\""), std::string::npos);
  std::string source = WriteProxyStub(def, "plano.h");
  EXPECT_NE(source.find("{CountSource::kPointee, 0, 2, false}, nullptr}"), std::string::npos);
  EXPECT_NE(source.find("&kRecord_List}"), std::string::npos);
  EXPECT_NE(source.find("VqGetProxyStubModule"), std::string::npos);
}

TEST(IdlParser, FaultsAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    int line;
    // A part of the expected message, not the whole.
    const char* message;
  };
  const Case cases[] = {
      {"struct A { LONG a; };\n[size(6)] struct B { LONG a; };", 2, "is 4 bytes, not 6"},
      {"struct A { BSTR name; };", 1, "BSTR fields"},
      {"struct A { Nada x; };", 1, "unknown type 'Nada'"},
      {"struct A { USHORT n; [size_is(m)] LONG* p; };", 1, "size_is(m)"},
      {"struct L { USHORT n; [size_is(n)] LONG* p; };\n[uuid(11111111-2222-3333-4444-555555555555)]\n"
       "interface I : IUnknown { HRESULT M([in] L l); };",
       3, "cannot pass by value"},
      {"interface I : IUnknown { HRESULT M(); };", 1, "needs a uuid"},
      {"[uuid(1111-22)] interface I : IUnknown { HRESULT M(); };", 1, "malformed uuid"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n"
       "  [slot(5)] HRESULT A();\n  [slot(4)] HRESULT B();\n};",
       3, "slots only grow"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n HRESULT M([out] LONG n); };", 2,
       "must be a pointer"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n"
       " HRESULT M([in] LONG* n, [in, size_is(n)] LONG* p); };",
       2, "write size_is(*n)"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n"
       " HRESULT M([out] LONG* n, [out, size_is(*n)] LONG* p); };",
       2, "known before the call"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n"
       " HRESULT M([out, size_is(n)] LONG* p, [in] LONG n); };",
       2, "before the array"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n"
       " HRESULT M([out, size_is(, *n)] LONG** p, [out] USHORT* n); };",
       2, "before the array"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n"
       " HRESULT M([out, retval] LONG* v, [in] LONG x); };",
       2, "retval goes on the last"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n HRESULT M([in] BSTR* s); };", 2,
       "BSTR* must be [out]"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown {\n HRESULT M([in] LONG** p); };", 2,
       "callee allocates"},
      {"[uuid(11111111-2222-3333-4444-555555555555)] interface I : IUnknown { HRESULT M(); };\n"
       "[uuid(11111111-2222-3333-4444-555555555555)] interface J : IUnknown { HRESULT M(); };",
       2, "used twice"},
      {"[size(8)] extern struct X;\nstruct Y { X x; };", 2, "extern struct cannot be a field"},
      {"/* never ended", 1, "comment not ended"},
  };
  for (const Case& c : cases) {
    try {
      ParseDefinition(c.text, "t.idl");
      // Reached when nothing was thrown. It records a failure and lets the remaining cases run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DefinitionError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vq::idl
