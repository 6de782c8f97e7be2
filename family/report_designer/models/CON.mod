VQMODELO 1
# Accounting/financial report, vertical.
TITULO Contábil/Financeiro - Vertical
CAMPO 101 Código
CAMPO 103 Classificação
CAMPO 104 Conta
CAMPO 105 Mês
CAMPO 201 Orçado
CAMPO 202 Realizado
CAMPO 203 Diferença
CAMPO 204 %
