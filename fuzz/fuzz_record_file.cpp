// Record files as the foundation library reads them: whatever bytes a file
// holds (cut by a crash, shorter than its header, written by another program),
// both record-file classes open, count, read and append to it without reading
// or writing outside their buffers, and never read a record that the file
// does not hold whole.
//
// Input: one byte choosing the record length, then the file's bytes.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/recfile/vq_arq.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_erro.h"
#include "fuzz/fuzz_input.h"
#include "platform/file.h"
#include "platform/time_source.h"
#include "testing/scoped_machine_root.h"

namespace {

// The record lengths of the system's files, and two odd ones.
constexpr int kLengths[] = {16, 20, 32, 46, 128, 804, 1, 7};

const vq::test::ScopedMachineRoot& Machine() {
  static const auto* root = [] {
    // Retries on a cut file pause on this clock: they take no time here.
    vq::platform::SetTimeSource(std::make_shared<vq::platform::ManualTimeSource>());
    auto* r = new vq::test::ScopedMachineRoot;
    CreateDirectoryA("C:\\FUZZ", nullptr);
    return r;
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vq::test::ScopedMachineRoot& root = Machine();
  vq::fuzz::FuzzInput input(data, size);
  const int length = kLengths[input.Choice(std::size(kLengths))];
  const std::string_view bytes = input.Rest();
  {
    std::ofstream file(root.DriveC() / "FUZZ" / "ARQUIVO.DAT", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const bool whole = bytes.size() >= static_cast<std::size_t>(length) && bytes.size() % length == 0;
  const char* path = "C:\\FUZZ\\ARQUIVO.DAT";
  std::vector<char> record(static_cast<std::size_t>(length));
  {
    CVQArqEx file;
    const int opened = file.Abre(path, 'L', length, 0, true);
    if ((opened == 0) != whole) vq::fuzz::Finding("CVQArqEx opened a cut file, or refused a whole one");
    if (opened == 0) {
      const int records = file.QuantidadeRegistros();
      if (records != static_cast<int>(bytes.size() / length) - 1) vq::fuzz::Finding("CVQArqEx miscounted");
      for (int n = 0; n <= records + 1; ++n) {
        const int read = file.Le(n, record.data());
        if ((read == 0) != (n <= records)) vq::fuzz::Finding("CVQArqEx read a record the file does not hold");
      }
      file.Fecha();
      if (file.Abre(path, 'G', length, 0, true) == 0) {
        int n = 0;
        if (file.Grava(record.data(), n) != 0 || n != records + 1) vq::fuzz::Finding("CVQArqEx appended off the end");
      }
    }
  }
  {
    CVQarq file;
    const int opened = file.Abre(path, 'L', length, 0);
    if ((opened == 0) && !whole) vq::fuzz::Finding("CVQarq opened a cut file");
    for (int n = 0; opened == 0 && n < 4096; ++n)
      if (file.Le(n, record.data()) != 0) break;
  }
  return 0;
}
