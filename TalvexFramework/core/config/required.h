// A member of a host's record that has no default: the type cannot be built without a value,
// so a designated initializer that leaves the member out does not compile.
//
//   struct Arguments { Required<TalvexMode> talvexMode; };
//   Arguments a{.talvexMode = TalvexMode::onboarding};  // fine
//   Arguments b{};                                      // error: no value for talvexMode
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_REQUIRED_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_REQUIRED_H_

#include <concepts>
#include <utility>

namespace talvex {

template <typename T>
class Required {
 public:
  // Implicit, so that `.member = value` reads as for a plain member; only a T itself is taken,
  // so a number cannot stand in for a flag.
  template <std::same_as<T> U>
  Required(U value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)

  const T& get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)

 private:
  T value_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_REQUIRED_H_
