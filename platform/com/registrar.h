// Runs registry scripts, the text form a server uses to describe what its
// registration writes and what its unregistration removes:
//
//   HKCR
//   {
//     NoRemove CLSID
//     {
//       ForceRemove '{...}' = s 'A Class'
//       {
//         LocalServer32 = s '%MODULE%'
//         val AppID = s '{...}'
//       }
//     }
//   }
//
// Roots: HKCR, HKLM, HKCU, HKU (or their HKEY_ names). A key is a bare word
// or a quoted name ('' inside quotes is one quote), optionally "= type value"
// (its default value) and a block of sub-keys and "val name = type value"
// named values. Types: s (string), e (expanded string), d (32-bit number,
// decimal or 0x hex), b (hexadecimal bytes). Marks before a key name:
// NoRemove (unregistration keeps the key; its contents are still visited),
// ForceRemove (registration first deletes the key with all below it;
// unregistration deletes it whole), Delete (the key is deleted, in both modes).
// Unregistration deletes an unmarked key only when nothing else is left in it.
// "%NAME%" is replaced before parsing: MODULE by the running program's path
// (quoted when it holds a blank), and any replacement added; "%%" is "%".
// A script is parsed whole before anything is written: a malformed one
// changes nothing (E_INVALIDARG).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace vq::com {

class Registrar {
 public:
  Registrar();

  void AddReplacement(const std::string& name, const std::string& value);
  HRESULT Register(std::string_view script);
  HRESULT Unregister(std::string_view script);

 private:
  HRESULT Run(std::string_view script, bool registering);

  std::map<std::string, std::string> replacements_;
};

// The running program's path as %MODULE% gives it.
std::string ModuleReplacement();

}  // namespace vq::com
