VQMODELO 1
# Operational listing, vertical: one line per budget line and month.
TITULO Orçamentos - Vertical
CAMPO 101 Conta
CAMPO 108 Nome da conta
CAMPO 102 Gerencial
CAMPO 104 Descrição
CAMPO 105 Mês
CAMPO 107 Filial
CAMPO 106 Valor
