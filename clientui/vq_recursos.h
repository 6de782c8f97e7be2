// The program's resources: blocks of bytes found by number and type ("PNG"), as the
// platform's resource section holds them. A program registers its own at start-up.
// Safe from any thread; a block registered stays for the life of the process.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/win_types.h"

inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// Registers (or replaces) resource iId of the type; the bytes must stay valid.
void RegistraRecurso(UINT iId, const std::string& tipo, std::span<const BYTE> dados);
// The resource's bytes; types compare without case.
std::optional<std::span<const BYTE>> EncontraRecurso(UINT iId, const std::string& tipo);

// String resources: the program's texts by number (Windows-1252).
void RegistraTexto(UINT iId, const std::string& texto);
// The text of a string resource, "" when there is none.
std::string CarregaTextoRecurso(UINT iId);
