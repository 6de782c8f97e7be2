VQMODELO 1
# Horizontal reports (accounting/financial and managerial accumulated).
TITULO Horizontal
CAMPO 101 Código
CAMPO 103 Classificação
CAMPO 104 Conta
CAMPO 201 Orçado
CAMPO 202 Realizado
CAMPO 203 Diferença
