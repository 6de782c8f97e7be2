// One client process's share of the soak: a maintenance object of VEKSRV and a
// round of maintenance calls on budget lines, every answer checked against what
// the client wrote (or, reading only, against what was there before).
//
// Writing, a client first appends lines of its own with their runs of values,
// then rewrites them in place, so that the company's files stop growing and a
// growing server is a server that keeps something. Reading only, it reads the
// lines PrepareShared wrote.
// REQUIRES: COM initialised on the calling thread; one object per thread.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "server/veksrv.h"

namespace vq::soak {

class MaintenanceLoad {
 public:
  static constexpr int kLines = 20;
  static constexpr int kValues = 12;

  MaintenanceLoad(std::string company, int client, bool read_only);

  // Creates the object and writes the client's own lines (none when reading
  // only): S_OK or the first failure.
  HRESULT Prepare();
  // One call of the round; false when it failed or did not read back what the
  // client knows to be there (the reason in Failure()).
  bool Step();
  const std::string& Failure() const { return failure_; }

  // Writes the lines that readers read, as client -1.
  static HRESULT PrepareShared(const std::string& company);

 private:
  struct Line {
    LONG record = 0;
    LONG start = 0;
    std::vector<LONGLONG> values;  // ten-thousandths
  };

  HRESULT Write(Line& line, int k, bool in_place);
  bool Fail(const std::string& what);
  ULONG Account(int k) const;

  std::string company_;
  int client_;
  bool read_only_;
  CComPtr<IVQOR_Manutencao> object_;
  std::vector<Line> lines_;
  long step_ = 0;
  std::string failure_;
};

}  // namespace vq::soak
