// Stand-in for Subscribers.Completion<Error>: how a publisher ends, finished or with a failure.
// A value type; safe to copy between threads.
#ifndef PLATFORM_REACTIVE_COMPLETION_H_
#define PLATFORM_REACTIVE_COMPLETION_H_

#include <utility>

#include "platform/foundation/error.h"

namespace platform::reactive {

class Completion {
 public:
  static Completion finished() { return Completion(nullptr, false); }
  // A failure always carries an error; a null one is kept as a failure with no error object.
  static Completion failure(ErrorPtr error) { return Completion(std::move(error), true); }

  bool isFinished() const { return !failed_; }
  bool isFailure() const { return failed_; }
  // The failure's error; null when finished.
  const ErrorPtr& error() const { return error_; }

 private:
  Completion(ErrorPtr error, bool failed) : error_(std::move(error)), failed_(failed) {}

  ErrorPtr error_;
  bool failed_;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_COMPLETION_H_
