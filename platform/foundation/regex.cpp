#include "platform/foundation/regex.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace platform::foundation {
namespace {

// A compiled pattern is immutable and may be shared across threads; matchers are per call.
const icu::RegexPattern* compiled(std::string_view pattern) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::unique_ptr<icu::RegexPattern>> cache;
  std::lock_guard lock(mutex);
  auto [it, inserted] = cache.try_emplace(std::string(pattern));
  if (inserted) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), 0,
        parseError, status));
    if (U_SUCCESS(status)) it->second = std::move(p);
  }
  return it->second.get();
}

}  // namespace

bool matchesWhole(std::string_view pattern, std::string_view text) {
  const icu::RegexPattern* p = compiled(pattern);
  if (p == nullptr) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::unique_ptr<icu::RegexMatcher> m(p->matcher(input, status));
  if (U_FAILURE(status)) return false;
  bool whole = m->matches(status);
  return U_SUCCESS(status) && whole;
}

}  // namespace platform::foundation
