// The applicant id that a "10103" refusal's message carries: the end of the message's first
// non-empty comma-separated part after its last character that is not numeric (digits of any
// script count as numeric).
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_model.h"

namespace talvex {
namespace {

TEST(AlreadyRegisteredIdTest, TheIdIsTheNumericEndOfTheFirstPart) {
  struct Case {
    const char* message;
    std::optional<std::string> id;
  } const cases[] = {
      {"Applicant 98765, already registered", "98765"},
      {",,Applicant 98765,x", "98765"},              // empty parts are dropped
      {"98765", std::nullopt},                       // digits only: nothing that is not numeric
      {"98765, already registered", std::nullopt},   // the same in the first part
      {"Applicant 98765x, already registered", ""},  // ends in a letter
      {"Applicant 98765 , already registered", ""},  // ends in a space
      {"", std::nullopt},                            // no message text
      {",,,", std::nullopt},                         // no non-empty part
      {"Applicant \u0669\u0668\u0667\u0666\u0665, x", "\u0669\u0668\u0667\u0666\u0665"},  // Arabic-Indic digits
      {"Applicant \u00bd7", "\u00bd7"},  // other numerals count as numeric
      {"No id here", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(applicantIdOfAlreadyRegistered(c.message), c.id) << c.message;
  }
}

}  // namespace
}  // namespace talvex
