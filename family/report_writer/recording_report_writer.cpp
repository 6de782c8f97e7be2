/*
 * Turns each call made on a report writer into one line of text kept in calls, so a test can
 * compare what an engine did with an expected transcript. Every override formats its arguments,
 * appends the text and returns a value taken from the members the test has set; none calls the
 * base class, so no file or model is touched. Two helpers give cells a readable form, Quoted for
 * texts and Data for raw bytes. Calls are recorded whatever their order, even without an open
 * report, because order is for the test to judge.
 */
#include "family/report_writer/recording_report_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/text_encoding.h"

namespace vq::report_writer {

namespace {

// Stops at the first zero byte or at size, whichever comes first, so a full-width cell without a
// terminator is never read past its end. A zero-padded 10-byte buffer holding three characters
// gives just those three.
std::string Quoted(const char* text, std::size_t size) {
  // Without quotes, to stay distinct from a cell whose text is the word null.
  if (text == nullptr) return "null";
  return "\"" + vq::platform::Utf8FromCp1252(std::string(text, strnlen(text, size))) + "\"";
}

// The null test comes first because strlen must not be given a null pointer; the 0 is then unused.
std::string Quoted(const char* text) { return Quoted(text, text == nullptr ? 0 : std::strlen(text)); }

// The size alone picks the form, since the column's kind is not known when a cell arrives. Any 8
// bytes are therefore shown as an amount, whatever they hold.
std::string Data(const void* data, USHORT size) {
  if (data == nullptr) return "null";
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (size == 2) {
    USHORT word;
    // Copied instead of read through a cast pointer, as the caller's bytes need not be aligned.
    std::memcpy(&word, bytes, sizeof word);
    return "u16:" + std::to_string(word);
  }
  if (size == 8) {
    long long value;
    std::memcpy(&value, bytes, sizeof value);
    // Negated as an unsigned number, because the lowest 64-bit value has no positive signed
    // counterpart and negating it directly would overflow.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    char text[32];
    // The sign is written apart from the digits: -5000 has the whole part 0, which could not carry
    // it, and must give cy:-0.5000. For -12345 the parts are 1 and 2345, giving cy:-1.2345.
    std::snprintf(text, sizeof text, "cy:%s%llu.%04llu", value < 0 ? "-" : "", magnitude / 10000, magnitude % 10000);
    return text;
  }
  std::string hex = "hex:";
  for (USHORT i = 0; i < size; ++i) {
    char pair[3];
    // The bytes are unsigned, so 0xAB prints as ab; a negative plain char would widen to more than
    // two digits and be cut by the buffer.
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace

std::string RecordingReportWriter::Transcript() const {
  std::string text;
  for (const std::string& call : calls) text += call + "\n";
  return text;
}

// The match is literal, so a prefix should include the opening parenthesis: "Adiciona" alone would
// also find AdicionaDetalhe and AdicionaLinha. A call shorter than the prefix does not match.
std::vector<std::string> RecordingReportWriter::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
               [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
  return found;
}

// The result is recorded as part of the text. Nothing is cleared, so the calls of several reports
// on one recorder follow one another.
LONG RecordingReportWriter::AbreRelatorio(const std::string& strEmpresa, USHORT iUsuario, LONG lNumeroSecao,
                                          const std::string& strNomeEmpresa, const std::string& strModulo,
                                          const std::string& strTipo, const std::string& strArquivo,
                                          const std::string& strModelo, LONG iOpcao) {
  auto u = [](const std::string& s) { return vq::platform::Utf8FromCp1252(s); };
  calls.push_back("AbreRelatorio(" + u(strEmpresa) + "," + std::to_string(iUsuario) + "," +
                  std::to_string(lNumeroSecao) + "," + u(strNomeEmpresa) + "," + u(strModulo) + "," + u(strTipo) +
                  "," + u(strArquivo) + "," + u(strModelo) + "," + std::to_string(iOpcao) +
                  ")=" + std::to_string(open_result));
  return open_result;
}

void RecordingReportWriter::FechaRelatorio() { calls.push_back("FechaRelatorio()"); }

void RecordingReportWriter::SetCabecalhoPeriodo(USHORT iMesAnoInicial, USHORT iMesAnoFinal, BYTE cTipo) {
  calls.push_back("SetCabecalhoPeriodo(" + std::to_string(iMesAnoInicial) + "," + std::to_string(iMesAnoFinal) +
                  "," + std::to_string(cTipo) + ")");
}

void RecordingReportWriter::SetFormatoData(int bAno4Casas) {
  calls.push_back("SetFormatoData(" + std::to_string(bAno4Casas) + ")");
}

USHORT RecordingReportWriter::GetQtdeCampos() {
  USHORT count = static_cast<USHORT>(model_fields.size());
  calls.push_back("GetQtdeCampos()=" + std::to_string(count));
  return count;
}

void RecordingReportWriter::GetCampoEscolhido(USHORT iPosicao, USHORT* piCampo) {
  // Positions past the last field give 0, as the real writer does, and the result is recorded even
  // when the caller passes no place to store it.
  USHORT id = iPosicao < model_fields.size() ? model_fields[iPosicao] : 0;
  if (piCampo != nullptr) *piCampo = id;
  calls.push_back("GetCampoEscolhido(" + std::to_string(iPosicao) + ")=" + std::to_string(id));
}

bool RecordingReportWriter::EhCampoDisplay(USHORT iCampo) {
  bool shown = std::find(model_fields.begin(), model_fields.end(), iCampo) != model_fields.end();
  calls.push_back("EhCampoDisplay(" + std::to_string(iCampo) + ")=" + (shown ? "1" : "0"));
  return shown;
}

void RecordingReportWriter::InicializaLinha() { calls.push_back("InicializaLinha()"); }

void RecordingReportWriter::SetSaltoPagina() { calls.push_back("SetSaltoPagina()"); }

void RecordingReportWriter::Adiciona(const char* szTexto, USHORT iTamanho) {
  calls.push_back("Adiciona(" + Quoted(szTexto, iTamanho) + "," + std::to_string(iTamanho) + ")");
}

// Shares the recorded name with the text overload; quotes or a prefix such as u16: tell them
// apart, while a null looks the same in both.
void RecordingReportWriter::Adiciona(const void* pDados, USHORT iTamanho) {
  calls.push_back("Adiciona(" + Data(pDados, iTamanho) + "," + std::to_string(iTamanho) + ")");
}

void RecordingReportWriter::AdicionaDetalhe(USHORT iCampo, USHORT iTipo, USHORT iTamanho, BYTE iDecimais,
                                            const char* szTitulo, bool bExibe) {
  // The decimals are a BYTE, which to_string widens to a number, so 2 is recorded as the digit 2
  // and not as a control character.
  calls.push_back("AdicionaDetalhe(" + std::to_string(iCampo) + "," + std::to_string(iTipo) + "," +
                  std::to_string(iTamanho) + "," + std::to_string(iDecimais) + "," + Quoted(szTitulo) + "," +
                  (bExibe ? "1" : "0") + ")");
}

void RecordingReportWriter::AdicionaColunaDinamica(USHORT iColuna, const char* szTitulo, USHORT iTamanho,
                                                   char cAlinhamento, char cAjuste) {
  // The two char arguments are made into one-character strings, since to_string would record their
  // character codes.
  calls.push_back("AdicionaColunaDinamica(" + std::to_string(iColuna) + "," + Quoted(szTitulo) + "," +
                  std::to_string(iTamanho) + "," + std::string(1, cAlinhamento) + "," + std::string(1, cAjuste) +
                  ")");
}

void RecordingReportWriter::FinalizaLinha() { calls.push_back("FinalizaLinha()"); }

void RecordingReportWriter::AdicionaLinha(const char* szTexto) {
  calls.push_back("AdicionaLinha(" + Quoted(szTexto) + ")");
}

LONG RecordingReportWriter::GeraRelatorio() {
  calls.push_back("GeraRelatorio()=" + std::to_string(generate_result));
  return generate_result;
}

}  // namespace vq::report_writer
