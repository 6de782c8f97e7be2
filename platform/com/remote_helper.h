// The runtime's helper on a machine that others reach over ssh (program
// "vqremote", run there as the connecting user under that machine's own
// machine root):
//   vqremote activate {CLSID}   finds or starts the server of the class and
//                               answers "VQREMOTE OK <socket>" or
//                               "VQREMOTE ERR 0x<hresult>" on its output
//   vqremote registry           answers registry requests on its standard
//                               input and output (platform/registry_remote.h)
// A server it starts gets none of its standard streams, so that ssh ends with
// the helper. Returns the exit code: 0, or 2 for a command line it does not know.
#pragma once

namespace vq::com {

int RunRemoteHelper(int argc, char** argv);

}  // namespace vq::com
