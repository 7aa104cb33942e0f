// Every JSON from outside the process goes through one parse with bounds on nesting (and, for
// replies and error bodies, on list lengths): a hostile body fails fast with little memory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "TalvexFramework/networking/errors/decoding_error.h"
#include "TalvexFramework/networking/errors/failure_response_model.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexLite/folder_capture_source.h"
#include "support/memory_growth.h"

namespace talvex {
namespace {

constexpr std::size_t kMegabyte = 1u << 20;

std::string decodingReason(std::string_view body) {
  auto result = decodeReply<EmptyResponseModel>(body);
  if (result) return "decoded";
  auto error = std::dynamic_pointer_cast<const DecodingError>(result.error());
  return error ? error->reason() : "another error";
}

// 64 MB of nesting took gigabytes in each of these before its parse was bounded.
TEST(OutsideJsonTest, DeeplyNestedBodiesFailFastWithLittleMemory) {
  const std::string arrays(64 * kMegabyte, '[');
  std::string objects;
  objects.reserve(64 * kMegabyte);
  while (objects.size() + 5 < 64 * kMegabyte) objects += "{\"a\":";
  const std::string sealedNesting = *EncryptionHelper::encrypt(std::string(1 * kMegabyte, '['));
  const std::string envelope = R"({"Data":")" + sealedNesting + R"("})";
  const std::string nestedEnvelope = R"({"Data":)" + arrays.substr(0, 16 * kMegabyte);
  const EncryptedResponseAdapter adapter;

  const struct {
    const char* name;
    std::function<bool()> refused;
  } cases[] = {
      {"reply of arrays",
       [&] { return decodingReason(arrays) == "the reply nests arrays and objects deeper than 256 levels"; }},
      {"reply of objects",
       [&] { return decodingReason(objects) == "the reply nests arrays and objects deeper than 256 levels"; }},
      {"error body", [&] { return !FailureResponseModel::decode(arrays).has_value(); }},
      {"error body of objects", [&] { return !FailureResponseModel::decode(objects).has_value(); }},
      {"envelope", [&] { return !adapter.adapt(nestedEnvelope, false).has_value(); }},
      {"liveness record", [&] { return !talvexlite::parseLivenessRecord(arrays).has_value(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool refused = false;
    const std::optional<std::size_t> growth = testing::peakMemoryGrowth([&] { refused = c.refused(); });
    EXPECT_TRUE(refused);
    if (growth) EXPECT_LT(*growth, 100 * kMegabyte);
  }
  // A sealed body decrypts to what it holds; its nesting is the reply decoder's to refuse.
  auto opened = adapter.adapt(envelope, false);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(decodingReason(std::string(opened->begin(), opened->end())),
            "the reply nests arrays and objects deeper than 256 levels");

  // 256 levels are within the bound.
  EXPECT_EQ(decodingReason(std::string(256, '[') + std::string(256, ']')), "decoded");
  EXPECT_EQ(decodingReason(std::string(257, '[') + std::string(257, ']')),
            "the reply nests arrays and objects deeper than 256 levels");
}

// Error bodies have the list bound of replies: four million entries took half a gigabyte.
TEST(OutsideJsonTest, ErrorBodiesHaveTheListBoundOfReplies) {
  auto errorList = [](std::size_t count) {
    std::string body = R"({"error":[)";
    for (std::size_t i = 0; i < count; ++i) body += i == 0 ? "\"e\"" : ",\"e\"";
    return body + "]}";
  };
  const std::optional<FailureResponseModel> atTheBound = FailureResponseModel::decode(errorList(1000));
  ASSERT_TRUE(atTheBound.has_value());
  EXPECT_EQ(atTheBound->error->size(), 1000u);
  EXPECT_FALSE(FailureResponseModel::decode(errorList(1001)).has_value());

  const std::string huge = errorList(4'000'000);
  bool refused = false;
  const std::optional<std::size_t> growth =
      testing::peakMemoryGrowth([&] { refused = !FailureResponseModel::decode(huge).has_value(); });
  EXPECT_TRUE(refused);
  if (growth) EXPECT_LT(*growth, 100 * kMegabyte);
}

}  // namespace
}  // namespace talvex
