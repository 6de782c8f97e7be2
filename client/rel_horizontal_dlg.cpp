/*
 * Holds the logic of a month-range dialog apart from its window. OnInitDialog fills the two edits
 * from the export configuration or from the profile, OnOK reads them into the month members and
 * stores them, and GetPeriodo hands those members out, so it gives zeros until an OnOK has run.
 * SetDados has to come before OnGenerateCfgFile, which passes its values on to the generator.
 */
#include "client/rel_horizontal_dlg.h"

#include <cstring>

#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/text_encoding.h"

namespace {

using vq::platform::Cp1252FromUtf8;

constexpr const char* kSecao = "RelHorizontal";
constexpr std::size_t kApelido = 149;
constexpr std::size_t kSenha = 167;

// The key has a non-ASCII letter, so it is converted to code page 1252 once and kept; reading and
// writing then use the same bytes.
const std::string& ChaveInicial() {
  static const std::string s = Cp1252FromUtf8("MêsAnoInicial");
  return s;
}
const std::string& ChaveFinal() {
  static const std::string s = Cp1252FromUtf8("MêsAnoFinal");
  return s;
}

// A zero-terminated text of the user record from byte `inicio`, up to `fim`.
std::string TextoRegistro(const REGISTRO_USUARIO& r, std::size_t inicio, std::size_t fim) {
  std::string texto;
  // A text that fills its whole field needs no terminator: the one at 149 may take 18 bytes, 149
  // to 166, before `fim` = 167 stops it.
  for (std::size_t i = inicio; i < fim && i < r.size() && r[i] != 0; ++i) texto.push_back(static_cast<char>(r[i]));
  return texto;
}

}  // namespace

void CRelHorizontalDlg::SetDados(const std::string& empresa, const std::string& modelo, const std::string& relatorio,
                                 const REGISTRO_USUARIO& regUsuario) {
  m_strEmpresa = empresa;
  m_strModelo = modelo;
  m_strRelatorio = relatorio;
  m_RegUsuario = regUsuario;
}

bool CRelHorizontalDlg::OnInitDialog() {
  m_edInicial.SetFormato(kFormatoMesAno);
  m_edFinal.SetFormato(kFormatoMesAno);
  if (VQAE::IsExporting()) {
    std::string texto;
    if (VQAE::GetValue_STRING("Data Inicial", texto)) m_edInicial.SetTexto(texto);
    texto.clear();
    if (VQAE::GetValue_STRING("Data Final", texto)) m_edFinal.SetTexto(texto);
    return true;
  }
  // An absent key gives 0, which shows as an empty edit and which OnOK refuses as an initial
  // month.
  m_edInicial.SetData(static_cast<WORD>(m_perfil.GetProfileInt(kSecao, ChaveInicial(), 0)));
  m_edFinal.SetData(static_cast<WORD>(m_perfil.GetProfileInt(kSecao, ChaveFinal(), 0)));
  return false;
}

bool CRelHorizontalDlg::OnOK() {
  // The member is set before the check, so after a refusal GetPeriodo gives 0 here beside the
  // final month of the previous OK.
  m_iMesAnoInicial = m_edInicial.GetData();
  if (m_iMesAnoInicial == 0) {
    CaixaMensagem(Cp1252FromUtf8("Mês/ano inicial deve ser informado."), "Norvo Vorevovav",
                  MB_OK | MB_ICONEXCLAMATION);
    m_iFoco = IDC_DATA_INICIAL;
    return false;
  }
  // Written only after the check, so a refusal leaves both stored months alone. Export mode passes
  // here too and replaces the stored months with the configuration's.
  m_perfil.WriteProfileInt(kSecao, ChaveInicial(), m_iMesAnoInicial);
  // A final month of 0 is accepted and stored, and the order of the two months is not checked.
  m_iMesAnoFinal = m_edFinal.GetData();
  m_perfil.WriteProfileInt(kSecao, ChaveFinal(), m_iMesAnoFinal);
  return true;
}

LRESULT CRelHorizontalDlg::OnGenerateCfgFile(VQAE::CCfgFileGenerator& gerador) const {
  gerador.SetModulo(VQAE::kModuloOrcamento);
  gerador.SetEmpresa(m_strEmpresa);
  gerador.SetApelidoUsuario(TextoRegistro(m_RegUsuario, kApelido, kSenha));
  gerador.SetSenhaUsuario(TextoRegistro(m_RegUsuario, kSenha, m_RegUsuario.size()));
  gerador.SetModeloRelatorio(m_strModelo);
  gerador.SetRelatorio(m_strRelatorio);
  // Takes the edits' text as it stands now, not the months OnOK confirmed, so the file can be
  // generated before OK.
  gerador.SetValue_STRING("Data Inicial", m_edInicial.GetTexto());
  gerador.SetValue_STRING("Data Final", m_edFinal.GetTexto());
  return 1;
}

void CRelHorizontalDlg::GetPeriodo(USHORT* piMesAnoInicial, USHORT* piMesAnoFinal) const {
  *piMesAnoInicial = m_iMesAnoInicial;
  *piMesAnoFinal = m_iMesAnoFinal;
}
