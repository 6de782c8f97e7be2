// The text form of a financial document's account splits, as the
// receivables/payables server hands it over: any text is read without reading
// outside it, and what is written of it reads back as the same splits.
//
// Input: the text, Windows-1252 bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "server/financial/conta_fin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vq::fuzz::FuzzInput input(data, size);
  const bool appended = input.Byte() & 1;
  vq::platform::UniqueBstr text(vq::platform::BstrFromCp1252(input.Rest()));
  CContaFin splits;
  splits.LeTexto(text.get(), false);
  if (appended) splits.LeTexto(text.get(), true);
  for (int n = 0; n <= splits.GetQuantidadeContabeis(); ++n) splits.GetTextoConta(n);
  splits.SetFilialPadrao(1);
  // What the server writes it reads back as the same splits (an input's
  // managerial splits that follow no split of theirs are not written).
  vq::platform::UniqueBstr written;
  splits.GeraTexto(written.receive());
  CContaFin again;
  again.LeTexto(written.get(), false);
  vq::platform::UniqueBstr rewritten;
  again.GeraTexto(rewritten.receive());
  if (written.view() != rewritten.view()) vq::fuzz::Finding("the written text reads back as other splits");
  return 0;
}
