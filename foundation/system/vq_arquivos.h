// Files and folders: temporary files, folder creation and deletion, and tests of
// existence and of write access. Paths are Windows paths (backslashes, drive
// letters), mapped by the platform.
//
// Failures come back as false (or an HRESULT from ApagaPasta); nothing is shown.
#pragma once

#include <string>

#include "platform/win_types.h"

// The user's temporary folder as the system reports it (with its separator).
std::string PastaTemporaria();

// Creates a new empty file with a unique name in the temporary folder, named from
// the first three letters of the prefix ("VQ" when absent); its full path, or "" when
// it cannot be created. CriaNomeTemporario is the same.
std::string NomeArquivoTemporario(const char* prefixo = nullptr);
std::string CriaNomeTemporario(const char* prefixo = nullptr);

// Creates every missing folder of the path up to its last backslash: "C:\a\b\" makes
// a and b, "C:\a\b\x.dat" makes a and b as well.
bool CriaPastas(const std::string& caminho);

// Whether the path is a file that can be opened for reading or a folder.
bool ExisteCaminho(const std::string& caminho);

// Whether the file exists: it opens for reading and writing, or fails for any reason
// but a missing file or folder (so a file in use counts as existing).
bool ExisteArquivo(const std::string& caminho);

// Copies the file, then deletes the source; true when both succeed.
bool MoveArquivo(const std::string& origem, const std::string& destino, bool bFalhaSeExiste);

// Deletes the folder with its files and sub-folders: 0, or the failing step's system
// error or-ed with 0x80070000.
HRESULT ApagaPasta(const std::string& pasta);

// Whether a file can be created or opened for writing there: in the folder named
// (with a test file "ZB0001.tmp" that is removed again), or as the file named.
bool PodeGravar(const std::string& caminho);
