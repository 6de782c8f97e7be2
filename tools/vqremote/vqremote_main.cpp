// vqremote: the COM runtime's helper on a machine that others reach over ssh
// (platform/com/remote_helper.h).
#include "platform/com/remote_helper.h"

int main(int argc, char** argv) { return vq::com::RunRemoteHelper(argc, argv); }
