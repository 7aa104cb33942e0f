/*
 * Maps the exception being handled to an ErrorPtr, falling back to an ExceptionError.
 */
#include "platform/reactive/thrown_error.h"

#include <exception>
#include <memory>

namespace platform::reactive {

ErrorPtr errorFromCurrentException() {
  std::exception_ptr thrown = std::current_exception();
  // When called outside a catch block, there is no current exception.
  if (!thrown) return std::make_shared<ExceptionError>("unknown exception");
  try {
    std::rethrow_exception(thrown);
  } catch (const ErrorPtr& error) {
    // A thrown null ErrorPtr is replaced rather than returned.
    return error ? error : std::make_shared<ExceptionError>("unknown exception");
  } catch (const Error& error) {
    // Shares ownership of the exception object and points at its Error part.
    auto holder = std::make_shared<std::exception_ptr>(thrown);
    // This uses the aliasing constructor: the result owns the exception_ptr copy but points into
    // the thrown object.
    return ErrorPtr(holder, &error);
  } catch (const std::exception& error) {
    return std::make_shared<ExceptionError>(error.what());
  } catch (...) {
    return std::make_shared<ExceptionError>("unknown exception");
  }
}

}  // namespace platform::reactive
