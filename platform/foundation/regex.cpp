#include "platform/foundation/regex.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace platform::foundation {
namespace {

using Pattern = std::shared_ptr<const icu::RegexPattern>;

// Compiled patterns are immutable and may be shared across threads; matchers are per call. The
// cache of a kind holds at most `limit` patterns: when it is full it starts again (patterns in use
// stay alive through their shared owners).
class PatternCache {
 public:
  explicit PatternCache(std::size_t limit) : limit_(limit) {}

  // The compiled pattern, or null when it does not compile.
  Pattern compiled(std::string_view pattern) {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(std::string(pattern)); it != cache_.end()) return it->second;
    if (cache_.size() >= limit_) cache_.clear();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    Pattern compiledPattern(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), 0,
        parseError, status));
    if (U_FAILURE(status)) compiledPattern.reset();
    cache_.emplace(std::string(pattern), compiledPattern);
    return compiledPattern;
  }

 private:
  std::mutex mutex_;
  const std::size_t limit_;
  std::unordered_map<std::string, Pattern> cache_;
};

// The process's own patterns (validators, masks) are few and kept.
PatternCache& ownPatterns() {
  static auto* cache = new PatternCache(SIZE_MAX);
  return *cache;
}

// Patterns from outside (a gateway's country list) are many at most and bounded.
PatternCache& outsidePatterns() {
  static auto* cache = new PatternCache(256);
  return *cache;
}

bool matchesWholeWith(const icu::RegexPattern* p, std::string_view text, int timeLimitSteps) {
  if (p == nullptr) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::unique_ptr<icu::RegexMatcher> m(p->matcher(input, status));
  if (U_FAILURE(status)) return false;
  if (timeLimitSteps > 0) m->setTimeLimit(timeLimitSteps, status);
  bool whole = m->matches(status);
  // U_REGEX_TIME_OUT, U_REGEX_STACK_OVERFLOW and the rest: no match.
  return U_SUCCESS(status) && whole;
}

}  // namespace

bool matchesWhole(std::string_view pattern, std::string_view text) {
  return matchesWholeWith(ownPatterns().compiled(pattern).get(), text, 0);
}

bool matchesWholeWithin(std::string_view pattern, std::string_view text, int timeLimitSteps) {
  return matchesWholeWith(outsidePatterns().compiled(pattern).get(), text, timeLimitSteps);
}

bool isValidPattern(std::string_view pattern) { return outsidePatterns().compiled(pattern) != nullptr; }

}  // namespace platform::foundation
