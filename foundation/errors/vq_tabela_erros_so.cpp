/*
 * Finds the text of an operating-system error in a constant table. The code asked for is compared
 * with the rows from the top down, and the matching text is copied into a string. A code without a
 * row gives an empty string. The only data the calls share is the constant table, so they need no
 * setup and no order.
 */
#include "foundation/errors/vq_tabela_erros_so.h"

namespace {

// One row of the table: the error code and its text, which points at a string literal and so needs
// no freeing.
struct TextoErro {
  DWORD erro;
  const char* texto;
};

// The accented letters are Windows-1252 bytes written as hex escapes. A hex escape takes in every
// hex digit that follows it, so a literal is split wherever the next letter is one of a to f:
// without the split, "conclu\xED" "da." would read \xEDda as a single value.
constexpr TextoErro kTextos[] = {
    {ERROR_SUCCESS, "Opera\xE7\xE3o conclu\xED" "da."},
    {ERROR_INVALID_FUNCTION, "Fun\xE7\xE3o inv\xE1lida."},
    {ERROR_FILE_NOT_FOUND, "Arquivo n\xE3o encontrado."},
    {ERROR_PATH_NOT_FOUND, "Caminho n\xE3o encontrado."},
    {ERROR_TOO_MANY_OPEN_FILES, "H\xE1 arquivos abertos demais."},
    {ERROR_ACCESS_DENIED, "Acesso negado."},
    {ERROR_INVALID_HANDLE, "Identificador inv\xE1lido."},
    {ERROR_NOT_ENOUGH_MEMORY, "Mem\xF3ria insuficiente."},
    {ERROR_BAD_FORMAT, "Formato inv\xE1lido."},
    {ERROR_INVALID_DATA, "Dados inv\xE1lidos."},
    {ERROR_OUTOFMEMORY, "Mem\xF3ria insuficiente."},
    {ERROR_NO_MORE_FILES, "N\xE3o h\xE1 mais arquivos."},
    {ERROR_WRITE_FAULT, "Falha de grava\xE7\xE3o no dispositivo."},
    {ERROR_READ_FAULT, "Falha de leitura no dispositivo."},
    {ERROR_GEN_FAILURE, "O dispositivo n\xE3o est\xE1 funcionando."},
    {ERROR_SHARING_VIOLATION, "O arquivo est\xE1 em uso por outro processo."},
    {ERROR_LOCK_VIOLATION, "Parte do arquivo est\xE1 bloqueada por outro processo."},
    {ERROR_HANDLE_EOF, "Fim do arquivo."},
    {ERROR_NOT_SUPPORTED, "Opera\xE7\xE3o n\xE3o suportada."},
    {ERROR_BAD_NETPATH, "Caminho de rede n\xE3o encontrado."},
    {ERROR_FILE_EXISTS, "O arquivo j\xE1 existe."},
    {ERROR_INVALID_PARAMETER, "Par\xE2metro inv\xE1lido."},
    {ERROR_DISK_FULL, "Espa\xE7o insuficiente no disco."},
    {ERROR_INSUFFICIENT_BUFFER, "\xC1rea de dados pequena demais."},
    {ERROR_INVALID_NAME, "Nome de arquivo, pasta ou volume inv\xE1lido."},
    {ERROR_MOD_NOT_FOUND, "M\xF3" "dulo n\xE3o encontrado."},
    {ERROR_PROC_NOT_FOUND, "Procedimento n\xE3o encontrado."},
    {ERROR_NEGATIVE_SEEK, "Posi\xE7\xE3o antes do in\xED" "cio do arquivo."},
    {ERROR_DIR_NOT_EMPTY, "A pasta n\xE3o est\xE1 vazia."},
    {ERROR_BAD_PATHNAME, "Caminho inv\xE1lido."},
    {ERROR_ALREADY_EXISTS, "O arquivo j\xE1 existe."},
    {ERROR_FILENAME_EXCED_RANGE, "Nome de arquivo ou extens\xE3o longo demais."},
    {ERROR_MORE_DATA, "H\xE1 mais dados dispon\xEDveis."},
    {WAIT_TIMEOUT, "Tempo de espera esgotado."},
    {ERROR_NO_MORE_ITEMS, "N\xE3o h\xE1 mais dados."},
    {ERROR_BADDB, "O banco de dados do registro est\xE1 corrompido."},
    {ERROR_BADKEY, "Chave do registro inv\xE1lida."},
    {ERROR_CANTOPEN, "N\xE3o foi poss\xEDvel abrir a chave do registro."},
    {ERROR_CANTREAD, "N\xE3o foi poss\xEDvel ler a chave do registro."},
    {ERROR_CANTWRITE, "N\xE3o foi poss\xEDvel gravar a chave do registro."},
    {ERROR_KEY_DELETED, "A chave do registro foi exclu\xED" "da."},
    {ERROR_TIMEOUT, "Tempo esgotado."},
    {RPC_S_SERVER_UNAVAILABLE, "O servidor RPC n\xE3o est\xE1 dispon\xEDvel."},
};

}  // namespace

// Code 0 (ERROR_SUCCESS) has a row too, so a text coming back does not mean that something failed.
std::string TextoDoErroSO(DWORD erro) {
  // The scan needs no sorted rows; if a code were listed twice, the upper row would win.
  for (const TextoErro& t : kTextos)
    if (t.erro == erro) return t.texto;
  return std::string();
}
