// The registry of another machine (RegConnectRegistryA with a machine name
// that is not this one): the runtime's helper program there, "vqremote
// registry", run over ssh as the same user (platform/ssh_command.h), answers
// the registry calls of this process on that machine's own registry, one
// request at a time over the ssh's standard input and output. A key of that
// machine is a handle of ours standing for the helper's handle of the key, so
// every call keeps the platform's rules there (sizes, ERROR_MORE_DATA, rights,
// deleted keys). The connection lasts while any of its keys is open; every
// step has a time limit. Key and value names and data travel as data, never
// on a command line.
//
// Connecting fails with ERROR_BAD_NETPATH for a machine that cannot be reached
// (or without the helper), ERROR_ACCESS_DENIED when it refuses the key; a
// connection that breaks later gives ERROR_BAD_NETPATH from every call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace vq::platform::remote_registry {

// Whether a handle is a key of another machine.
bool IsRemoteKey(HKEY key);

LSTATUS Connect(const std::string& machine, HKEY root, PHKEY result);

LSTATUS OpenKey(HKEY key, std::string_view sub_key, REGSAM sam, PHKEY result);
LSTATUS CreateKey(HKEY key, std::string_view sub_key, DWORD options, REGSAM sam, PHKEY result,
                  LPDWORD disposition);
LSTATUS QueryValue(HKEY key, std::string_view name, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS SetValue(HKEY key, std::string_view name, DWORD type, const BYTE* data, DWORD size);
LSTATUS EnumKey(HKEY key, DWORD index, LPSTR name, LPDWORD chars, LPSTR class_name, LPDWORD class_chars,
                FILETIME* written);
LSTATUS EnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD chars, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS QueryInfo(HKEY key, LPDWORD sub_keys, LPDWORD max_sub_key, LPDWORD values, LPDWORD max_value_name,
                  LPDWORD max_value, FILETIME* written);
LSTATUS DeleteKey(HKEY key, std::string_view sub_key);
LSTATUS DeleteTree(HKEY key, std::string_view sub_key, bool whole);
LSTATUS DeleteValue(HKEY key, std::string_view name);
LSTATUS CloseKey(HKEY key);

// The helper's side: answers requests from `in` on this machine's registry,
// writing the answers to `out`, until `in` ends. Its handles are closed then.
void Serve(int in, int out);

}  // namespace vq::platform::remote_registry
