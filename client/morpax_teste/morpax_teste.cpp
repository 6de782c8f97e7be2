// A "MORPAX.dll" for the client's tests: each export appends its name and its
// arguments as one line to the file named by VQ_MORPAX_REGISTRO.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void Registra(const char* funcao, const char* empresa, std::uint16_t usuario, std::int32_t secao) {
  const char* arquivo = std::getenv("VQ_MORPAX_REGISTRO");
  if (!arquivo) return;
  std::ofstream(arquivo, std::ios::app) << funcao << ' ' << (empresa ? empresa : "(null)") << ' ' << usuario << ' '
                                        << secao << '\n';
}

}  // namespace

extern "C" {
__attribute__((visibility("default"))) void PedeRelacionamento(const char* e, std::uint16_t u, std::int32_t s) {
  Registra("PedeRelacionamento", e, u, s);
}
__attribute__((visibility("default"))) void PedePercentualRateio(const char* e, std::uint16_t u, std::int32_t s) {
  Registra("PedePercentualRateio", e, u, s);
}
__attribute__((visibility("default"))) void PedePercentualSoDefinir(const char* e, std::uint16_t u, std::int32_t s) {
  Registra("PedePercentualSoDefinir", e, u, s);
}
}
