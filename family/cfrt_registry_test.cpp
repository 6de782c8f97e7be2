// The CFRT registry stand-in in this process: its fixture file read and
// written back byte for byte at the layouts' offsets, and its slots.
#include "family/cfrt_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "family/cfrt_object.h"
#include "family/family_class_table.h"
#include "family/family_results.h"
#include "family/json_fields.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

// Reads by byte offset instead of by field, so the tests pin the layout itself. memcpy works at
// any alignment but needs a trivially copyable T.
template <class T>
T Read(const void* record, std::size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
  return value;
}
std::string TextAt(const void* record, std::size_t offset) { return reinterpret_cast<const char*>(record) + offset; }

class CfrtRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(root_.error(), "");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it. Account 900007 is named only by the registration, not in "accounts", and the
    // legal and personal2 sections are left out.
    std::ofstream(root_.Folder("ZB") + "/cfrt.json") << R"({
      "short_name_required": true,
      "imported_customer_name": "CLIENTE IMPORTADO",
      "accounts": [ { "number": 900050, "name": "Conta solta", "kinds": "CF" } ],
      "registrations": [ {
        "code": 7, "account": 900007, "kind": "F", "active": false, "person": "F",
        "full_name": "Jos\u00e9 da Silva", "name": "JOSE", "short_name": "JOSE",
        "document": "12345678909", "flags": 3, "status": 5, "marks": "AB",
        "packed_texts": ["123", "4-5"], "texts": ["um", "dois"],
        "personal": { "marital_status": "V", "birth": "1980-01-31", "rg": "12.345" },
        "address": { "street": "Rua A", "cep": 88010000, "city": "Palho\u00e7a", "mode": "N" },
        "financial": { "limit": 100, "percentage": "2.5" },
        "bank": { "bank": 341, "agency": "0001" },
        "percentages": [250, 0, 0, 0, 1],
        "extra": "nota", "contact": { "name": "Ana" } } ] })";
  }
  vq::test::TestCompanyRoot root_;
};

TEST_F(CfrtRegistryTest, ReadsItsFileIntoTheRecordsLayouts) {
  const CfrtFixture f = ReadCfrtFixture(root_.Folder("ZB"));
  EXPECT_TRUE(f.settings.short_name_required);
  ASSERT_EQ(f.registrations.size(), 1u);
  const CfrtRegistration& r = f.registrations[0];
  EXPECT_EQ(Read<ULONG>(&r.main, 0), 7u);
  EXPECT_EQ(Read<ULONG>(&r.main, 4), 900007u);
  EXPECT_EQ(TextAt(&r.main, 8), "Jos\xE9 da Silva");
  EXPECT_EQ(TextAt(&r.main, 60), "JOSE");
  // The first byte holds the first two of the eleven digits, with the earlier digit in the high
  // half.
  EXPECT_EQ(Read<BYTE>(&r.main, 104), 0x12) << "the document packed two digits a byte";
  EXPECT_EQ(Read<BYTE>(&r.main, 1274), 2 | 64 | 128) << "supplier, inactive, natural person";
  EXPECT_EQ(Read<BYTE>(&r.main, 1275), 3);
  EXPECT_EQ(Read<BYTE>(&r.main, 1282), 5);
  EXPECT_EQ(Read<char>(&r.personal, 0), 'V');
  EXPECT_EQ(TextAt(&r.address, 6), "Rua A");
  EXPECT_EQ(Read<ULONG>(&r.address, 68), 88010000u);
  // The literal is split because a hex escape takes every hex digit that follows, and "a" is one.
  EXPECT_EQ(TextAt(&r.address, 72), "Palho\xE7" "a");
  EXPECT_EQ(Read<char>(&r.address, 91), 'N');
  EXPECT_EQ(Read<std::int64_t>(&r.financial, 8), 25000) << "2.5 with four decimals";
  EXPECT_EQ(Read<USHORT>(&r.financial, 6), 341) << "the bank reference";
  // Byte 8 is the fifth 16-bit value, 2 * 4, which shows that the last percentage is kept.
  EXPECT_EQ(Read<USHORT>(&r.percentages, 8), 1);
  EXPECT_EQ(r.text2, "dois");

  // Written back and read again: the same bytes.
  WriteCfrtFixture(root_.Folder("ZB"), f);
  const CfrtFixture again = ReadCfrtFixture(root_.Folder("ZB"));
  ASSERT_EQ(again.registrations.size(), 1u);
  const CfrtRegistration& a = again.registrations[0];
  // Comparing whole records also covers fields not checked above, such as iSecoes, which is worked
  // out again on each read.
  EXPECT_EQ(std::memcmp(&a.main, &r.main, sizeof r.main), 0);
  EXPECT_EQ(std::memcmp(&a.personal, &r.personal, sizeof r.personal), 0);
  EXPECT_EQ(std::memcmp(&a.address, &r.address, sizeof r.address), 0);
  EXPECT_EQ(std::memcmp(&a.financial, &r.financial, sizeof r.financial), 0);
  EXPECT_EQ(std::memcmp(&a.percentages, &r.percentages, sizeof r.percentages), 0);
  // Only the listed account is counted: the one for 900007 is made by the CfrtRegistry
  // constructor, which ReadCfrtFixture does not go through.
  EXPECT_EQ(again.accounts.size(), 1u);
}

TEST_F(CfrtRegistryTest, ServesItsSlotsAndRefusesBadData) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  {
    // The inner block ends the servers' lifetime before CoUninitialize, and the interface is
    // released before that.
    InProcessFamilyServers servers;
    IVQZB_CFRT* registro = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_VQZB_CFRT, nullptr, 23, IID_IVQZB_CFRT, reinterpret_cast<void**>(&registro)), S_OK);
    _REG_CFRTPS c{};
    BSTR t1 = nullptr, t2 = nullptr;
    EXPECT_EQ(registro->LeCadastro(7, 0, &c, &t1, &t2), kSessaoNaoAberta) << "before the session";
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("TESTE"));
    ASSERT_EQ(registro->Inicializa(empresa.get(), 1, 2), S_OK);
    ASSERT_EQ(registro->LeCadastro(7, 0, &c, &t1, &t2), S_OK);
    EXPECT_EQ(vq::platform::Cp1252FromBstr(t1), "um");
    // The strings were allocated for the caller, who has to free them.
    SysFreeString(t1);
    SysFreeString(t2);
    _CFRT_ENDERECOPS e{};
    // S_FALSE is a success code in COM, so a SUCCEEDED test would not reveal the missing
    // registration.
    EXPECT_EQ(registro->LeEndereco(8, &e), S_FALSE) << "no such registration";
    // The parameter goes in as well as out: 0 asks for a new code, and the highest one is 7, so 8
    // comes back.
    ULONG codigo = 0;
    ASSERT_EQ(registro->ReservaCodigo(&codigo), S_OK);
    EXPECT_EQ(codigo, 8u);
    _CFRT_REGISTRO192PS r192{};
    ASSERT_EQ(registro->BuscaRegistro192(5, 9, &r192), S_OK);
    // The key comes from the first number, 5; the 9 has no part in it.
    EXPECT_EQ(r192.iChave, 5);
    registro->Release();
  }
  CoUninitialize();

  std::ofstream(root_.Folder("ZB") + "/cfrt.json") << R"({ "registrations": [ { "code": 1, "name": "X", "kind": "Q" } ] })";
  // Another exception type would escape the catch and fail the test, and the message has to name
  // the file at fault.
  try {
    ReadCfrtFixture(root_.Folder("ZB"));
    ADD_FAILURE() << "a kind outside CFRTD was read";
  } catch (const FixtureError& e) {
    EXPECT_NE(std::string(e.what()).find("cfrt.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vq::family
