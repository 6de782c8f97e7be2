// CVQArqEx's inter-process marks and the busy codes of IVQArqMarcaEnum.
#include <random>
#include <string>

#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_erro.h"
#include "platform/time_source.h"

namespace {

struct CodigoMarca {
  int marca;
  int codigo;
};

// Numbers may have gaps, such as 24 and 54; those get the general code. A code is not derivable
// from its mark: 55 gives 54.
constexpr CodigoMarca kCodigos[] = {
    {1, 16225},   {2, 16233},   {3, 16241},   {4, 16250},   {5, 16268},   {6, 16276},   {7, 16284},
    {8, 16306},   {9, 16357},   {10, 80021},  {11, 80039},  {12, 80047},  {13, 80055},  {14, 82015},
    {15, 82023},  {16, 80195},  {17, 83097},  {18, 76317},  {19, 76325},  {20, 76333},  {21, 76341},
    {22, 83101},  {23, 80233},  {25, 996},    {26, 997},    {27, 998},    {28, 999},    {29, 310468},
    {30, 316571}, {31, 31},     {50, 243612}, {51, 347469}, {52, 52},     {53, 53},     {55, 54},
    {56, 55},     {200, 32000}, {201, 32018}, {202, 32026}, {203, 32034}, {204, 32042}, {205, 32051},
    {206, 32069}, {207, 32077}, {208, 32085}, {209, 32093}, {210, 32107}, {211, 32115}, {212, 32123},
    {213, 32131},
};

// 10 to 39 ms between tries, so that several waiters do not knock in step.
DWORD PausaEntreTentativas() {
  // One generator per thread, seeded once, so threads share no state and waiters draw different
  // pauses.
  thread_local std::minstd_rand gerador(std::random_device{}());
  return 10 + static_cast<DWORD>(gerador() % 30);
}

}  // namespace

int IVQArqMarcaEnum::CodigoMarcaOcupada(int marca) {
  for (const auto& c : kCodigos) {
    if (c.marca == marca) return c.codigo;
  }
  return VQ_ERRO_MARCA_OCUPADA;
}

int CVQArqEx::PegaMarca(std::string_view diretorio, int marca, int, int) {
  // The object has a single handle; taking a second mark would lose the first one while it is
  // still locked.
  if (TemMarca()) return VQ_ERRO_MARCA_OCUPADA;
  std::string nome(diretorio);
  // "C:\EMPRESA" and "C:\EMPRESA\" must give the same file, or two callers would hold the same
  // mark at once.
  if (nome.empty() || (nome.back() != '\\' && nome.back() != '/')) nome += '\\';
  nome += "XXMARCA" + std::to_string(marca) + ".DAT";

  const DWORD inicio = GetTickCount();
  for (;;) {
    // No sharing: the platform holds the file by locks of the open itself,
    // which the kernel releases with the holder's last descriptor.
    HANDLE h = CreateFileA(nome.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      marca_ = h;
      return 0;
    }
    const DWORD erro = GetLastError();
    if (erro == ERROR_ACCESS_DENIED) return VQ_ERRO_ACESSO_NEGADO;
    // Only a sharing violation means a holder; other errors are returned without waiting.
    if (erro != ERROR_SHARING_VIOLATION) return static_cast<HRESULT>(0x80070000u | (erro & 0xFFFFu));
    // The unsigned difference stays right when the tick count wraps: from 4294967000 to 704 is
    // 1000 ms. The test follows a failed try, so a free mark is never refused for time.
    if (static_cast<DWORD>(GetTickCount() - inicio) >= kEsperaMarcaMs) return CodigoMarcaOcupada(marca);
    Sleep(PausaEntreTentativas());
  }
}

void CVQArqEx::LiberaMarca() {
  // Releasing without a mark does nothing, so a repeated call is harmless.
  if (!TemMarca()) return;
  CloseHandle(marca_);
  // The reset lets the object take another mark and keeps the old handle from being closed twice.
  marca_ = INVALID_HANDLE_VALUE;
}
