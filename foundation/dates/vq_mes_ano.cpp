#include "foundation/dates/vq_mes_ano.h"

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_estilo.h"

namespace {

constexpr WORD kMaiorValor = 34440;
constexpr WORD kPrimeiroAno = 1848;
constexpr WORD kUltimoAno = 4717;

}  // namespace

CVQMesAno& CVQMesAno::SetValor(WORD valor) {
  m_valor = valor;
  return *this;
}

bool CVQMesAno::EhValido() const { return m_valor >= 1 && m_valor <= kMaiorValor; }

CVQMesAno& CVQMesAno::SetMesAno(WORD mes, WORD ano) {
  ano = JanelaAno(ano);
  const bool cabe = mes >= 1 && mes <= 12 && ano >= kPrimeiroAno && ano <= kUltimoAno;
  m_valor = cabe ? MesAnoComoMA(mes, ano) : 0;
  return *this;
}

void CVQMesAno::GetMesAno(WORD& mes, WORD& ano) const {
  if (m_valor > kMaiorValor) {
    mes = 0;
    ano = 0;
    return;
  }
  MAcomoMesAno(m_valor, &mes, &ano);
}

char* CVQMesAno::Formata(char* buffer, int tamanho, int estilo, char separador,
                         bool seculo) const {
  WORD mes = 0;
  WORD ano = 0;
  GetMesAno(mes, ano);
  return FormataMesAnoEstilo(mes, ano, buffer, tamanho, estilo, separador, seculo);
}

bool CVQMesAno::Le(const char* texto, int estilo, char separador) {
  WORD mes = 0;
  WORD ano = 0;
  const bool lido = LeMesAnoEstilo(texto, mes, ano, estilo, separador);
  SetMesAno(lido ? mes : 0, lido ? ano : 0);
  return lido;
}
