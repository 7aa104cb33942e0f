// The host's session: builds the record, presents the framework from a host screen in a window,
// runs the main loop, plays the script (or the person's commands) and writes the transcript. Before
// each action or command, the main queue runs the work that is due there (bounded), as on a device.
//
//   auto options = parseHostFlags(args);
//   int exitCode = runHost(*options, std::cout, std::cerr);
//
// Exit codes: 0 after a success report, 1 after a failure report (or a dismissal without any
// report), also when the framework stays open past the time-out after its report (the message
// names the report); 2 when the record refused the values (its message is written to the
// transcript stream), 3 when a step did not come within the time-out, or the end did not and no
// report came either (or the person quit), 64 when the script cannot be read or the terminal is
// missing, or a tap or typing step of the script could not be done (its control never became
// there, enabled and hittable within the time-out, or the input could not happen).
// Thread contract: call on the main thread; the main run loop is free.
#ifndef EXAMPLES_HOST_HOST_RUN_H_
#define EXAMPLES_HOST_HOST_RUN_H_

#include <functional>
#include <memory>
#include <ostream>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "examples/host/host_options.h"
#include "platform/ui/view_controller.h"

namespace talvex::host {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitRecordRefused = 2;
inline constexpr int kExitTimedOut = 3;
inline constexpr int kExitUsage = 64;

// The framework's entry: the navigation controller to present from `presenter`.
using FrameworkEntry = std::function<std::shared_ptr<platform::ui::UIViewController>(
    TalvexInitModel record, std::shared_ptr<platform::ui::UIViewController> presenter)>;

// Messages that are no events (time-outs, unreadable scripts) go to `diagnostics`.
int runHost(const HostOptions& options, std::ostream& transcript, std::ostream& diagnostics,
            const FrameworkEntry& entry);
// The same with the framework's own entry, talvex::Talvex::initViewController.
int runHost(const HostOptions& options, std::ostream& transcript, std::ostream& diagnostics);

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_HOST_RUN_H_
