// The two built-in text tables, Arabic and English, and the selection of the
// session language's table.
//
// Thread contract: `shared()` may be reached first from any thread. The tables are
// built once and never change. `setLanguage` is called on the main queue while
// lookups may run on any queue (replies are handled on the URL session's queue);
// the selected table is swapped atomically, so a lookup sees either the old or the
// new table, never a torn one.
#ifndef TALVEXFRAMEWORK_CORE_LOCALIZATION_TALVEX_LOCALIZATIONS_H_
#define TALVEXFRAMEWORK_CORE_LOCALIZATION_TALVEX_LOCALIZATIONS_H_

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "TalvexFramework/core/localization/localization_enum.h"

namespace talvex {

class TalvexLocalizations {
 public:
  // Key to text. Keys and texts point into constant data that lives as long as the process.
  using Table = std::unordered_map<std::string_view, std::string_view>;

  // The one instance, created with both tables at its first use.
  static TalvexLocalizations& shared();

  TalvexLocalizations(const TalvexLocalizations&) = delete;
  TalvexLocalizations& operator=(const TalvexLocalizations&) = delete;

  // Selects the table of `language` for every later lookup. The entry calls it at every
  // entry call, before any screen is built.
  void setLanguage(LocalizationEnum language);

  // The selected table, or null before the first `setLanguage`.
  const Table* localizationsDictionary() const { return selected_.load(std::memory_order_acquire); }
  // The language of the selected table, or none before the first `setLanguage`.
  std::optional<LocalizationEnum> language() const;

  const Table& arabicDictionry() const { return arabic_; }
  const Table& englishDictionary() const { return english_; }

  // The selected table's text for `key`, or `key` itself when that table has no such
  // key or no table is selected yet.
  std::string localized(std::string_view key) const;

 private:
  TalvexLocalizations();

  const Table arabic_;
  const Table english_;
  std::atomic<const Table*> selected_{nullptr};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_LOCALIZATION_TALVEX_LOCALIZATIONS_H_
