// The host session over the framework's own entry.
#include "TalvexFramework/core/talvex.h"
#include "examples/host/host_run.h"

namespace talvex::host {

int runHost(const HostOptions& options, std::ostream& transcript, std::ostream& diagnostics) {
  return runHost(options, transcript, diagnostics, &Talvex::initViewController);
}

}  // namespace talvex::host
