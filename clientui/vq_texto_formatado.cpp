/*
 * Draws marked-up text by feeding each character through a transition table and acting on the
 * state it reaches. Plain characters collect in a pending run, which is drawn in the current font
 * and colour before a recognised tag, carriage return or line feed takes effect. Two stacks keep
 * the surface in step with the open tags, and closing them settles what the caller finds on the
 * surface afterwards. RemoveMarcas is a separate, simpler scan that does not use the table.
 */
#include "clientui/vq_texto_formatado.h"

#include <array>
#include <vector>

namespace {

enum Estado : int {
  kTexto = 0x0000,
  kAbre = 0x0010,
  kFechaSolto = 0x0011,
  kEstilo = 0x0020,
  kCor = 0x0021,
  kRetorno = 0x0022,
  kAvanco = 0x0023,
  kAbreLiteral = 0x0024,
  kFechaLiteral = 0x0025,
  kAbreFim = 0x0110,
  kEstiloFim = 0x0120,
  kCorFim = 0x0121,
  kEstiloCompleto = 0x1030,
  kEstiloFimCompleto = 0x1130,
  kCorFimCompleta = 0x1140,
};

struct Transicao {
  int estado;
  char c;
  int proximo;
};

// Searched in this order; the first row whose state and character match wins.
constexpr std::array<Transicao, 26> kTransicoes = {{
    {kTexto, '[', kAbre},          {kAbre, 'B', kEstilo},         {kAbre, 'U', kEstilo},
    {kAbre, 'I', kEstilo},         {kAbre, 'b', kEstilo},         {kAbre, 'u', kEstilo},
    {kAbre, 'i', kEstilo},         {kEstilo, ']', kEstiloCompleto}, {kAbre, 'C', kCor},
    {kAbre, 'c', kCor},            {kAbre, '/', kAbreFim},        {kAbreFim, 'B', kEstiloFim},
    {kAbreFim, 'U', kEstiloFim},   {kAbreFim, 'I', kEstiloFim},   {kAbreFim, 'b', kEstiloFim},
    {kAbreFim, 'u', kEstiloFim},   {kAbreFim, 'i', kEstiloFim},   {kEstiloFim, ']', kEstiloFimCompleto},
    {kAbreFim, 'C', kCorFim},      {kAbreFim, 'c', kCorFim},      {kCorFim, ']', kCorFimCompleta},
    {kTexto, '\r', kRetorno},      {kTexto, '\n', kAvanco},       {kAbre, '[', kAbreLiteral},
    {kTexto, ']', kFechaSolto},    {kFechaSolto, ']', kFechaLiteral},
}};

// Colours bound to the surface; the bottom entry is the starting colour.
class PilhaCores {
 public:
  PilhaCores(CVQSuperficieTexto& dc, COLORREF inicial) : dc_(dc), cores_{inicial} { dc_.SetCorTexto(inicial); }
  void Empilha(COLORREF cor) {
    cores_.push_back(cor);
    dc_.SetCorTexto(cor);
  }
  void Desempilha() {
    // The bottom entry stays, so a surplus [/C] changes nothing.
    if (cores_.size() <= 1) return;
    cores_.pop_back();
    dc_.SetCorTexto(cores_.back());
  }
  void Fecha() {
    if (cores_.empty()) return;
    dc_.SetCorTexto(cores_.front());
    cores_.clear();
  }

 private:
  CVQSuperficieTexto& dc_;
  std::vector<COLORREF> cores_;
};

// Font descriptions bound to the surface; closing gives the surface back the font
// it had before.
class PilhaFontes {
 public:
  // The surface's font is saved before the starting one replaces it, because Fecha has to select
  // it again.
  PilhaFontes(CVQSuperficieTexto& dc, const FONTE_LOGICA& inicial)
      : dc_(dc), anterior_(dc.FonteAtual()), fontes_{inicial} {
    dc_.SelecionaFonte(inicial);
  }
  void EmpilhaEstilo(char estilo) {
    // Copying the top entry makes styles add up: [I] inside [U] gives underlined italic, and one
    // pop returns to underline alone.
    FONTE_LOGICA f = fontes_.back();
    if (estilo == 'B') f.iPeso = FW_BOLD;
    if (estilo == 'U') f.bSublinhado = true;
    if (estilo == 'I') f.bItalico = true;
    fontes_.push_back(f);
    dc_.SelecionaFonte(f);
  }
  void Desempilha() {
    if (fontes_.size() <= 1) return;
    fontes_.pop_back();
    dc_.SelecionaFonte(fontes_.back());
  }
  void Fecha() {
    fontes_.clear();
    dc_.SelecionaFonte(anterior_);
  }

 private:
  CVQSuperficieTexto& dc_;
  FONTE_LOGICA anterior_;
  std::vector<FONTE_LOGICA> fontes_;
};

char EstiloDe(char c) {
  switch (c) {
    case 'B': case 'b': return 'B';
    case 'U': case 'u': return 'U';
    case 'I': case 'i': return 'I';
    default: return 0;
  }
}

}  // namespace

int CVQTextoFormatado::Desenha(CVQSuperficieTexto& dc, std::string_view texto, int x, int y, int iEspaco,
                               const FONTE_LOGICA* pFonte) const {
  int xPena = x;
  int yPena = y + 16;
  PilhaCores cores(dc, RGB(0, 0, 0));
  PilhaFontes fontes(dc, pFonte ? *pFonte : dc.FontePadrao());
  // Read after the starting font is selected and then kept for the whole text, so bold or italic
  // runs do not change the line spacing.
  const int iAlturaLinha = dc.AlturaFonte();

  int iAltura = 16;
  std::string pendente;
  int estado = kTexto;
  char estilo = 0;
  // Must run before a font, colour or pen change, since the pending run belongs to the old
  // settings. It returns to kTexto even with nothing pending.
  auto descarrega = [&] {
    if (!pendente.empty()) xPena += dc.DesenhaTexto(xPena, yPena, pendente);
    pendente.clear();
    estado = kTexto;
  };

  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    bool achou = false;
    for (const auto& t : kTransicoes) {
      if (t.estado == estado && t.c == c) {
        estado = t.proximo;
        achou = true;
        break;
      }
    }
    // A character with no matching row leaves the state as it is. In "[xB]y" the x is kept as
    // text, then B and ] still push bold for the y.
    if (!achou && (estado == kTexto || estado == kAbre || estado == kFechaSolto)) pendente += c;

    switch (estado) {
      case kEstilo:
        // Runs again for each character up to the ], so the last style letter wins: [Bu] gives
        // underline.
        if (char e = EstiloDe(c)) estilo = e;
        break;
      case kCor: {
        COLORREF cor = 0;
        if (LeCor(texto, i + 1, cor) == 7) {
          descarrega();
          cores.Empilha(cor);
          // i stands on the C; adding 7 reaches the ], and the loop's own increment passes it.
          i += 7;
        } else {
          pendente += c;
        }
        estado = kTexto;
        break;
      }
      case kRetorno:
        descarrega();
        xPena = x;
        break;
      case kAvanco:
        descarrega();
        yPena += iAlturaLinha + iEspaco;
        iAltura += iAlturaLinha + iEspaco;
        break;
      case kAbreLiteral:
        pendente += '[';
        estado = kTexto;
        break;
      case kFechaLiteral:
        pendente += ']';
        estado = kTexto;
        break;
      case kEstiloCompleto:
        descarrega();
        fontes.EmpilhaEstilo(estilo);
        break;
      case kEstiloFimCompleto:
        descarrega();
        fontes.Desempilha();
        break;
      case kCorFimCompleta:
        descarrega();
        cores.Desempilha();
        break;
      default:
        break;
    }
  }
  // Draws the tail while the open fonts and colours still apply; closing the stacks first would
  // draw it with the wrong ones.
  descarrega();
  fontes.Fecha();
  cores.Fecha();
  return iAltura;
}

std::string CVQTextoFormatado::RemoveMarcas(std::string_view texto) {
  std::string limpo;
  // One flag is enough because tags do not nest here. A tag left open drops the rest, so "sem fim
  // [B" gives "sem fim ".
  bool dentro = false;
  for (char c : texto) {
    if (dentro) {
      if (c == ']') dentro = false;
    } else if (c == '[') {
      dentro = true;
    } else {
      limpo += c;
    }
  }
  return limpo;
}

int CVQTextoFormatado::ValorHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int CVQTextoFormatado::LeCor(std::string_view texto, std::size_t iPos, COLORREF& cor) {
  int n = 0;
  while (n < 6 && iPos + n < texto.size() && ValorHexa(texto[iPos + n]) >= 0) ++n;
  // cor is written only past this test, so the caller's value survives any result other than 7.
  if (n < 6 || iPos + 6 >= texto.size() || texto[iPos + 6] != ']') return n;
  // Two digits make one colour component: "1a" is 1 * 16 + 10 = 26.
  auto par = [&](std::size_t k) { return ValorHexa(texto[iPos + k]) * 16 + ValorHexa(texto[iPos + k + 1]); };
  cor = RGB(static_cast<unsigned>(par(0)), static_cast<unsigned>(par(2)), static_cast<unsigned>(par(4)));
  return 7;
}

CVQTextoFormatado& ObtemTextoFormatadoStatus() {
  static CVQTextoFormatado renderizador;
  return renderizador;
}
