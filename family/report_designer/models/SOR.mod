VQMODELO 1
# Managerial reports, monthly horizontal and budgeted only: a key, its twelve months and their total.
TITULO Gerenciais - Orçado
CAMPO 101 Código
CAMPO 103 Classificação
CAMPO 104 Conta
CAMPO 105 Mês 1
CAMPO 106 Mês 2
CAMPO 107 Mês 3
CAMPO 108 Mês 4
CAMPO 109 Mês 5
CAMPO 110 Mês 6
CAMPO 111 Mês 7
CAMPO 112 Mês 8
CAMPO 113 Mês 9
CAMPO 114 Mês 10
CAMPO 115 Mês 11
CAMPO 116 Mês 12
CAMPO 117 Total
