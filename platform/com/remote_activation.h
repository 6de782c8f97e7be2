// Activation on another machine, over OpenSSH (platform/ssh_command.h): the
// runtime's helper program there ("vqremote activate {CLSID}", run as the same
// user with the user's keys and known hosts) finds or starts the server under
// that machine's own machine root and names its socket; an ssh forwarding then
// brings that socket to one in this user's endpoint folder, and the link to the
// server goes through it, greeted as a relay (the far side's peer check sees
// the forwarding as the same user). The forwarding belongs to the link: it
// lasts while any object of the server is held here and ends with the last
// one. Creations of one class on one host share a link while it lasts.
//
// Failures keep the platform's codes: a host that is unknown, unreachable or
// does not answer in time, and a name ssh may not be given, 0x800706BA; a key
// or host key the other machine refuses, E_ACCESSDENIED; a class (or the
// helper) that machine does not have, REGDB_E_CLASSNOTREG; its own creation
// codes otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/com/server_link.h"
#include "platform/win_types.h"

namespace vq::com {

// The host that a class's application id names as its "RemoteServerName",
// when it is another machine; else empty.
std::string RemoteServerOf(REFCLSID clsid);

// A link to the server of the class on host.
HRESULT ConnectOnHost(const std::string& host, REFCLSID clsid, std::shared_ptr<ServerLink>* link);

// The helper's answer on its standard output: "VQREMOTE OK <socket>" or
// "VQREMOTE ERR 0x<hresult>". Parses the first such line of `output`: true
// with *hr (and *socket on success) when there is one.
bool ParseHelperAnswer(const std::string& output, HRESULT* hr, std::string* socket);
std::string HelperAnswer(HRESULT hr, const std::string& socket);

}  // namespace vq::com
