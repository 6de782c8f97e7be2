// For tests of what crosses to another machine: an OpenSSH server of the
// test's own on a loopback port, with a host key and an authorized key made
// for it, standing for a server machine whose machine root is a folder of the
// test (every session there runs with VQ_ROOT set to it), and an ssh client
// configuration that names it: host "vq-servidor" (the authorized key),
// "vq-chave-recusada" (the same server, a key it does not know) and
// "vq-porta-errada" (a loopback port where nothing listens). The server is
// ended by its own id when the object goes.
//
// Nothing is ever asked for: keys only, in batch mode. When sshd cannot run
// here (not installed, no privilege-separation folder and no right to make
// it), usable() is false and why() says why.
// REQUIRES: the test's own machine root (scoped_machine_root.h).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vq::test {

class ScopedSshServer {
 public:
  static constexpr char kHost[] = "vq-servidor";
  static constexpr char kRefusedKeyHost[] = "vq-chave-recusada";
  static constexpr char kWrongPortHost[] = "vq-porta-errada";

  // `server_root`: the server machine's machine root (created when missing).
  explicit ScopedSshServer(const std::string& server_root);
  ~ScopedSshServer();
  ScopedSshServer(const ScopedSshServer&) = delete;
  ScopedSshServer& operator=(const ScopedSshServer&) = delete;

  bool usable() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  // The client configuration file (for ssh -F) and the server's root.
  const std::string& client_config() const { return client_config_; }
  const std::string& server_root() const { return server_root_; }
  pid_t pid() const { return pid_; }

  // Points the runtime of this machine at the server: the ssh configuration
  // and the helper program (machine hive, "SOFTWARE\VQ Runtime\Remote").
  void ConfigureClientMachine() const;
  // Runs a program on the server machine (its arguments quoted for its shell),
  // as a client of it would; the exit code, the output in *output.
  int RunThere(const std::vector<std::string>& argv, std::string* output = nullptr) const;
  // Ends every server process the COM runtime started on the server machine.
  void EndServersThere() const;
  // The server processes the COM runtime has running there now.
  std::vector<pid_t> ServersThere() const;

 private:
  std::string folder_;
  std::string server_root_;
  std::string client_config_;
  std::string why_;
  pid_t pid_ = -1;
};

}  // namespace vq::test
