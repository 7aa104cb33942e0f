// The framework's error family: every failure that the framework reports inside itself.
//
// Receivers tell the kinds apart by run-time class tests on the shared pointer that travels
// through the publishers:
//
//   if (auto auth = std::dynamic_pointer_cast<const talvex::AuthError>(error)) { ... end the session ... }
//
// `message()` holds a key of the text tables, a text that the server sent, or the description text
// of another failure; receivers pass it through the text lookup.
//
// Thread contract: an error object is built once, published, and then only read; reading from
// several threads at once is safe. `setMessage` is for the code that builds the object.
#ifndef TALVEXFRAMEWORK_NETWORKING_ERRORS_TALVEX_ERROR_H_
#define TALVEXFRAMEWORK_NETWORKING_ERRORS_TALVEX_ERROR_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/error.h"

namespace talvex {

class TalvexError : public platform::Error {
 public:
  // Stores the text unchanged.
  explicit TalvexError(std::string message) : message_(std::move(message)) {}

  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }

  // The generic description of the object: "TalvexFramework.<class name>", never its message.
  std::string description() const override;

 protected:
  // The class name that the description shows.
  virtual std::string_view className() const { return "TalvexError"; }

 private:
  std::string message_;
};

// HTTP statuses 400 to 499 other than 401 and 404.
class ServerError : public TalvexError {
 public:
  using TalvexError::TalvexError;
  // The message read from a reply body: without a body, `message`; a body that is no failure record,
  // "unExpectedError"; else the first "error" entry, else "message", else "generalErrorMessage".
  ServerError(std::string message, std::optional<std::string_view> data);

 protected:
  std::string_view className() const override { return "ServerError"; }
};

// Declared for completeness; nothing raises it.
class InvalidURL : public TalvexError {
 public:
  using TalvexError::TalvexError;

 protected:
  std::string_view className() const override { return "InvalidURL"; }
};

// HTTP 401 and failures that must end the session.
class AuthError : public TalvexError {
 public:
  using TalvexError::TalvexError;
  // As ServerError's, except that a body that is no failure record and a record without texts
  // both give "authErrorMessage".
  AuthError(std::string message, std::optional<std::string_view> data);

 protected:
  std::string_view className() const override { return "AuthError"; }
};

// Declared for completeness; nothing raises it.
class FormatError : public TalvexError {
 public:
  using TalvexError::TalvexError;

 protected:
  std::string_view className() const override { return "FormatError"; }
};

// Every transport failure ("noConnection").
class ConnectionError : public TalvexError {
 public:
  using TalvexError::TalvexError;

 protected:
  std::string_view className() const override { return "ConnectionError"; }
};

// Requests that cannot be built or shaped, unexpected statuses, and wrapped failures.
class UnExpectedError : public TalvexError {
 public:
  // A text that contains "ConnectionError" (case-sensitive) becomes "noConnection"; any other text
  // is kept, so a wrapped ConnectionError reads as a lost connection.
  explicit UnExpectedError(std::string message);

 protected:
  std::string_view className() const override { return "UnExpectedError"; }
};

// HTTP statuses 500 to 599 ("unExpectedError"; the body is not read).
class InternalServerError : public TalvexError {
 public:
  using TalvexError::TalvexError;

 protected:
  std::string_view className() const override { return "InternalServerError"; }
};

// Declared for completeness; nothing raises it.
class TimeoutError : public TalvexError {
 public:
  using TalvexError::TalvexError;

 protected:
  std::string_view className() const override { return "TimeoutError"; }
};

// Capture, upload and document-reading failures of the document and face steps.
class ScanError : public TalvexError {
 public:
  using TalvexError::TalvexError;

 protected:
  std::string_view className() const override { return "ScanError"; }
};

// Failures of the device-location provider, with the provider's numeric code.
class DataProviderError : public TalvexError {
 public:
  using TalvexError::TalvexError;
  DataProviderError(std::string message, std::int64_t code) : TalvexError(std::move(message)), code_(code) {}

  std::int64_t code() const { return code_; }
  void setCode(std::int64_t code) { code_ = code; }

 protected:
  std::string_view className() const override { return "DataProviderError"; }

 private:
  std::int64_t code_ = 0;
};

// Declared beside the family; not errors, and nothing creates them.
class Failure {
 public:
  explicit Failure(std::string message) : message(std::move(message)) {}
  virtual ~Failure() = default;
  std::string message;
};

class ServerFailure : public Failure {
 public:
  using Failure::Failure;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ERRORS_TALVEX_ERROR_H_
