// Programming errors that the framework cannot recover from (a missing registry entry,
// a missing configuration record) stop the process, as a failed precondition does.
#ifndef TALVEXFRAMEWORK_CORE_FATAL_ERROR_H_
#define TALVEXFRAMEWORK_CORE_FATAL_ERROR_H_

#include <string_view>

namespace talvex {

// Prints "Fatal error: <message>" as one line on standard error and aborts the process.
[[noreturn]] void fatalError(std::string_view message);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_FATAL_ERROR_H_
