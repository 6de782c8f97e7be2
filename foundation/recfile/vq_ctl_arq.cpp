#include "foundation/recfile/vq_ctl_arq.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/recfile/vq_erro.h"

namespace {

constexpr DWORD kPausaControleOcupado = 50;

int Abre(CVQArqEx& controle, std::string_view diretorio) {
  controle.SetRegistraControle(0);  // never listed in itself
  return controle.Abre(std::string(diretorio) + CVQCtlArq::kNome, 'G', CVQCtlArq::kTamanhoRegistro,
                       1, true);
}

// Whether a record holds the name; `fim` receives the record after the last
// one (a last record cut short counts, so the next goes after it).
int Procura(CVQArqEx& controle, std::string_view nome, bool emMaiusculas, bool& listado, int& fim) {
  constexpr int L = CVQCtlArq::kTamanhoRegistro;
  listado = false;
  int tamanho = 0;
  if (int codigo = controle.Posiciona('F', 0, tamanho)) return codigo;
  fim = std::max(1, (tamanho + L - 1) / L);
  char registro[L];
  for (int n = 1; n < fim; ++n) {
    if (int codigo = controle.Le(n, registro)) return codigo;
    const std::string_view texto(registro, strnlen(registro, L));
    if (emMaiusculas ? CVQArquivo::Maiusculas(texto) == nome : texto == nome) {
      listado = true;
      return 0;
    }
  }
  return 0;
}

}  // namespace

int CVQCtlArq::CriaListado(std::string_view diretorio, std::string_view nome, const Regra& regra,
                           const std::function<int()>& cria, bool& listado) {
  listado = false;
  CVQArqEx controle;
  int codigo = Abre(controle, diretorio);
  if (codigo == VQ_ERRO_COMPARTILHAMENTO && regra.repeteOcupado) {
    Sleep(kPausaControleOcupado);
    codigo = Abre(controle, diretorio);
  }
  if (codigo != 0) return codigo;
  int fim = 1;
  codigo = Procura(controle, nome, regra.emMaiusculas, listado, fim);
  if (codigo != 0 || listado) return codigo;
  // Created first, listed after: a failed creation leaves no name behind
  // that would keep the file from ever being created.
  if ((codigo = cria()) != 0) return codigo;
  char registro[kTamanhoRegistro] = {};
  std::memcpy(registro, nome.data(),
              std::min({nome.size(), static_cast<std::size_t>(std::max(regra.caracteres, 0)),
                        sizeof registro}));
  if ((codigo = controle.Grava(registro, fim, kTamanhoRegistro)) != 0) return codigo;
  return controle.Fecha();
}
