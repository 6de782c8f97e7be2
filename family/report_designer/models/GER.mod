VQMODELO 1
# Managerial report, monthly accumulated.
TITULO Gerenciais - Mensal Acumulado
CAMPO 101 Código
CAMPO 103 Classificação
CAMPO 104 Conta
CAMPO 105 Mês
CAMPO 201 Orçado
CAMPO 202 Realizado
CAMPO 203 Diferença
CAMPO 301 Orçado acumulado
CAMPO 302 Realizado acumulado
