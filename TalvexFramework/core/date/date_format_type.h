// The named and custom text layouts that dates are parsed from and written in.
// A plain value: copy it freely, compare it with ==, use it from any thread.
#ifndef TALVEXFRAMEWORK_CORE_DATE_DATE_FORMAT_TYPE_H_
#define TALVEXFRAMEWORK_CORE_DATE_DATE_FORMAT_TYPE_H_

#include <string>
#include <utility>

namespace talvex {

class DateFormatType {
 public:
  enum class Kind {
    isoYear,              // "yyyy"
    isoYearMonth,         // "yyyy-MM"
    isoDate,              // "yyyy-MM-dd"
    isoDateTime,          // "yyyy-MM-dd'T'HH:mmZ"
    isoDateTimeSec,       // "yyyy-MM-dd'T'HH:mm:ssZ"
    isoDateTimeMilliSec,  // "yyyy-MM-dd'T'HH:mm:ss.SSSZ"
    dotNet,               // "/Date(1714557600000+0200)/", read by a regular expression
    rss,                  // "EEE, d MMM yyyy HH:mm:ss ZZZ"
    altRSS,               // "d MMM yyyy HH:mm:ss ZZZ"
    httpHeader,           // "EEE, dd MM yyyy HH:mm:ss ZZZ" (numeric month)
    standard,             // "EEE MMM dd HH:mm:ss Z yyyy"
    custom,               // the caller's own Unicode date-field pattern
  };

  static DateFormatType isoYear() { return DateFormatType(Kind::isoYear); }
  static DateFormatType isoYearMonth() { return DateFormatType(Kind::isoYearMonth); }
  static DateFormatType isoDate() { return DateFormatType(Kind::isoDate); }
  static DateFormatType isoDateTime() { return DateFormatType(Kind::isoDateTime); }
  static DateFormatType isoDateTimeSec() { return DateFormatType(Kind::isoDateTimeSec); }
  static DateFormatType isoDateTimeMilliSec() { return DateFormatType(Kind::isoDateTimeMilliSec); }
  static DateFormatType dotNet() { return DateFormatType(Kind::dotNet); }
  static DateFormatType rss() { return DateFormatType(Kind::rss); }
  static DateFormatType altRSS() { return DateFormatType(Kind::altRSS); }
  static DateFormatType httpHeader() { return DateFormatType(Kind::httpHeader); }
  static DateFormatType standard() { return DateFormatType(Kind::standard); }
  static DateFormatType custom(std::string pattern) { return DateFormatType(Kind::custom, std::move(pattern)); }

  Kind kind() const { return kind_; }
  // The caller's pattern of a `custom` value; empty for every other kind.
  const std::string& customPattern() const { return custom_; }

  // Equal when both are the same kind and, for `custom`, their patterns are equal:
  // custom("yyyy") is not equal to isoYear().
  friend bool operator==(const DateFormatType&, const DateFormatType&) = default;

 private:
  explicit DateFormatType(Kind kind, std::string custom = {}) : kind_(kind), custom_(std::move(custom)) {}

  Kind kind_;
  std::string custom_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DATE_DATE_FORMAT_TYPE_H_
