#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localized.h"

namespace talvex {
namespace {

TEST(Localized, SelectedTableAnswersAndMissingKeyGivesItself) {
  auto& localizations = TalvexLocalizations::shared();
  localizations.setLanguage(LocalizationEnum::ar);
  EXPECT_EQ(localized("regularFont"), "GE Flow");
  localizations.setLanguage(LocalizationEnum::en);
  EXPECT_EQ(localized("regularFont"), "Cairo");
  EXPECT_EQ(localized("Cairo"), "Cairo");
}

}  // namespace
}  // namespace talvex
