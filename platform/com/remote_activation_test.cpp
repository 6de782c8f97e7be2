#include "platform/com/remote_activation.h"

#include <gtest/gtest.h>

namespace {

// The helper's answer survives ssh's own lines around it, and anything that is
// not a well-formed answer is not taken for one.
TEST(RemoteActivation, RespostaDoAjudante) {
  struct Caso {
    std::string saida;
    bool achou;
    HRESULT hr;
    std::string socket;
  };
  const Caso casos[] = {
      {vq::com::HelperAnswer(S_OK, "/r/com/0/s42"), true, S_OK, "/r/com/0/s42"},
      {"Warning: added\n" + vq::com::HelperAnswer(REGDB_E_CLASSNOTREG, ""), true, REGDB_E_CLASSNOTREG, ""},
      {"VQREMOTE ERR 0x00000001\n", false, S_OK, ""},
      {"VQREMOTE OK\n", false, S_OK, ""},
      {"VQREMOTE MAYBE /x\n", false, S_OK, ""},
      {"bash: vqremote: command not found\n", false, S_OK, ""},
      {"", false, S_OK, ""},
  };
  for (const Caso& c : casos) {
    HRESULT hr = S_OK;
    std::string socket;
    EXPECT_EQ(vq::com::ParseHelperAnswer(c.saida, &hr, &socket), c.achou) << c.saida;
    if (!c.achou) continue;
    EXPECT_EQ(hr, c.hr) << c.saida;
    EXPECT_EQ(socket, c.socket) << c.saida;
  }
}

}  // namespace
