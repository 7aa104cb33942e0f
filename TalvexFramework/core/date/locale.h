// A locale by its Unicode identifier ("en_US_POSIX", "ar_EG"), and the user's current one.
// Values are plain; the current locale is process-wide and safe to read and set from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_LOCALE_H_
#define TALVEXFRAMEWORK_CORE_DATE_LOCALE_H_

#include <optional>
#include <string>
#include <utility>

namespace talvex {

class Locale {
 public:
  explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

  const std::string& identifier() const { return identifier_; }
  friend bool operator==(const Locale&, const Locale&) = default;

  // The user's current locale: the one given to `setCurrent`, else the system's
  // (from the process environment, as ICU reads it), read at each call.
  static Locale current();
  // Replaces the user's current locale for the whole process; nullopt goes back to the system's.
  static void setCurrent(std::optional<Locale> locale);

 private:
  std::string identifier_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_LOCALE_H_
