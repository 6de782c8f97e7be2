// fuzz_make_seeds: writes the seed corpora of the fuzz targets (corpus/X/) from
// the system's own writers, so that every seed is an input the system makes.
// Run by hand after a format changes; the corpora are kept in the repository.
//
//   fuzz_make_seeds CORPUS_FOLDER
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "family/fixture_writer.h"
#include "family/report_writer/monta_relatorio.h"
#include "family/report_writer/report_model.h"
#include "family/report_writer/test_report_folder.h"
#include "family/split_text.h"
#include "fuzz/com_test_interface.h"
#include "platform/bstr.h"
#include "platform/currency.h"
#include "platform/com/call_marshaler.h"
#include "platform/com/com.h"
#include "platform/com/stub_frame.h"
#include "platform/text_encoding.h"
#include "testing/scoped_machine_root.h"
#include "testing/test_company.h"

namespace {

namespace fs = std::filesystem;

// Set by main before the seeders run; Seed puts each target's folder under it.
fs::path g_corpus;

// Makes the target's folder when needed and truncates a file of the same name, so a second run
// replaces its seeds. Files whose names are no longer produced stay.
void Seed(const std::string& target, const std::string& name, std::string_view bytes) {
  fs::create_directories(g_corpus / target);
  std::ofstream out(g_corpus / target / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The choice byte that opens a seed. FuzzInput::Choice takes it modulo the number of choices, so
// an index below that number selects itself.
std::string Byte(std::size_t b) { return std::string(1, static_cast<char>(b)); }

// Records the request a proxy sends and the reply the stub gives, as seeds.
class RecordingChannel final : public vq::com::ProxyChannel {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The count is constant because the channel is a local of ComSeeds and no reference owns it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // Plays both sides of a call: marshals the arguments, runs the stub on the real object, then
  // decodes the reply into the caller's arguments, so that CallTestInterface gets real results.
  HRESULT Invoke(const vq::com::MethodDesc& method, void* const* args) override {
    const vq::fuzz::ComTestInterface& t = vq::fuzz::TestInterface();
    vq::com::WireWriter request;
    request.Begin(vq::com::MessageKind::kCall, 1);
    if (HRESULT hr = vq::com::MarshalRequest(method, args, request); FAILED(hr)) return hr;
    std::vector<std::uint8_t>& message = request.Finish();
    // The header is dropped because fuzz_com_request hands its input to the reader as the bare
    // body.
    const std::string body(message.begin() + sizeof(vq::com::MessageHeader), message.end());
    // The position in t.methods is the byte by which fuzz_com_request picks the method, so a
    // method outside that list gets no request seed. The call number in the name keeps apart two
    // calls that use the same method.
    for (std::size_t i = 0; i < t.methods.size(); ++i)
      if (t.methods[i] == &method) Seed("com_request", std::string(method.name) + "-" + std::to_string(n_), Byte(i) + body);
    vq::com::WireReader in(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    vq::com::WireWriter reply;
    vq::com::RunStub(method, t.object, in, 1, &reply);
    std::vector<std::uint8_t>& answer = reply.Finish();
    // Kept without its header, the form in which fuzz_com_reply passes its input to ReadReply.
    // Each completed Invoke replaces the last reply.
    reply_.assign(answer.begin() + sizeof(vq::com::MessageHeader), answer.end());
    return vq::com::ReadReply(method, args, reply_);
  }
  std::string Reply() const { return std::string(reply_.begin(), reply_.end()); }
  int n_ = 0;

 private:
  std::vector<std::uint8_t> reply_;
};

void ComSeeds() {
  const vq::fuzz::ComTestInterface& t = vq::fuzz::TestInterface();
  RecordingChannel channel;
  auto* proxy = static_cast<IVqTestSubject*>(t.desc->create_proxy(&channel));
  // The calls of fuzz_com_reply, by its numbering, with a count of 3.
  for (int call = 0; call < vq::fuzz::kTestCalls; ++call) {
    channel.n_ = call;
    vq::fuzz::CallTestInterface(proxy, call, 3);
    // Same layout as fuzz_com_reply reads: call, count, reply body. Call 4 gives the bytes 4 and 3
    // before the reply; the target's modulo 9 leaves the 3 as it is, so the arrays match those
    // recorded.
    Seed("com_reply", "call-" + std::to_string(call), Byte(static_cast<std::size_t>(call)) + Byte(3) + channel.Reply());
  }
  // The proxy was made over the local channel, so it is destroyed while the channel still exists.
  t.desc->destroy_proxy(proxy);
}

void RecordFileSeeds() {
  // Must keep the values and order of kLengths in fuzz_record_file.cpp: the index, not the length,
  // goes into the seed.
  constexpr int kLengths[] = {16, 20, 32, 46, 128, 804, 1, 7};
  for (std::size_t i = 0; i < std::size(kLengths); ++i) {
    const std::size_t l = static_cast<std::size_t>(kLengths[i]);
    // A record of NULs comes first, then three filled with 'b', 'c' and 'd'. For length 16 that is
    // 64 bytes, which the target expects to count as 64 / 16 - 1 = 3 records.
    std::string whole(l, '\0');
    for (int r = 1; r <= 3; ++r) whole += std::string(l, static_cast<char>('a' + r));
    Seed("record_file", "whole-" + std::to_string(l), Byte(i) + whole);
    // Drops half a record, rounded up: length 16 leaves 56 bytes, length 7 leaves 24. Length 1
    // loses one byte and so still ends on a record boundary.
    Seed("record_file", "cut-" + std::to_string(l), Byte(i) + whole.substr(0, whole.size() - (l + 1) / 2));
  }
  // Choice 4 is length 128, with no file bytes after it.
  Seed("record_file", "empty", Byte(4));
}

void TextSeeds() {
  const vq::family::CompanyFixture company = vq::test::SmallCompanyFixture();
  int n = 0;
  for (const auto& title : company.titles) {
    // The low bit of the first byte tells fuzz_split_text whether to read the text a second time,
    // appended. Both seeds of a title share its number, so n moves on only in the second.
    Seed("split_text", "title-" + std::to_string(n), Byte(0) + vq::family::SplitText(title.splits));
    Seed("split_text", "twice-" + std::to_string(n++), Byte(1) + vq::family::SplitText(title.splits));
  }
  vq::report_writer::ReportModel model;
  // The literal is split because the 'a' would otherwise be taken as another hex digit of the
  // escape.
  model.title = "Or\xE7" "amentos - Vertical";
  for (USHORT id : {101, 104, 106}) model.fields.push_back({id, "Campo " + std::to_string(id)});
  const std::string model_text = vq::report_writer::FormatReportModel(model);
  Seed("report_model", "model", model_text);
  // Typed by hand, unlike the seed above: it has a comment line, a blank line, tabs between the
  // words and the field ahead of the title.
  Seed("report_model", "comments", "# um coment\xC3\xA1rio\n\nvqmodelo 1\n\tCAMPO\t101\tConta\nTITULO T\n");

  vq::report_writer::TestReportFolder folder;
  // The model lists the same two field ids, 101 and 106, that the lines below fill in.
  folder.PutModel("m.mod", {101, 106});
  CMontaRelatorio writer;
  if (writer.AbreRelatorio("ACME", 2, 9, "ACME Ltda", "OR", "OPR", "seed.tmp", "m.mod", 0) == 0) {
    // CY counts ten-thousandths, so these are 1.0000 and -2.5000, one of each sign.
    for (LONGLONG amount : {10000LL, -25000LL}) {
      writer.InicializaLinha();
      writer.Adiciona("1.1.01", 10);
      writer.AdicionaDetalhe(101, 1, 10, 0, "", true);
      CY value;
      value.int64 = amount;
      writer.Adiciona(&value, 8);
      writer.AdicionaDetalhe(106, 5, 8, 0, "", true);
      writer.FinalizaLinha();
    }
    writer.GeraRelatorio();
  }
  std::ifstream report(folder.Host() / "seed.tmp", std::ios::binary);
  Seed("report_file", "report", std::string(std::istreambuf_iterator<char>(report), {}));

  const vq::test::ScopedMachineRoot root;
  const std::string fixture = root.path() + "/empresa";
  vq::family::SaveCompanyFixture(company, fixture);
  // Same order as kFiles in fuzz_fixture_json.cpp, since the index written before the text chooses
  // the file it replaces.
  const char* files[] = {"company.json",  "accounting_chart.json", "managerial_chart.json",
                         "branches.json", "users.json",            "titles.json",
                         "treasury.json", "opening_balances.json", "alternative_plans.json"};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    std::ifstream in(fixture + "/" + files[i], std::ios::binary);
    Seed("fixture_json", files[i], Byte(i) + std::string(std::istreambuf_iterator<char>(in), {}));
  }

  // type (REG_SZ, EXPAND, MULTI, DWORD, BINARY, NONE), separator, text
  const std::pair<std::string, std::string> values[] = {
      {Byte(0) + Byte(0), "C:\\VQ\\EMPRESA"}, {Byte(1) + Byte(0), "%VQ_ROOT%\\x"},
      {Byte(2) + Byte(1), "um#dois#tr\xEAs"}, {Byte(2) + Byte(0), "a\\0b\\0"},
      {Byte(3) + Byte(0), "0x0000FF01"},       {Byte(3) + Byte(0), "4294967295"},
      {Byte(4) + Byte(0), "00FFab10"},         {Byte(5) + Byte(0), ""},
  };
  // Each choice is two bytes, indexes into kTypes and kSeparators of fuzz_reg_value_text.cpp: 2
  // then 1 means REG_MULTI_SZ split at "#".
  int v = 0;
  for (const auto& [choice, text] : values) Seed("reg_value_text", "value-" + std::to_string(v++), choice + text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_FOLDER\n");
    return 2;
  }
  g_corpus = argv[1];
  ComSeeds();
  RecordFileSeeds();
  TextSeeds();
  return 0;
}
