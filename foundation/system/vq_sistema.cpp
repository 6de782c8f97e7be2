/*
 * Gathers facts about the host and user from system calls and does small conversions. The
 * functions are independent and share no state; those whose lookup can fail answer with an empty
 * string.
 */
#include "foundation/system/vq_sistema.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cmath>

#include "foundation/registry/vq_registro.h"
#include "platform/guid.h"

namespace {

constexpr std::size_t kMaiorNomeMaquina = 256;
constexpr std::size_t kMaiorNomeUsuario = 259;

}  // namespace

std::string GetEnderecosIP(std::string* nome_maquina) {
  // The extra zeroed byte keeps the name terminated even if gethostname fills all 256 characters.
  char nome[kMaiorNomeMaquina + 1] = {};
  if (gethostname(nome, kMaiorNomeMaquina) != 0) return std::string();
  // The name is handed out before the address lookup, so the caller has it even when that lookup
  // fails.
  if (nome_maquina) *nome_maquina = nome;
  addrinfo pedido{};
  // Asking for IPv4 only is what makes the cast to sockaddr_in below valid.
  pedido.ai_family = AF_INET;
  // Fixing one socket type avoids getting the same address once for each type.
  pedido.ai_socktype = SOCK_STREAM;
  addrinfo* resposta = nullptr;
  if (getaddrinfo(nome, nullptr, &pedido, &resposta) != 0) return std::string();
  std::string enderecos;
  for (addrinfo* a = resposta; a != nullptr; a = a->ai_next) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    // The address is in network byte order, so b[0] is the first number of the dotted form on any
    // host.
    const auto* b = reinterpret_cast<const unsigned char*>(&ipv4->sin_addr);
    if (!enderecos.empty()) enderecos += "  ,  ";
    enderecos += std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
                 std::to_string(b[3]);
  }
  freeaddrinfo(resposta);
  return enderecos;
}

std::string GetNomeUsuarioWindows() {
  std::string nome(vq::platform::CurrentUserHiveName());
  if (nome.size() > kMaiorNomeUsuario) nome.resize(kMaiorNomeUsuario);
  return nome;
}

std::string NovoGUIDTexto() {
  GUID guid;
  if (FAILED(CoCreateGuid(&guid))) return std::string();
  std::string texto = vq::platform::GuidToString(guid);
  // Drops the brace at each end: 38 characters become 36.
  return texto.substr(1, texto.size() - 2);
}

int AlturaFonte(int iPixelsPorPolegadaY, int iPontos) {
  // A point is 1/72 inch. lround takes halves away from zero: 9 points at 100 pixels per inch is
  // 12.5, which gives -13.
  return -static_cast<int>(std::lround(static_cast<double>(iPontos) * iPixelsPorPolegadaY / 72.0));
}
