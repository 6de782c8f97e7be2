// A company's fixture files, as the family's stand-ins read them: one of the
// nine JSON files replaced by the input, the company is read or refused with a
// message naming the file, without reading outside the text.
//
// Input: one byte choosing the file, then its text.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "family/fixture_reader.h"
#include "family/fixture_writer.h"
#include "fuzz/fuzz_input.h"
#include "testing/scoped_machine_root.h"
#include "testing/test_company.h"

namespace {

constexpr const char* kFiles[] = {"company.json",          "accounting_chart.json", "managerial_chart.json",
                                  "branches.json",         "users.json",            "titles.json",
                                  "treasury.json",         "opening_balances.json", "alternative_plans.json"};

// The small test company's fixture, written once.
const std::string& Folder() {
  static const std::string folder = [] {
    static vq::test::ScopedMachineRoot* root = new vq::test::ScopedMachineRoot;
    std::string f = root->path() + "/empresa";
    if (!vq::family::SaveCompanyFixture(vq::test::SmallCompanyFixture(), f).empty())
      vq::fuzz::Finding("the fixture could not be written");
    return f;
  }();
  return folder;
}

void Write(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = Folder();
  vq::fuzz::FuzzInput input(data, size);
  const std::string name = kFiles[input.Choice(std::size(kFiles))];
  const std::string path = folder + "/" + name;
  std::string original;
  {
    std::ifstream in(path, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), {});
  }
  Write(path, input.Rest());
  vq::family::FixtureLoad load = vq::family::LoadCompanyFixture(folder);
  if (!load.fixture && load.error.find(name) == std::string::npos)
    vq::fuzz::Finding("a refused fixture whose message does not name the file");
  Write(path, original);
  return 0;
}
