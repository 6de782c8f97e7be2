// export_ledger COMPANY FILE [--entries N]
//   writes the company's books (registered in the machine root) as a journal of
//   ledger and hledger: its entries, and its budget as periodic transactions;
//   with --entries, only the first N entries. Exit 0 written, 1 failed, 2 usage.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "family/family_class_table.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "tools/export_ledger/diario_ledger.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--entries")) {
    std::fprintf(stderr, "usage: export_ledger COMPANY FILE [--entries N]\n");
    return 2;
  }
  const long maximo = argc == 5 ? std::strtol(argv[4], nullptr, 10) : -1;
  std::ofstream saida(argv[2], std::ios::binary);
  if (!saida) {
    std::fprintf(stderr, "export_ledger: cannot write %s\n", argv[2]);
    return 1;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  std::string erro;
  vq::tools::ResumoExportacao resumo;
  {
    vq::family::InProcessFamilyServers servidores;
    erro = vq::tools::ExportaEmpresa(vq::platform::Cp1252FromUtf8(argv[1]), saida, maximo, &resumo);
  }
  CoUninitialize();
  saida.close();
  if (!erro.empty() || !saida) {
    std::fprintf(stderr, "export_ledger: %s\n", erro.empty() ? "the file could not be written" : erro.c_str());
    return 1;
  }
  std::printf("%ld entries, %ld budget lines (%ld percentage lines left out) in %s\n", resumo.lancamentos,
              resumo.linhasOrcamento, resumo.linhasPercentuais, argv[2]);
  return 0;
}
