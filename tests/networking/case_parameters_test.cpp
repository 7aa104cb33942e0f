/*
 * Checks that caseParameters, given a variant of cases, yields the active case's Parameters when
 * that case has a parameters() member. A case without one must yield std::monostate.
 */
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/request/case_parameters.h"

namespace talvex {
namespace {

struct WithBody {
  std::string otp;
  Parameters parameters() const { return Parameters{{"otp", otp}}; }
};
// Has no parameters() member, so its case is expected to carry no body.
struct WithoutBody {};

TEST(CaseParametersTest, ARecordGivesItsBodyAndATagNone) {
  using Case = std::variant<WithoutBody, WithBody>;
  const auto body = caseParameters(Case(WithBody{.otp = "123456"}));
  ASSERT_TRUE(std::holds_alternative<Parameters>(body));
  EXPECT_EQ(std::get<Parameters>(body), (Parameters{{"otp", std::string("123456")}}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(caseParameters(Case(WithoutBody{}))));
}

}  // namespace
}  // namespace talvex
