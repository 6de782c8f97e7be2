VQMODELO 1
# Operational listing, horizontal: one line per budget line, twelve months.
TITULO Orçamentos - Horizontal
CAMPO 101 Conta
CAMPO 104 Descrição
CAMPO 105 Filial
CAMPO 109
CAMPO 110
CAMPO 111
CAMPO 112
CAMPO 113
CAMPO 114
CAMPO 115
CAMPO 116
CAMPO 117
CAMPO 118
CAMPO 119
CAMPO 120
