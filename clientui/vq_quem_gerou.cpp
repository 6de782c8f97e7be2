/*
 * Packs a number, a module, a date value and the date's type into one 64-bit value, and converts
 * it to and from compact keys and texts. The date value means a year, a month or a day according
 * to the type, so the typed setters write both together and readers must look at the type first.
 * Setters store without a full check; EhValida judges the whole, and SetValor uses it to refuse a
 * raw value. The module table gives the names used in the descriptions.
 */
#include "clientui/vq_quem_gerou.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clientui/vq_string.h"
#include "foundation/numbers/chave_composta.h"

namespace {

// Counted in bytes. The names are in a single-byte encoding, so a cut cannot split a character.
constexpr std::size_t kTamanhoTexto = 127;

// Module numbers 1 to 66 (62 has none). Windows-1252.
const char* const kNomesModulos[67] = {
    "",
    "Financeiro - Provis\xE3o de varia\xE7\xE3o Cambial",
    "XJ Fiscal - Entradas",
    "XJ Patrimonial",
    "Financeiro - Contas a receber",
    "Comercial - Nota Fiscal",
    "Financeiro - Contas a pagar",
    "Estoque",
    "Financeiro - Tesouraria",
    "XJ Fiscal - Sa\xED" "das",
    "XJ Fiscal - Servi\xE7os prestados",
    "XJ Fiscal - Servi\xE7os tomados",
    "ECF - Cupom Fiscal",
    "XJ Fiscal - Impostos",
    "Financeiro - Baixa contas a receber",
    "Financeiro - Baixa contas a pagar",
    "XJFiscal - Rubricas",
    "Gerador de Lan\xE7" "amentos",
    "Compras - Registro de entradas",
    "Compras - Ordem de compra",
    "Compras - Conhecimento de transporte",
    "Origem: Importa\xE7\xE3o",
    "Origem: Lote",
    "Comercial - Pedido",
    "Concilia\xE7\xE3o",
    "Compras - Solicita\xE7\xE3o de Cota\xE7\xE3o",
    "Folha - Pagamentos",
    "Folha - D\xE9" "cimo Terceiro",
    "Folha - F\xE9rias",
    "Folha - Rescis\xE3o",
    "ECF",
    "Gerenciador - Faturamento",
    "Custos",
    "Gerenciador - Acompanhamento de Servi\xE7os",
    "Gerenciador - Contratos",
    "Gerenciador - Adicional de Contrato",
    "Gerenciador - Faturamento",
    "Gerenciador - Assist\xEAncia T\xE9" "cnica",
    "Gerenciador - Atendimento T\xE9" "cnico",
    "Compras - Cota\xE7\xE3o de Pre\xE7os",
    "Comercial - DARF",
    "Estoque - MRP",
    "Compras - Solicita\xE7\xE3o de Compra",
    "Estoque - RI",
    "Produ\xE7\xE3o - Apontamento da Produ\xE7\xE3o",
    "Cont\xE1" "bil",
    "Escrita Fiscal",
    "Folha",
    "Produ\xE7\xE3o - Remessa para Industrializa\xE7\xE3o",
    "Produ\xE7\xE3o - Gest\xE3o da Manuten\xE7\xE3o",
    "Folha - Financeiro",
    "Produ\xE7\xE3o - Ordem de Produ\xE7\xE3o",
    "Produ\xE7\xE3o - Agrupamento de OPs para RI",
    "Compras - Contrato de Compras",
    "ZUQ - Arquivo Eletr\xF4nico",
    "VQ ECF - Cupom Fiscal",
    "VQ ECF - Mapa Resumo",
    "VQ ECF - Nota Avulsa",
    "VQ ECF - PVDAV",
    "Qualidade - Registro da Qualidade",
    "Produ\xE7\xE3o - Ordem Mestra de Produ\xE7\xE3o",
    "Qualidade - Apontamento de N\xE3o Conformidade",
    "",
    "Financeiro - Provis\xE3o de corre\xE7\xE3o monet\xE1ria",
    "Qualidade - Apontamento de Autocontrole",
    "Qualidade - Apontamento de Parada de Autocontrole",
    "NFC-e - Nota Fiscal de Consumidor Eletr\xF4nica",
};

// Numbers outside the table give an empty text instead of reading past it; 0 and 62 have empty
// entries of their own.
const char* Nome(long modulo) { return modulo >= 1 && modulo <= 66 ? kNomesModulos[modulo] : ""; }

std::string Cortado(std::string texto) {
  if (texto.size() > kTamanhoTexto) texto.resize(kTamanhoTexto);
  return texto;
}

// The value of the digits of a text, in their order (0 without any); a value
// beyond every field stops growing.
unsigned long long ValorDosDigitos(const std::string& t) {
  // The test comes before the multiplication, so v stays below about ten times 2^40 and cannot
  // overflow. Other characters are passed over: "12a3" gives 123.
  constexpr unsigned long long kTeto = 1ull << 40;
  unsigned long long v = 0;
  for (char c : t)
    if (c >= '0' && c <= '9' && v < kTeto) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

}  // namespace

char* NomeModuloQuemGerou(int iModulo, char* buffer, int tamanho) {
  if (buffer == nullptr || tamanho <= 0) return buffer;
  // Zeroing the whole buffer also supplies the terminator, since at most tamanho - 1 bytes are
  // copied. A size of 1 therefore yields an empty text.
  std::memset(buffer, 0, static_cast<std::size_t>(tamanho));
  const char* nome = Nome(iModulo);
  std::size_t n = std::strlen(nome);
  if (n > static_cast<std::size_t>(tamanho - 1)) n = static_cast<std::size_t>(tamanho - 1);
  std::memcpy(buffer, nome, n);
  return buffer;
}

CVQQuemGerou::CVQQuemGerou(DWORD chaveMesNumero, DWORD iModulo) {
  // A zero key means no origin at all, so the module passed with it is dropped as well.
  if (chaveMesNumero == 0) return;
  // The low 12 bits hold the month value and the 20 bits above them the number: 0x5123 gives
  // number 5 and month value 0x123.
  Define(chaveMesNumero >> 12, iModulo, chaveMesNumero & 0xFFF, kMesAno);
}

void CVQQuemGerou::Campo(int inicio, int largura, std::uint64_t valor) {
  // largura must stay below 64, or the shift is undefined. Bits of valor beyond the field are
  // dropped and do not reach its neighbours: start 4, width 8 and value 0x1FF give the mask 0xFF0
  // and store 0xFF0.
  const std::uint64_t mascara = ((1ull << largura) - 1) << inicio;
  DefineValorBruto((Valor() & ~mascara) | ((valor << inicio) & mascara));
}

// Takes the date value and its type as given. The caller must make them agree, unlike with SetDia,
// SetMesAno and SetAno, which derive the type.
void CVQQuemGerou::Define(DWORD iNumero, DWORD iModulo, DWORD iValorData, int iTipo) {
  SetNumero(iNumero);
  SetModulo(iModulo);
  SetValorData(iValorData);
  SetTipo(iTipo);
}

void CVQQuemGerou::DefineDia(DWORD iNumero, DWORD iModulo, const CVQData& dia) {
  SetNumero(iNumero);
  SetModulo(iModulo);
  SetDia(dia);
}

void CVQQuemGerou::DefineMesAno(DWORD iNumero, DWORD iModulo, const CVQMesAno& mes) {
  SetNumero(iNumero);
  SetModulo(iModulo);
  SetMesAno(mes);
}

void CVQQuemGerou::SetDia(const CVQData& dia) {
  // A day beyond the field's limit becomes 0 with type kNenhum; storing its low bits would name a
  // different day.
  const DWORD valor = dia.GetValor() <= kMaiorDataDia ? dia.GetValor() : 0;
  SetValorData(valor);
  SetTipo(valor != 0 ? kDia : kNenhum);
}

void CVQQuemGerou::SetDiaMesAno(WORD iDia, WORD iMes, WORD iAno) { SetDia(CVQData().Compoe(iDia, iMes, iAno)); }

void CVQQuemGerou::SetMesAno(const CVQMesAno& mes) {
  // A month value of 0 means no date, so the type falls back to kNenhum. SetAno follows the same
  // rule.
  SetValorData(mes.GetValor());
  SetTipo(mes.GetValor() != 0 ? kMesAno : kNenhum);
}

void CVQQuemGerou::SetMesAno(WORD iMes, WORD iAno) { SetMesAno(CVQMesAno().SetMesAno(iMes, iAno)); }

void CVQQuemGerou::SetAno(WORD iAno) {
  SetValorData(iAno);
  SetTipo(iAno != 0 ? kAno : kNenhum);
}

// Reads the date value as a day whatever the type says; check GetTipo first, since a stored year
// would be taken for a day value. GetMesAno works the same way and keeps the low 16 bits.
CVQData CVQQuemGerou::GetDia() const {
  CVQData dia;
  dia.SetValor(GetValorData());
  return dia;
}

CVQMesAno CVQQuemGerou::GetMesAno() const {
  CVQMesAno mes;
  mes.DefineValor(static_cast<WORD>(GetValorData() & 0xFFFF));
  return mes;
}

void CVQQuemGerou::SetCompacta(const CHAVE_QUEMGEROU_COMPACTA& compacta, int iTipo) {
  // The type comes from the caller because GetCompacta does not write it into the compact key. The
  // date is assembled from both words.
  SetTipo(iTipo);
  SetNumero(NumeroChaveCompacta(compacta.dwPalavra1));
  SetModulo(ModuloChaveCompacta(compacta.dwPalavra1));
  SetValorData(DataChaveCompacta(compacta.dwPalavra1, compacta.wPalavra2));
}

CHAVE_QUEMGEROU_COMPACTA CVQQuemGerou::GetCompacta() const {
  CHAVE_QUEMGEROU_COMPACTA compacta{};
  // The date is reduced to 16 bits here, so a larger day value does not survive the trip.
  MontaChaveCompacta(&compacta, GetNumero(), GetModulo(), static_cast<WORD>(GetValorData()));
  return compacta;
}

DWORD CVQQuemGerou::ChaveMesNumero() const {
  return CompoeChave(static_cast<WORD>(GetValorData() & 0xFFFF), GetNumero());
}

// The range check depends on the type; with kNenhum the date is not examined. The number must not
// be 0, while module 0 passes.
bool CVQQuemGerou::EhValida() const {
  if (EhVazia()) return false;
  const DWORD data = GetValorData();
  switch (GetTipo()) {
    case kAno:
      if (data < 1848 || data > 4717) return false;
      break;
    case kMesAno:
      if (data < CVQMesAno::Minimo || data > CVQMesAno::Maximo) return false;
      break;
    case kDia:
      if (data < CVQData::Minimo || data > CVQData::Maximo) return false;
      break;
    default:
      break;
  }
  return GetModulo() <= kMaiorModulo && GetNumero() != 0;
}

int CVQQuemGerou::Situacao() const {
  // The empty case comes first because EhValida is false for it too: 2 is empty, 1 is filled but
  // invalid, 0 is valid.
  if (EhVazia()) return 2;
  return EhValida() ? 0 : 1;
}

bool CVQQuemGerou::SetValor(std::uint64_t valor) {
  // The raw value is tried on a separate object, so an invalid one is never held here. On refusal
  // this object ends up empty, not with its previous value; 0 is refused as well.
  CVQQuemGerou candidata;
  candidata.DefineValorBruto(valor);
  if (!candidata.EhValida()) {
    Limpa();
    return false;
  }
  *this = candidata;
  return true;
}

std::string CVQQuemGerou::TextoCurto() const {
  char mes[16];
  CVQMesAno(static_cast<WORD>(GetValorData() & 0xFFFF)).Formata(mes, sizeof mes, 6, 0, false);
  char texto[40];
  // Six digits are a minimum width: a number above 999999 makes the text longer than the 11
  // characters LeTextoCurto accepts.
  std::snprintf(texto, sizeof texto, "%s-%06d", mes, static_cast<int>(GetNumero()));
  return texto;
}

bool CVQQuemGerou::LeTextoCurto(const char* texto) {
  // Clearing first means that a failed read leaves the object empty. An empty text and
  // "0000-000000" are successful reads of an empty value, so true does not imply that a number was
  // set.
  Limpa();
  if (texto == nullptr) return false;
  const std::string t = texto;
  if (t.empty()) return true;
  if (t.size() != 11) return false;
  if (t == "0000-000000") return true;
  // Puts back the slash that the short form leaves out: "0324-000042" gives "03/24" here and the
  // number 42 below.
  const std::string mesAno = t.substr(0, 2) + "/" + t.substr(2, 2);
  CVQMesAno mes;
  if (!mes.Le(mesAno.c_str(), 6, '/') || !mes.EhValido()) return false;
  // Text without leading digits converts to 0, which the range check then refuses.
  const long numero = std::strtol(t.c_str() + 5, nullptr, 10);
  if (numero < 1 || numero > 999999) return false;
  // The short form carries no module, so it is set to 0.
  Define(static_cast<DWORD>(numero), 0, mes.GetValor(), kMesAno);
  return true;
}

std::string CVQQuemGerou::Descricao() const {
  const DWORD modulo = GetModulo();
  std::string texto;
  // The names of modules 21 and 22 begin with "Origem:" and need no prefix. Module 24 gets no date
  // part further down. Module 7 with year 2024 and number 15 reads "Módulo Estoque - Ano: 2024 -
  // Chave: 15".
  if (modulo != 21 && modulo != 22) texto = "M\xF3" "dulo ";
  texto += Nome(static_cast<long>(modulo));
  if (modulo != 24) {
    char data[16];
    switch (GetTipo()) {
      case kAno:
        std::snprintf(data, sizeof data, "%04u", static_cast<unsigned>(GetValorData()));
        texto += std::string(" - Ano: ") + data;
        break;
      case kMesAno:
        texto += std::string(" - M\xEAs/Ano: ") + GetMesAno().Formata(data, sizeof data, 6, '/', false);
        break;
      case kDia:
        texto += " - Data: " + GetDia().Texto(1, '/');
        break;
      default:
        break;
    }
  }
  texto += " - Chave: " + std::to_string(static_cast<int>(GetNumero()));
  return Cortado(texto);
}

std::string CVQQuemGerou::TextoValor() const { return std::to_string(GetValor()); }

std::string CVQQuemGerou::NomeModulo(int iModulo) { return Cortado(Nome(iModulo)); }

std::string CVQQuemGerou::Texto(const CHAVE_QUEMGEROU& chave) {
  const CVQQuemGerou q(chave);
  // Indexed by the type, so the order must follow the values 0 to 3. LeTexto recognises these same
  // words, except that an unknown one counts as no type.
  static const char* const kTipos[4] = {"Nenhum", "Ano", "MA", "DMA"};
  std::string data;
  if (q.GetTipo() == kMesAno && q.GetMesAno().EhValido()) {
    data = q.GetMesAno().Texto(7, '/');
  } else if (q.GetTipo() == kDia && q.GetDia().EhValida()) {
    data = q.GetDia().Texto(1, '/');
  }
  // With no type, a year, or a month or day that is not valid, the raw date value is written, so
  // an odd key still shows its contents. Year 2024, number 15 and module 7 give "Ano - 2024 - 15 -
  // 7 (Estoque)".
  if (data.empty()) data = std::to_string(q.GetValorData());
  std::string texto = std::string(kTipos[q.GetTipo()]) + " - " + data + " - " +
                      std::to_string(static_cast<int>(q.GetNumero())) + " - " + std::to_string(q.GetModulo());
  const char* nome = Nome(static_cast<long>(q.GetModulo()));
  if (*nome) texto += std::string(" (") + nome + ")";
  return texto;
}

// Reads the form Texto writes, with blanks removed and parts split at the dashes. Missing parts
// keep the values of a new object, and a null or empty text returns that object's key. The type
// has to be read first because it decides how the date part is understood.
CHAVE_QUEMGEROU CVQQuemGerou::LeTexto(const char* texto) {
  CVQQuemGerou q;
  if (texto == nullptr || *texto == 0) return q.GetBytes();
  CVQString semBrancos;
  for (const char* p = texto; *p; ++p)
    if (*p != ' ') semBrancos += *p;
  CVQArray<CVQString> partes(false);
  semBrancos.Divide('-', false, partes);

  if (partes.GetSize() > 0) {
    const std::string& tipo = partes[0];
    if (tipo == "Ano" || tipo == "1") q.SetTipo(kAno);
    else if (tipo == "MA" || tipo == "2") q.SetTipo(kMesAno);
    else if (tipo == "DMA" || tipo == "3") q.SetTipo(kDia);
    else q.SetTipo(kNenhum);
  }
  if (partes.GetSize() > 1) {
    const std::string& data = partes[1];
    // A slash marks a written date; without one the digits are the raw stored value, the form
    // Texto falls back to.
    const bool comBarra = data.find('/') != std::string::npos;
    if (q.GetTipo() == kMesAno) {
      CVQMesAno mes;
      if (comBarra) {
        mes.LeTexto(data.c_str(), true);
      } else {
        const unsigned long long v = ValorDosDigitos(data);
        // The limit is tested before narrowing to 16 bits, which could otherwise turn a large
        // value into some other month.
        if (v <= CVQMesAno::Maximo) mes.DefineValor(static_cast<WORD>(v));
      }
      // This also rewrites the type: a month value of 0 turns kMesAno back into kNenhum. The day
      // branch sets the date value alone, so there the type remains kDia even with 0.
      q.SetMesAno(mes);
    } else if (q.GetTipo() == kDia) {
      DWORD valor = 0;
      if (comBarra) {
        CVQData dia;
        dia.LeTexto(data.c_str());
        valor = dia.GetValor();
      } else {
        const unsigned long long v = ValorDosDigitos(data);
        // Raw day values are accepted within the calendar's range or as 0; anything else leaves 0.
        if (v == 0 || (v >= CVQData::Minimo && v <= CVQData::Maximo)) valor = static_cast<DWORD>(v);
      }
      // A day the field cannot hold is not stored.
      q.SetValorData(valor <= kMaiorDataDia ? valor : 0);
    } else {
      q.SetValorData(static_cast<DWORD>(ValorDosDigitos(data)));
    }
  }
  if (partes.GetSize() > 2) q.SetNumero(static_cast<DWORD>(partes[2].ComoInteiro()));
  // Collecting digits lets the module name that Texto appends go by: "7(Estoque)" gives 7. A name
  // containing a dash is split there, and its tail falls into later parts that are not read.
  if (partes.GetSize() > 3) q.SetModulo(static_cast<DWORD>(ValorDosDigitos(partes[3])));
  return q.GetBytes();
}
