// Reads of a file of 1,000,000 records through CVQArqEx against their physical
// limit, pread of the same record from the same file, in the same run: random
// and sequential reads of 46- and 202-byte records (the lengths of an
// accounting entry and of the longest budget record read this way), and the
// budget files' pattern of setting the file, reading one record and closing;
// and the open itself: a record file opened by its Windows path (drive mapping,
// share modes), one record read and closed, two files in turn, so that every
// read opens / open, pread and close of the same host files.
//
// The file lives in a temporary machine root of its own, made once per record
// length and removed at exit. Each iteration reads a batch of records each way.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/frame/paired_figure.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "testing/scoped_machine_root.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kDrawn = 1 << 16;
constexpr int kBatch = 1000;
constexpr double kGoal = 1.5;

class Files {
 public:
  explicit Files(const std::string& folder) : folder_(folder) {
    std::mt19937 generator(20140815);
    std::uniform_int_distribution<int> record(1, kRecords);
    for (int i = 0; i < kDrawn; ++i) drawn_.push_back(record(generator));
  }

  // The file of records of length l: a zero header, then record n holding n.
  const std::string& File(int l) {
    auto it = files_.find(l);
    if (it != files_.end()) return it->second;
    const std::string path = folder_ + "/DADOS" + std::to_string(l) + ".DAT";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<char> block;
    block.reserve(static_cast<std::size_t>(l) * 4096);
    for (int n = 0; n <= kRecords; ++n) {
      std::string record(static_cast<std::size_t>(l), '\0');
      if (n > 0) std::snprintf(record.data(), record.size(), "%d", n);
      block.insert(block.end(), record.begin(), record.end());
      if (block.size() >= static_cast<std::size_t>(l) * 4000 || n == kRecords) {
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
        block.clear();
      }
    }
    ::close(fd);
    return files_.emplace(l, path).first->second;
  }

  int Drawn(std::int64_t i) const { return drawn_[static_cast<std::size_t>(i % kDrawn)]; }

 private:
  std::string folder_;
  std::map<int, std::string> files_;
  std::vector<int> drawn_;
};

// The next record to read: at random from the drawn ones, or one after the other.
using Next = int (*)(const Files&, std::int64_t);
int Random(const Files& f, std::int64_t i) { return f.Drawn(i); }
int Sequential(const Files&, std::int64_t i) { return 1 + static_cast<int>(i % kRecords); }

// Reads records through an open CVQArqEx and through pread of its own descriptor.
class Readers {
 public:
  Readers(Files& files, int l, Next next) : files_(files), l_(l), next_(next), ours_(l), theirs_(l) {
    const std::string& path = files.File(l);
    ok_ = arq_.Abre(path, 'L', l, 0, true) == 0;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ok_ = ok_ && fd_ >= 0;
  }
  ~Readers() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return ok_; }

  bool Ours() { return arq_.Le(next_(files_, i_++), ours_.data()) == 0; }
  bool Pread() {
    const off_t at = static_cast<off_t>(next_(files_, j_++)) * l_;
    return ::pread(fd_, theirs_.data(), theirs_.size(), at) == l_;
  }
  // As the budget files are used: set the file (lazily), read one record, close.
  bool OpenReadClose() {
    const bool ok = arq_.Abre(files_.File(l_), 'L', l_, 0, false) == 0 && arq_.Le(next_(files_, i_++), ours_.data()) == 0;
    arq_.Fecha();
    return ok;
  }

 private:
  Files& files_;
  int l_;
  Next next_;
  CVQArqEx arq_;
  int fd_ = -1;
  bool ok_ = false;
  std::vector<char> ours_, theirs_;
  std::int64_t i_ = 0, j_ = 0;
};

// One record-file object opened on one of two files in turn (another path opens
// at once), against the system calls of the same work.
class Reopens {
 public:
  Reopens(const vq::test::ScopedMachineRoot& root, Files& files) : record_(46) {
    const std::string& source = files.File(46);
    for (int i = 0; i < 2; ++i) {
      const std::string name = "MES" + std::to_string(i) + ".DAT";
      windows_[i] = "C:\\VQ\\DADOS\\" + name;
      host_[i] = (root.DriveC() / "VQ" / "DADOS" / name).string();
      std::filesystem::create_directories(root.DriveC() / "VQ" / "DADOS");
      std::filesystem::copy_file(source, host_[i], std::filesystem::copy_options::overwrite_existing);
    }
  }
  bool Ours() {
    const int i = static_cast<int>(i_++ & 1);
    const bool ok = arq_.Abre(windows_[i], 'L', 46, 0, true) == 0 && arq_.Le(1 + i, record_.data()) == 0;
    arq_.Fecha();
    return ok;
  }
  bool Theirs() {
    const int i = static_cast<int>(j_++ & 1);
    const int fd = ::open(host_[i].c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::pread(fd, record_.data(), record_.size(), 46 * (1 + i)) == 46;
    ::close(fd);
    return ok;
  }

 private:
  std::string windows_[2], host_[2];
  CVQArqEx arq_;
  std::vector<char> record_;
  std::int64_t i_ = 0, j_ = 0;
};

struct Figure {
  const char* name;
  int length;
  Next next;
  bool open_read_close;
};
const Figure kFigures[] = {
    {"CVQArqEx random reads, 46-byte records / pread", 46, Random, false},
    {"CVQArqEx random reads, 202-byte records / pread", 202, Random, false},
    {"CVQArqEx sequential reads, 46-byte records / pread", 46, Sequential, false},
    {"CVQArqEx sequential reads, 202-byte records / pread", 202, Sequential, false},
    {"CVQArqEx open, read one record, close (46 bytes) / pread", 46, Sequential, true},
};

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  vq::test::ScopedMachineRoot root;
  Files files(root.Folder("dados"));
  std::vector<std::unique_ptr<Readers>> readers;
  for (const Figure& f : kFigures) {
    readers.push_back(std::make_unique<Readers>(files, f.length, f.next));
    Readers* r = readers.back().get();
    if (!r->ok()) {
      vq::bench::FailFigure(f.name, kGoal, "the file could not be opened");
      continue;
    }
    benchmark::RegisterBenchmark(f.name, [r, &f](benchmark::State& state) {
      vq::bench::RunPaired(
          state, f.name, kGoal, kBatch, [r, &f] { return f.open_read_close ? r->OpenReadClose() : r->Ours(); },
          [r] { return r->Pread(); });
    })->UseManualTime()->MinTime(0.5);
  }
  Reopens reopens(root, files);
  const char* kReopen = "CVQArqEx opened by its path, one record read, closed / open, pread, close";
  benchmark::RegisterBenchmark(kReopen, [&reopens, kReopen](benchmark::State& state) {
    vq::bench::RunPaired(
        state, kReopen, vq::bench::kNoGoal, 100, [&reopens] { return reopens.Ours(); },
        [&reopens] { return reopens.Theirs(); });
  })->UseManualTime()->MinTime(0.5);
  const int status = vq::bench::RunAndReport();
  readers.clear();
  return status;
}
