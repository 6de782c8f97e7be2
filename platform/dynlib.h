// Dynamic libraries by their Windows names: LoadLibraryA("VQImportacao.dll")
// opens "libVQImportacao.so" with dlopen, and GetProcAddress finds an export
// by name with dlsym.
//
// The mapping is fixed: the name's folder and its ".dll" ending (any case) are
// dropped and the rest becomes "lib<name>.so", looked up without regard to
// case in the name's own folder when it has one (mapped like any path), then in
// the folder named by VQ_LIB_DIR when set, else in the program's own folder and
// then in "../lib" beside it. A name that ends in ".so" or holds a
// '/' is taken as a host path (through path_map.h). No file: NULL with
// ERROR_MOD_NOT_FOUND.
// REQUIRES: each successful LoadLibraryA is matched by one FreeLibrary; a
// function pointer is not used after its library is freed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errno_map.h"
#include "platform/win_types.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// `void (*)()` so that a cast to the export's real type draws no warning.
using FARPROC = void (*)();

HMODULE LoadLibraryA(LPCSTR library_name);
// NULL with ERROR_PROC_NOT_FOUND when the library has no such export.
FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name);
BOOL FreeLibrary(HMODULE module);

namespace vq::platform {

// The host file a library name maps to, or empty when there is none.
std::string LibraryFileFor(std::string_view library_name);

// The host path of a module from LoadLibraryA (null: the program), or empty.
std::string ModuleFilePath(HMODULE module);

}  // namespace vq::platform
