// Stand-in for Swift's Error protocol and Foundation's NSError.
//
// Every failure that travels through publishers is a std::shared_ptr<const Error>;
// callers tell kinds apart with dynamic_cast, as run-time class tests do on the phone.
#ifndef PLATFORM_FOUNDATION_ERROR_H_
#define PLATFORM_FOUNDATION_ERROR_H_

#include <exception>
#include <memory>
#include <string>

namespace platform {

class Error {
 public:
  virtual ~Error() = default;
  // The text that "\(error)" or error.localizedDescription would show.
  virtual std::string description() const = 0;
};

using ErrorPtr = std::shared_ptr<const Error>;

// NSError keeps a domain text and an integer code and nothing else (no user info).
// It is also thrown, by initializers that "throw" on the phone.
class NSError : public Error, public std::exception {
 public:
  NSError(std::string domain, long code) : domain_(std::move(domain)), code_(code) {}

  const std::string& domain() const { return domain_; }
  long code() const { return code_; }

  std::string description() const override;
  const char* what() const noexcept override { return domain_.c_str(); }

 private:
  std::string domain_;
  long code_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_ERROR_H_
