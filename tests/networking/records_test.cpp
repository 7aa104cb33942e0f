/*
 * Checks decodeReply<T> against the reply records. It covers which JSON bodies each model accepts,
 * which members may be missing or null, and that a present member of the wrong type fails. It also
 * checks that any list with more than 1000 entries is refused wherever it sits. Every rejection
 * goes through the decodes helper, which also checks the error's class.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/steps/internal/step_model_json.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"

namespace talvex {
namespace {

// Wraps decodeReply and returns whether decoding succeeded; on failure it also asserts that the
// error is a DecodingError.
template <typename T>
bool decodes(std::string_view body) {
  auto result = decodeReply<T>(body);
  if (!result) {
    // Decoding failures are never part of the TalvexError family.
    EXPECT_EQ(std::dynamic_pointer_cast<const TalvexError>(result.error()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const DecodingError>(result.error()), nullptr);
  }
  return result.has_value();
}

// Any well-formed JSON decodes, even null or a bare string, while an empty or truncated body is
// not JSON and fails; the model encodes back as {}.
TEST(ReplyRecordsTest, EmptyResponseModelTakesAnyJsonButNotNothing) {
  for (const char* body : {R"({"success":"true"})", "{}", "[]", "[1,2]", "true", "\"text\"", "null"}) {
    EXPECT_TRUE(decodes<EmptyResponseModel>(body)) << body;
  }
  EXPECT_FALSE(decodes<EmptyResponseModel>(""));
  EXPECT_FALSE(decodes<EmptyResponseModel>("{"));
  EXPECT_EQ(nlohmann::json(EmptyResponseModel{}).dump(), "{}");
}

// value must be present and must be a string: null, a number or a missing member all fail.
TEST(ReplyRecordsTest, StringValueNeedsATextValue) {
  EXPECT_EQ(decodeReply<StringValueResponseModel>(R"({"value":"42"})")->value, "42");
  for (const char* body : {R"({"value":null})", "{}", R"({"success":"true"})", R"({"value":42})", "[]"}) {
    EXPECT_FALSE(decodes<StringValueResponseModel>(body)) << body;
  }
}

// An absent member leaves the optional empty, but a present member of the wrong type fails, such
// as 1 for a bool or "200" for statusCode.
TEST(ReplyRecordsTest, BoolValueAndWrapperMembersAreOptional) {
  EXPECT_EQ(decodeReply<BoolValueResponseModel>("{}")->value, std::nullopt);
  EXPECT_EQ(decodeReply<BoolValueResponseModel>(R"({"value":true})")->value, true);
  EXPECT_FALSE(decodes<BoolValueResponseModel>(R"({"value":1})"));

  auto empty = decodeReply<TalvexResponseModel<StringValueResponseModel>>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, TalvexResponseModel<StringValueResponseModel>{});
  auto full = decodeReply<TalvexResponseModel<StringValueResponseModel>>(
      R"({"statusCode":200,"operationMessage":"ok","operationStatus":1,"data":{"value":"v"}})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->statusCode, 200);
  EXPECT_EQ(full->data->value, "v");
  EXPECT_FALSE(decodes<TalvexResponseModel<StringValueResponseModel>>(R"({"statusCode":"200"})"));
}

// Builds a JSON array of count copies of entry; for example, stepList(2, "1") gives "[1,1]". Entry
// is inserted as given, so it must be valid JSON.
std::string stepList(std::size_t count, const char* entry) {
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) text += ',';
    text += entry;
  }
  return text + "]";
}

// 1000 entries decode, while 1001 fail for any element type and at any depth, whether the list is
// the reply, a member, or nested in another list. The 5 Mi-entry list, about 10 MiB of "1," pairs,
// fails with the same reason.
TEST(ReplyRecordsTest, ListsLongerThanTheLimitDoNotDecode) {
  const std::string step = R"({"registrationStepId":1})";
  EXPECT_TRUE(decodes<std::vector<StepModel>>(stepList(1000, step.c_str())));
  const struct {
    const char* name;
    std::string body;
  } refused[] = {
      {"steps", stepList(1001, step.c_str())},
      {"numbers", stepList(1001, "1")},
      {"nested in a member", R"({"data":)" + stepList(1001, "1") + "}"},
      {"nested in a list", "[[]," + stepList(1001, "[]") + "]"},
      {"ten megabytes", stepList(5u * 1024 * 1024, "1")},
  };
  for (const auto& c : refused) {
    auto result = decodeReply<std::vector<StepModel>>(c.body);
    ASSERT_FALSE(result) << c.name;
    auto error = std::dynamic_pointer_cast<const DecodingError>(result.error());
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->reason(), "a list of the reply holds more than 1000 entries") << c.name;
  }
  // Members of an object are no list entries.
  std::string wide = "{";
  // Builds {"m0":1,"m1":1,...} with 1500 members, more than the list limit, to show that an
  // object's width is not counted.
  for (int i = 0; i < 1500; ++i) wide += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\":1";
  EXPECT_TRUE(decodes<EmptyResponseModel>(wide + "}"));
}

// A reply model can be a bare bool or a list; the success placeholder object decodes as neither.
TEST(ReplyRecordsTest, ListsAndBooleansDecodeAsReplies) {
  EXPECT_EQ(*decodeReply<bool>("true"), true);
  EXPECT_FALSE(decodes<bool>(R"({"success":"true"})"));
  EXPECT_EQ(decodeReply<std::vector<StringValueResponseModel>>(R"([{"value":"a"}])")->size(), 1u);
  EXPECT_FALSE(decodes<std::vector<StringValueResponseModel>>(R"({"success":"true"})"));
}

// Missing and null members both leave the default and a number fails; when encoding, unset members
// are left out.
TEST(StartupRecordsTest, TokenAnswerMembersMayBeMissingOrNull) {
  EXPECT_EQ(*decodeReply<TokenResponseModel>("{}"), TokenResponseModel{});
  EXPECT_EQ(*decodeReply<TokenResponseModel>(R"({"token":null,"expirationDate":null})"), TokenResponseModel{});
  EXPECT_EQ(decodeReply<TokenResponseModel>(R"({"token":"t","expirationDate":"d"})")->token, "t");
  EXPECT_FALSE(decodes<TokenResponseModel>(R"({"token":5})"));
  EXPECT_EQ(nlohmann::json(TokenResponseModel{.token = "t"}).dump(), R"({"token":"t"})");
}

// requestId is required and must be text: a missing, null or numeric value fails.
TEST(StartupRecordsTest, InitializeAnswerNeedsItsRequestId) {
  EXPECT_EQ(decodeReply<InitializeRequestResponseModel>(R"({"requestId":"42"})")->requestId, "42");
  EXPECT_FALSE(decodes<InitializeRequestResponseModel>("{}"));
  EXPECT_FALSE(decodes<InitializeRequestResponseModel>(R"({"requestId":null})"));
  EXPECT_FALSE(decodes<InitializeRequestResponseModel>(R"({"requestId":42})"));
}

}  // namespace
}  // namespace talvex
