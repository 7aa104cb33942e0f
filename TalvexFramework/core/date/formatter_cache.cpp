/*
 * Keeps one ICU date formatter for each distinct pattern or style pair, zone and locale for the
 * life of the process, and runs caller code against it. Both `withFormatter` overloads build a key
 * and a creation function and pass them to `withEntry`. On the first miss, `withEntry` creates the
 * formatter under the map lock and sets its zone and lenient parsing. It then calls `use` while
 * holding that entry's own lock, so each formatter serves one thread at a time while different
 * entries can run in parallel. The returned pointer is null only when creation failed.
 */
#include "TalvexFramework/core/date/internal/formatter_cache.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include <unicode/smpdtfmt.h>

#include "TalvexFramework/core/date/internal/icu_date_bridge.h"

namespace talvex::internal {
namespace {

enum class EntryKind { pattern, style };

// The defaulted <=> orders keys by every field. Pattern keys leave both styles at 0 and style keys
// leave the pattern empty, and `kind` keeps the two sets apart. Zones and locales are told apart
// by identifier only.
struct Key {
  EntryKind kind;
  std::string pattern;
  int dateStyle = 0;
  int timeStyle = 0;
  bool relative = false;
  std::string zone;
  std::string locale;

  auto operator<=>(const Key&) const = default;
};

struct Entry {
  std::mutex mutex;
  std::unique_ptr<icu::DateFormat> formatter;
};

icu::DateFormat::EStyle icuStyle(DateFormatterStyle style) {
  switch (style) {
    case DateFormatterStyle::none:
      return icu::DateFormat::kNone;
    case DateFormatterStyle::short_:
      return icu::DateFormat::kShort;
    case DateFormatterStyle::medium:
      return icu::DateFormat::kMedium;
    case DateFormatterStyle::long_:
      return icu::DateFormat::kLong;
    case DateFormatterStyle::full:
      return icu::DateFormat::kFull;
  }
  return icu::DateFormat::kNone;
}

// Creation runs under the map lock, so two threads that miss on the same key still build only one
// formatter. A failed creation returns null without calling `use` and caches nothing, so a later
// call retries.
template <typename Create>
const void* withEntry(const Key& key, const TimeZone& zone, Create create, const FormatterUse& use) {
  static std::mutex mapMutex;
  static std::map<Key, std::unique_ptr<Entry>> cache;
  Entry* entry = nullptr;
  {
    std::lock_guard lock(mapMutex);
    auto it = cache.find(key);
    if (it == cache.end()) {
      std::unique_ptr<icu::DateFormat> formatter = create();
      if (!formatter) return nullptr;
      formatter->adoptTimeZone(toIcuTimeZone(zone).release());
      // Every cached formatter parses leniently, whichever overload built it.
      formatter->setLenient(true);
      auto fresh = std::make_unique<Entry>();
      fresh->formatter = std::move(formatter);
      it = cache.emplace(key, std::move(fresh)).first;
    }
    entry = it->second.get();  // entries are never removed, so the pointer stays valid
  }
  // The map lock is already released here, so a slow `use` holds up only callers of this same
  // entry.
  std::lock_guard lock(entry->mutex);
  use(*entry->formatter);
  return entry;
}

}  // namespace

const void* withFormatter(const std::string& pattern, const TimeZone& zone, const Locale& locale,
                          const FormatterUse& use) {
  // Pattern keys carry zero styles and no relative flag, which never collides with a style key.
  Key key{EntryKind::pattern, pattern, 0, 0, false, zone.identifier(), locale.identifier()};
  auto create = [&]() -> std::unique_ptr<icu::DateFormat> {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), toIcuLocale(locale), status);
    if (U_FAILURE(status)) return nullptr;
    return formatter;
  };
  return withEntry(key, zone, create, use);
}

const void* withFormatter(DateFormatterStyle dateStyle, DateFormatterStyle timeStyle, bool isRelative,
                          const TimeZone& zone, const Locale& locale, const FormatterUse& use) {
  Key key{
      EntryKind::style,   {}, static_cast<int>(dateStyle), static_cast<int>(timeStyle), isRelative, zone.identifier(),
      locale.identifier()};
  auto create = [&]() -> std::unique_ptr<icu::DateFormat> {
    icu::DateFormat::EStyle date = icuStyle(dateStyle);
    // Relative day names ("Today") replace the date part only; with no date part there is nothing to name.
    if (isRelative && date != icu::DateFormat::kNone) {
      date = static_cast<icu::DateFormat::EStyle>(date | icu::DateFormat::kRelative);
    }
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(date, icuStyle(timeStyle), toIcuLocale(locale)));
    if (formatter && isRelative) {
      // A day name stands alone in the text ("Today", not "today").
      UErrorCode status = U_ZERO_ERROR;
      formatter->setContext(UDISPCTX_CAPITALIZATION_FOR_STANDALONE, status);
    }
    return formatter;
  };
  return withEntry(key, zone, create, use);
}

}  // namespace talvex::internal
