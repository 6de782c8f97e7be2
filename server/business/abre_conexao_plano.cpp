/*
 * Sets up the caller's connection in silent mode; the preparation call is skipped when Inicializa
 * fails or no interface exists.
 */
#include "server/business/abre_conexao_plano.h"

LONG AbreConexaoPlano(CConexaoPlano& conexao, const std::string& empresa, USHORT usuario, LONG sessao) {
  conexao.SetTrataErros(false);
  conexao.SetTratarMensagens(false);
  const LONG resultado = conexao.Inicializa(empresa, usuario, sessao, '0', '0');
  if (resultado != 0) return resultado;
  if (IVQZB_Plano* plano = conexao.GetInterface()) plano->Prepara(0, 0);
  return 0;
}
