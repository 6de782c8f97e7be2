/*
 * Plays one client of the budget maintenance object over COM and compares what it reads with a
 * copy kept in lines_. Prepare must succeed before the first Step: it opens the session and fills
 * lines_, a writer by creating its own lines, a reader by looking up the shared ones.
 * PrepareShared therefore has to run for the company before its readers prepare. Each Step makes
 * one call, chosen by the step counter; a failure or a wrong answer leaves its text in failure_
 * and returns false.
 */
#include "soak/maintenance_load.h"

#include <cstring>

#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace vq::soak {

namespace {

// Months are consecutive numbers, so adding j moves j months on: 2124 is December 2024.
constexpr USHORT kFirstMonth = 2113;  // January 2024
constexpr int kSharedClient = -1;

// The budget line of account `account` with its run at `start`.
_OR_MANUTENCAOPS LineRecord(ULONG account, LONG start, int count) {
  // Starts zeroed because records travel as raw bytes. vTotal stays zero here although Step
  // expects Le to return the sum of the run: the total is the server's to compute.
  _OR_MANUTENCAOPS l{};
  l.chave.ipFilial = 1;
  l.chave.ipContabil = account;
  l.ipMesAnoValor = static_cast<ULONG>(start);
  l.iQuantidadeMAV = static_cast<BYTE>(count);
  std::snprintf(reinterpret_cast<char*>(l.cDescricao), sizeof l.cDescricao, "Soak %lu", static_cast<unsigned long>(account));
  return l;
}

// The amount as a whole number of ten-thousandths, so that comparisons and sums are exact.
LONGLONG CyValue(const CY& v) {
  LONGLONG x;
  std::memcpy(&x, &v, sizeof x);
  return x;
}

}  // namespace

MaintenanceLoad::MaintenanceLoad(std::string company, int client, bool read_only)
    : company_(std::move(company)), client_(client), read_only_(read_only) {}

// Gives each owner a block of 1000 accounts: the shared client, -1, gets 500000 + k, and client 3
// gets 504007 for k = 7. Readers map to the shared block, the one PrepareShared writes.
ULONG MaintenanceLoad::Account(int k) const {
  const int owner = read_only_ ? kSharedClient : client_;
  return static_cast<ULONG>(500000 + (owner + 1) * 1000 + k);
}

bool MaintenanceLoad::Fail(const std::string& what) {
  failure_ = "client " + std::to_string(client_) + ", call " + std::to_string(step_) + ": " + what;
  return false;
}

// A new line needs its run stored first, because the line record carries the start that GravaLista
// hands back. In place, the known record and start are passed and the line record is not
// rewritten.
HRESULT MaintenanceLoad::Write(Line& line, int k, bool in_place) {
  std::vector<_OR_DATA_VALORESPS> run(kValues);
  for (int j = 0; j < kValues; ++j) {
    // Hundredths times 100 give CURRENCY's ten-thousandths, so no amount has more than two
    // decimals. For step_ 10, k 2, j 3: 370 + 202 + 3 = 575, stored as 57500, that is 5.75.
    const LONGLONG value = (static_cast<LONGLONG>(step_) * 37 + k * 101 + j) % 100000000 * 100;
    std::memcpy(&run[static_cast<std::size_t>(j)].vValor, &value, sizeof value);
    run[static_cast<std::size_t>(j)].iMesAno = static_cast<USHORT>(kFirstMonth + j);
  }
  LONG start = in_place ? line.start : 0;
  HRESULT hr = object_->GravaLista(in_place ? line.record : 0, start, kValues, run.data(), &start);
  if (hr != S_OK) return hr;
  if (!in_place) {
    LONG record = 0;
    hr = object_->Grava(0, LineRecord(Account(k), start, kValues), 0, &record);
    if (hr != S_OK) return hr;
    line.record = record;
    line.start = start;
  }
  // Replaced only after the calls succeeded; later reads are compared with these values.
  line.values.clear();
  for (const auto& v : run) line.values.push_back(CyValue(v.vValor));
  return S_OK;
}

HRESULT MaintenanceLoad::Prepare() {
  HRESULT hr = object_.CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER);
  if (FAILED(hr)) return hr;
  platform::UniqueBstr name(platform::BstrFromCp1252(company_));
  if ((hr = object_->Inicializa(name.get(), 1, 1)) != S_OK) return hr;
  lines_.assign(kLines, Line{});
  for (int k = 0; k < kLines; ++k) {
    if (read_only_) {
      // The shared lines: found by their keys, values read once.
      LONG record = 0;
      if ((hr = object_->ExisteChave(Account(k), 0, 1, &record)) != S_OK) return hr;
      // S_OK with record 0 means that the key has no line, so the shared lines were not prepared.
      if (record == 0) return E_UNEXPECTED;
      _OR_MANUTENCAOPS l{};
      if ((hr = object_->Le(record, &l)) != S_OK) return hr;
      std::vector<_OR_DATA_VALORESPS> run(kValues);
      if ((hr = object_->LeLista(static_cast<LONG>(l.ipMesAnoValor), kValues, run.data())) != S_OK) return hr;
      lines_[static_cast<std::size_t>(k)].record = record;
      lines_[static_cast<std::size_t>(k)].start = static_cast<LONG>(l.ipMesAnoValor);
      for (const auto& v : run) lines_[static_cast<std::size_t>(k)].values.push_back(CyValue(v.vValor));
    } else if ((hr = Write(lines_[static_cast<std::size_t>(k)], k, false)) != S_OK) {
      return hr;
    }
  }
  return S_OK;
}

// The temporary writer uses kSharedClient without read_only_, so it creates the very accounts that
// readers look up.
HRESULT MaintenanceLoad::PrepareShared(const std::string& company) {
  MaintenanceLoad writer(company, kSharedClient, false);
  return writer.Prepare();
}

bool MaintenanceLoad::Step() {
  ++step_;
  const int k = static_cast<int>(step_ % kLines);
  Line& line = lines_[static_cast<std::size_t>(k)];
  // Writers run eight kinds of call, readers the six that write nothing.
  static const int kWriting[] = {0, 1, 2, 3, 4, 5, 6, 7};
  static const int kReading[] = {0, 1, 4, 5, 6, 7};
  // The counter alone decides, so a run can be repeated: at step 10 a writer takes kWriting[2],
  // kind 2, and a reader kReading[4], kind 6.
  const int kind = read_only_ ? kReading[step_ % 6] : kWriting[step_ % 8];
  HRESULT hr = S_OK;
  switch (kind) {
    case 0: {  // a line and the sum of its run
      _OR_MANUTENCAOPS l{};
      // A failed call leaves the switch and is reported at the end with its HRESULT; a wrong
      // answer returns its own message at once.
      if ((hr = object_->Le(line.record, &l)) != S_OK) break;
      LONGLONG sum = 0;
      for (LONGLONG v : line.values) sum += v;
      if (l.chave.ipContabil != Account(k) || CyValue(l.vTotal) != sum) return Fail("Le read another line or total");
      break;
    }
    case 1: {  // its run of values (rounded to two decimals, as written)
      std::vector<_OR_DATA_VALORESPS> run(kValues);
      if ((hr = object_->LeLista(line.start, kValues, run.data())) != S_OK) break;
      for (int j = 0; j < kValues; ++j)
        if (CyValue(run[static_cast<std::size_t>(j)].vValor) != line.values[static_cast<std::size_t>(j)])
          return Fail("LeLista read another value");
      break;
    }
    case 2:  // the run rewritten in place
      hr = Write(line, k, true);
      break;
    case 3: {  // the line rewritten in place
      LONG record = 0;
      hr = object_->Grava(line.record, LineRecord(Account(k), line.start, kValues), 0, &record);
      if (hr == S_OK && record != line.record) return Fail("Grava moved the line");
      break;
    }
    case 4: {
      LONG count = 0;
      // Only a lower bound can be checked, since other clients may have lines in the same company.
      if ((hr = object_->BuscaQuantidade(&count)) == S_OK && count < kLines) return Fail("BuscaQuantidade lost lines");
      break;
    }
    case 5: {
      LONG record = 0;
      if ((hr = object_->ExisteChave(Account(k), 0, 1, &record)) == S_OK && record != line.record)
        return Fail("ExisteChave found another record");
      break;
    }
    case 6: {
      std::vector<LONG> records(kLines);
      std::vector<_OR_MANUTENCAOPS> read(kLines);
      // Asks for all the lines in one call, though only the current one is compared.
      for (int i = 0; i < kLines; ++i) records[static_cast<std::size_t>(i)] = lines_[static_cast<std::size_t>(i)].record;
      hr = object_->BuscaRegistrosManutencao(kLines, records.data(), read.data());
      if (hr == S_OK && read[static_cast<std::size_t>(k)].chave.ipContabil != Account(k))
        return Fail("BuscaRegistrosManutencao read another line");
      break;
    }
    case 7: {  // budgeted values of the line's months
      std::vector<_REG_ORC> asked(kValues), answers(kValues);
      for (int j = 0; j < kValues; ++j) {
        asked[static_cast<std::size_t>(j)].iContaContabil = Account(k);
        asked[static_cast<std::size_t>(j)].iFilial = 1;
        asked[static_cast<std::size_t>(j)].iMesAno = static_cast<USHORT>(kFirstMonth + j);
      }
      hr = object_->GetValoresOrcados(kValues, asked.data(), answers.data());
      // Checks that the first month is found; the amounts are not compared.
      if (hr == S_OK && answers[0].cExiste != 1) return Fail("GetValoresOrcados did not find the line");
      break;
    }
  }
  // Anything but S_OK counts as a failure, other success codes included. Codes appear in signed
  // decimal: E_NOTIMPL reads -2147467263.
  return hr == S_OK ? true : Fail("call " + std::to_string(kind) + " failed with " + std::to_string(hr));
}

}  // namespace vq::soak
