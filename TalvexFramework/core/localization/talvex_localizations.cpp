/*
 * Builds both text tables once, inside the shared instance, and serves lookups through an atomic
 * pointer to the selected table. setLanguage only swaps that pointer, so lookups never lock.
 */
#include "TalvexFramework/core/localization/talvex_localizations.h"

#include <span>

#include "TalvexFramework/core/localization/localization_tables.h"
#include "TalvexFramework/core/localization/localized.h"

namespace talvex {
namespace {

TalvexLocalizations::Table buildTable(std::span<const internal::TextPair> pairs) {
  TalvexLocalizations::Table table;
  table.reserve(pairs.size());
  // emplace keeps the first text of a repeated key; the tables promise that no key repeats.
  for (const auto& [key, text] : pairs) table.emplace(key, text);
  return table;
}

}  // namespace

TalvexLocalizations::TalvexLocalizations()
    : arabic_(buildTable(internal::arabicTextPairs())), english_(buildTable(internal::englishTextPairs())) {}

TalvexLocalizations& TalvexLocalizations::shared() {
  // A function-local static: its one-time initialisation is safe from concurrent first use.
  static TalvexLocalizations instance;
  return instance;
}

void TalvexLocalizations::setLanguage(LocalizationEnum language) {
  // Any value other than ar selects English. The release store pairs with the acquire load in
  // localizationsDictionary.
  selected_.store(language == LocalizationEnum::ar ? &arabic_ : &english_, std::memory_order_release);
}

std::optional<LocalizationEnum> TalvexLocalizations::language() const {
  const Table* table = localizationsDictionary();
  if (table == nullptr) return std::nullopt;
  // The language is recovered by comparing the selected pointer with the Arabic table's address.
  return table == &arabic_ ? LocalizationEnum::ar : LocalizationEnum::en;
}

std::string TalvexLocalizations::localized(std::string_view key) const {
  if (const Table* table = localizationsDictionary()) {
    if (auto found = table->find(key); found != table->end()) return std::string(found->second);
  }
  return std::string(key);
}

std::string localized(std::string_view key) { return TalvexLocalizations::shared().localized(key); }

}  // namespace talvex
