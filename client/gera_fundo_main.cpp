// Build tool: draws the form's background picture (resource 145, type "PNG",
// 500 x 227, red, green, blue and alpha) and writes a source file that holds its
// bytes and registers them as the program's resource.
//
// Usage: vq_gera_fundo OUTPUT.cpp [COPY.png]
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kLargura = 500;
constexpr int kAltura = 227;

// Colour channels run from 0 to 255, but a runs from 0 to 1 and is scaled to a byte when the pixel
// is stored.
struct Cor {
  double r, g, b, a;
};

// Paints frente over fundo, with the front's own alpha scaled by how much of the pixel the shape
// covers. A bar of alpha 0.9 covering half a pixel mixes in at 0.45. Alpha accumulates towards 1:
// the 0.18 shadow on an empty pixel gives 0.18, and the opaque card over it gives 1.
Cor Mistura(Cor fundo, Cor frente, double cobertura) {
  double a = frente.a * cobertura;
  return {fundo.r * (1 - a) + frente.r * a, fundo.g * (1 - a) + frente.g * a, fundo.b * (1 - a) + frente.b * a,
          fundo.a + (1 - fundo.a) * a};
}

// Coverage of a rounded rectangle at a pixel centre, smoothed over one pixel.
double RetanguloArredondado(double x, double y, double x0, double y0, double x1, double y1, double raio) {
  // Takes the nearest point of the rectangle shrunk by the radius; the distance to it, less the
  // radius, is negative inside the shape and positive outside. A pixel centre exactly on the
  // outline gets 0.5, and one half a pixel further in gets 1.
  double cx = std::clamp(x, x0 + raio, x1 - raio);
  double cy = std::clamp(y, y0 + raio, y1 - raio);
  double d = std::hypot(x - cx, y - cy) - raio;
  return std::clamp(0.5 - d, 0.0, 1.0);
}

// Coverage of a thick line with round ends. t is the projection of the pixel on the line, held to
// 0..1 so that pixels past an end measure to that end. The two ends must differ, because the
// squared length is the divisor.
double Segmento(double x, double y, double ax, double ay, double bx, double by, double espessura) {
  double vx = bx - ax, vy = by - ay;
  double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  double d = std::hypot(x - (ax + t * vx), y - (ay + t * vy)) - espessura / 2;
  return std::clamp(0.5 - d, 0.0, 1.0);
}

double Disco(double x, double y, double cx, double cy, double raio) {
  return std::clamp(0.5 - (std::hypot(x - cx, y - cy) - raio), 0.0, 1.0);
}

wxImage Desenha() {
  wxImage imagem(kLargura, kAltura);
  // A new wxImage has no alpha channel; it must exist before SetAlpha is called below.
  imagem.InitAlpha();
  // Budgeted and realised amounts of twelve months, as bar heights (0..1).
  const double orcado[12] = {.42, .48, .55, .50, .62, .66, .60, .70, .74, .69, .80, .86};
  const double realizado[12] = {.38, .50, .49, .56, .58, .71, .57, .66, .78, .64, .76, .90};
  const double gx0 = 170, gx1 = 476, gy0 = 40, gy1 = 196;
  const double passo = (gx1 - gx0) / 12;

  for (int py = 0; py < kAltura; ++py) {
    for (int px = 0; px < kLargura; ++px) {
      // Shapes are measured from the pixel centre, hence the half pixel. Each pixel is painted
      // through all the layers in turn, so the order of the calls below is the stacking order.
      double x = px + 0.5, y = py + 0.5;
      Cor c{0, 0, 0, 0};
      // Card with a vertical gradient and a soft shadow.
      c = Mistura(c, {0, 0, 0, 0.18}, RetanguloArredondado(x, y, 6, 8, 498, 226, 18));
      double t = y / kAltura;
      Cor cartao{236 - 40 * t, 243 - 30 * t, 252 - 12 * t, 1};
      c = Mistura(c, cartao, RetanguloArredondado(x, y, 2, 2, 494, 220, 18));
      // Left panel: a stack of coins.
      for (int k = 0; k < 5; ++k) {
        // Centres go up from 168 to 96 in steps of 18, the height of a coin, so neighbours touch
        // without a gap.
        double cy = 168 - k * 18;
        c = Mistura(c, {150, 110, 20, 1}, RetanguloArredondado(x, y, 40, cy - 9, 130, cy + 9, 9));
        c = Mistura(c, {236, 190, 60, 1}, RetanguloArredondado(x, y, 42, cy - 8, 128, cy + 4, 7));
      }
      // The upright coin reaches down to y = 95 while the top of the stack starts at 87, so it
      // must be painted after the stack to stand in front.
      c = Mistura(c, {200, 150, 30, 1}, Disco(x, y, 85, 68, 27));
      c = Mistura(c, {248, 208, 80, 1}, Disco(x, y, 85, 68, 22));
      c = Mistura(c, {200, 150, 30, 1}, RetanguloArredondado(x, y, 82, 52, 88, 84, 2));
      // Chart: grid, bars and the realised line.
      for (int k = 0; k <= 4; ++k) {
        double gy = gy1 - k * (gy1 - gy0) / 4;
        c = Mistura(c, {120, 140, 170, 0.35}, Segmento(x, y, gx0, gy, gx1, gy, 1));
      }
      for (int m = 0; m < 12; ++m) {
        // A month is 306 / 12 = 25.5 pixels wide: the bar takes 15.3 and leaves 5.1 free on either
        // side. The first amount, 0.42, puts the bar's top at 196 - 0.42 * 156 = 130.48.
        double bx = gx0 + m * passo + passo * 0.2;
        double topo = gy1 - orcado[m] * (gy1 - gy0);
        c = Mistura(c, {70, 130, 200, 0.9}, RetanguloArredondado(x, y, bx, topo, bx + passo * 0.6, gy1, 3));
      }
      // Twelve points need eleven segments; each point sits in the middle of its month, the first
      // at x = 182.75.
      for (int m = 0; m < 11; ++m) {
        double ax = gx0 + (m + 0.5) * passo, bx = gx0 + (m + 1.5) * passo;
        double ay = gy1 - realizado[m] * (gy1 - gy0), by = gy1 - realizado[m + 1] * (gy1 - gy0);
        c = Mistura(c, {20, 150, 90, 1}, Segmento(x, y, ax, ay, bx, by, 3));
      }
      for (int m = 0; m < 12; ++m)
        c = Mistura(c, {20, 150, 90, 1}, Disco(x, y, gx0 + (m + 0.5) * passo, gy1 - realizado[m] * (gy1 - gy0), 4));
      c = Mistura(c, {40, 60, 90, 1}, Segmento(x, y, gx0, gy1, gx1, gy1, 2));
      c = Mistura(c, {40, 60, 90, 1}, Segmento(x, y, gx0, gy0 - 6, gx0, gy1, 2));

      // Rounds before clamping; the long bounds match the type lround returns.
      auto canal = [](double v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); };
      imagem.SetRGB(px, py, canal(c.r), canal(c.g), canal(c.b));
      imagem.SetAlpha(px, py, canal(c.a * 255));
    }
  }
  return imagem;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp [COPY.png]\n", argv[0]);
    return 2;
  }
  // Without this handler wxImage cannot encode PNG. wxImage keeps the handler and frees it.
  wxImage::AddHandler(new wxPNGHandler);
  wxImage imagem = Desenha();
  wxMemoryOutputStream saida;
  // Encoding to memory lets the optional copy and the generated source hold the same bytes.
  if (!imagem.SaveFile(saida, wxBITMAP_TYPE_PNG)) return 1;
  std::vector<unsigned char> png(saida.GetSize());
  saida.CopyTo(png.data(), png.size());
  if (argc > 2) std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                               static_cast<std::streamsize>(png.size()));

  std::ofstream cpp(argv[1]);
  cpp << "// Generated by vq_gera_fundo: the program's resources.\n"
         "#include \"client/recursos_vekgui.h\"\n\n#include \"clientui/vq_recursos.h\"\n\nnamespace {\n"
         "const BYTE kFundo[] = {";
  // The cast makes the stream print numbers instead of characters. A new line starts at every
  // twentieth byte, and the trailing comma is legal in an array initialiser.
  for (std::size_t i = 0; i < png.size(); ++i) cpp << (i % 20 == 0 ? "\n" : "") << static_cast<int>(png[i]) << ",";
  cpp << "\n};\n}  // namespace\n\nvoid RegistraRecursosVekgui() { RegistraRecurso(kIdImagemFundo, kTipoImagemFundo, kFundo); }\n";
  // A stream that could not be opened stays failed through the insertions, so that case ends here
  // with 1; wrong usage ends with 2.
  return cpp ? 0 : 1;
}
