/*
 * Looks up the folders of the product family in the registry and hands them out with a trailing
 * backslash. The lookups end in LePastaDoRegistro, which writes its result on success alone; the
 * helpers above it pick the key and value for a company, a product or a shared folder. The public
 * functions wrap these in two styles: the Le functions report success or a code, the Get functions
 * return the folder itself, empty on failure. The version number at the end is built from
 * constants and reads no registry.
 */
#include "foundation/registry/vq_pastas.h"

#include <cstdio>
#include <cstring>

#include "foundation/recfile/vq_erro.h"
#include "foundation/registry/vq_produtos.h"
#include "foundation/registry/vq_registro.h"
#include "foundation/system/vq_caminhos.h"
#include "platform/file.h"

namespace {

constexpr const char* kChaveMaquina = "SOFTWARE\\VQ Davevuzi\\";
constexpr const char* kSubchaveEmpresas = "Empresas";
constexpr const char* kNomeNFe = "NFe";

constexpr int kVersaoMaior = 5;
constexpr int kVersaoMenor = 27;

// An empty folder stays empty, so that the caller's test for a missing value still works; a
// backslash alone would pass as a folder.
std::string ComBarra(std::string pasta) {
  if (!pasta.empty() && pasta.back() != '\\') pasta += '\\';
  return pasta;
}

// The folder held by a string value, with its backslash; false when the key or the
// value is missing, is not a string, is empty or makes too long a path.
bool LePastaDoRegistro(const std::string& chave, const std::string& valor, const std::string& maquina,
                       std::string& pasta) {
  CVQRegistro registro(maquina);
  if (registro.Abre(HKEY_LOCAL_MACHINE, chave) != ERROR_SUCCESS) return false;
  std::string lida = ComBarra(registro.LeString(valor, nullptr, false));
  // The text has already been copied into lida, so the key can be closed before the checks and
  // both returns below leave it closed.
  registro.Fecha();
  // The length is tested with the backslash added and leaves room for a terminating zero. With
  // MAX_PATH at 260, a folder of 259 characters without its backslash grows to 260 and is refused.
  if (lida.empty() || lida.size() >= MAX_PATH) return false;
  pasta = lida;
  return true;
}

int CodigoDe(bool achou) { return achou ? 0 : VQ_ERRO_REGISTRO_WINDOWS; }

// Row 23 has no folder of its own: it is read as row 1.
int LinhaComPasta(int iSistema) { return iSistema == kSistemaNFe ? kSistemaBase : iSistema; }

// The company's data folder of a product row.
bool PastaDaEmpresa(int iSistema, const std::string& empresa, const std::string& maquina, std::string& pasta) {
  // The name becomes one level of the key path, so it is checked before the path is joined. The
  // last error is set here to tell a bad name from a folder that was not found.
  if (!NomeEmpresaValido(empresa)) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  std::string chave = JuntaCaminho(JuntaCaminho(kChaveMaquina, kSubchaveEmpresas), empresa);
  std::string lida;
  if (!LePastaDoRegistro(chave, GetSiglaSistema(LinhaComPasta(iSistema)), maquina, lida)) return false;
  // The folder read is that of the base product and already ends in a backslash: "C:\Dados\"
  // becomes "C:\Dados\NFe\".
  if (iSistema == kSistemaNFe) lida = ComBarra(lida + kNomeNFe);
  // Checked again because the suffix adds four characters: 256 pass the first test, but 260 do not
  // pass this one.
  if (lida.size() >= MAX_PATH) return false;
  pasta = lida;
  return true;
}

// The installation folder of a product row.
bool PastaDoSistema(int iSistema, const std::string& maquina, std::string& pasta) {
  // The NFe row gets the base product's installation folder unchanged, without the subfolder that
  // PastaDaEmpresa appends.
  std::string nome = GetNomeSistema(LinhaComPasta(iSistema));
  if (nome.empty()) return false;
  return LePastaDoRegistro(JuntaCaminho(kChaveMaquina, nome), "Path", maquina, pasta);
}

int LePastaCompartilhada(const char* valor, std::string& pasta) {
  return CodigoDe(LePastaDoRegistro(kChaveMaquina, valor, "", pasta));
}

}  // namespace

bool NomeEmpresaValido(const std::string& empresa) {
  if (empresa.empty()) return false;
  for (char c : empresa) {
    // Where char is signed, an accented letter such as 0xE7 is negative and would be refused as a
    // control character without this conversion.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// On false, pasta keeps what the caller had in it; GetDiretorioEmpresa returns an empty string
// instead.
bool LeDiretorioEmpresa(const std::string& sigla, const std::string& empresa, std::string& pasta) {
  return PastaDaEmpresa(GetIndicePorSigla(sigla), empresa, "", pasta);
}

std::string GetDiretorioEmpresa(int iSistema, const std::string& empresa, const std::string& maquina) {
  std::string pasta;
  PastaDaEmpresa(iSistema, empresa, maquina, pasta);
  return pasta;
}

int LePathSistema(const std::string& sigla, std::string& path) {
  // The lookup leaves path alone when it fails, so without this a reused string would still show
  // the previous folder.
  path.clear();
  return CodigoDe(PastaDoSistema(GetIndicePorSigla(sigla), "", path));
}

int LePathSistemaEmBuffer(const std::string& sigla, char* buffer, std::size_t tamanho) {
  std::string path;
  int resultado = LePathSistema(sigla, path);
  // A buffer problem takes precedence over the lookup's code, so the result may be a platform
  // error number or a record-file code.
  if (buffer == nullptr || tamanho == 0) return ERROR_INSUFFICIENT_BUFFER;
  // tamanho counts the terminating zero: a path of 16 characters needs a buffer of 17.
  if (path.size() >= tamanho) {
    buffer[0] = '\0';
    return ERROR_INSUFFICIENT_BUFFER;
  }
  // After a failed lookup path is empty, so this stores an empty string and the lookup's code is
  // returned.
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return resultado;
}

std::string GetPathSistema(int iSistema, const std::string& maquina) {
  std::string path;
  PastaDoSistema(iSistema, maquina, path);
  return path;
}

int LePastaMensagens(std::string& pasta) { return LePastaCompartilhada("Mensagens", pasta); }
int LePastaImagens(std::string& pasta) { return LePastaCompartilhada("Imagens", pasta); }
int LePastaRelatorios(std::string& pasta) { return LePastaCompartilhada("Relatorios", pasta); }
int LePastaAjuda(std::string& pasta) { return LePastaCompartilhada("Ajuda", pasta); }
int LePastaCadastros(std::string& pasta) { return LePastaCompartilhada("Cadastros", pasta); }

std::string PegaPastaCadastros() {
  std::string pasta;
  LePastaCadastros(pasta);
  return pasta;
}

std::string GetPastaRegistro(const std::string& valor, const std::string& maquina) {
  std::string pasta;
  LePastaDoRegistro(kChaveMaquina, valor, maquina, pasta);
  return pasta;
}

std::string GetPastaMensagens(const std::string& maquina) { return GetPastaRegistro("Mensagens", maquina); }
std::string GetPastaImagens(const std::string& maquina) { return GetPastaRegistro("Imagens", maquina); }
std::string GetPastaRelatorios(const std::string& maquina) { return GetPastaRegistro("Relatorios", maquina); }
std::string GetPastaAjuda(const std::string& maquina) { return GetPastaRegistro("Ajuda", maquina); }
std::string GetPastaCadastros(const std::string& maquina) { return GetPastaRegistro("Cadastros", maquina); }
std::string GetPastaNFe(const std::string& maquina) { return GetPastaRegistro("NFe", maquina); }
std::string GetPastaLocalNorvo(const std::string& maquina) { return GetPastaRegistro("LocalNorvo", maquina); }

int LePastaIndice(std::string& pasta) {
  // This folder hangs under the base product's key of kChaveFamilia, not under kChaveMaquina like
  // the shared folders.
  return CodigoDe(LePastaDoRegistro(JuntaCaminho(kChaveFamilia, GetNomeSistema(kSistemaBase)), "VQIndice", "", pasta));
}

std::string GetPastaIndice() {
  std::string pasta;
  LePastaIndice(pasta);
  return pasta;
}

// 5 and 27 give 527. The minor number must stay below 100, or 5 and 100 would equal 6 and 0.
int GetVersao() { return kVersaoMaior * 100 + kVersaoMenor; }

std::string GetVersaoTexto() {
  char texto[16];
  // Two digits keep the text in step with the number: a minor version of 7 would read "5.07",
  // matching 507.
  std::snprintf(texto, sizeof texto, "%d.%02d", kVersaoMaior, kVersaoMenor);
  return texto;
}
