VQMODELO 1
# Managerial reports, monthly horizontal and budgeted only.
TITULO Gerenciais - Orçado
CAMPO 101 Código
CAMPO 103 Classificação
CAMPO 104 Conta
CAMPO 105 Mês
CAMPO 201 Orçado
