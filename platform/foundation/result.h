// Result<T>: a value, or the error that stands in its place; the shape of
// std::expected<T, ErrorPtr>, kept to what every compiler the project builds with accepts (the
// fuzzing build's clang has no <expected> with the standard library of this tree).
//
//   Result<Data> reply = Unexpected{error};   // or a Data value
//   if (!reply) throw reply.error();
//   use(*reply);
//
// A plain value: copies are independent.
#ifndef PLATFORM_FOUNDATION_RESULT_H_
#define PLATFORM_FOUNDATION_RESULT_H_

#include <utility>
#include <variant>

#include "platform/foundation/error.h"

namespace platform {

// The error side of a Result, as std::unexpected marks it for std::expected.
struct Unexpected {
  ErrorPtr error;
};

template <typename T>
class Result {
 public:
  Result(T value) : storage_(std::in_place_index<0>, std::move(value)) {}
  Result(Unexpected unexpected) : storage_(std::in_place_index<1>, std::move(unexpected.error)) {}

  bool has_value() const { return storage_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  // The value; only when has_value().
  T& operator*() & { return *std::get_if<0>(&storage_); }
  const T& operator*() const& { return *std::get_if<0>(&storage_); }
  T&& operator*() && { return std::move(*std::get_if<0>(&storage_)); }
  T* operator->() { return std::get_if<0>(&storage_); }
  const T* operator->() const { return std::get_if<0>(&storage_); }

  // The error; only when !has_value().
  const ErrorPtr& error() const { return *std::get_if<1>(&storage_); }

 private:
  std::variant<T, ErrorPtr> storage_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_RESULT_H_
