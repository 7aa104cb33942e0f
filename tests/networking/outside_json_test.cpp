// Every JSON from outside the process goes through one parse with bounds on nesting, on the values
// and members of each input (and, for replies and error bodies, on list lengths): a hostile body
// fails fast with little memory.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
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
    if (growth) {
      EXPECT_LT(*growth, 100 * kMegabyte);
    }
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
  if (growth) {
    EXPECT_LT(*growth, 100 * kMegabyte);
  }
}

// `count` copies of `entry` (a multiple of 1,000) in lists of 1,000 entries (the list bound of
// replies), in one list: as wide as wanted without one long list.
std::string shortLists(std::size_t count, std::string_view entry) {
  std::string list = "[";
  for (std::size_t i = 0; i < 1000; ++i) list.append(i == 0 ? "" : ",").append(entry);
  list += ']';
  std::string text = "[";
  text.reserve(count / 1000 * (list.size() + 1) + 1);
  for (std::size_t i = 0; i < count / 1000; ++i) text.append(i == 0 ? "" : ",").append(list);
  return text + "]";
}

// An object of `count` members named "m0", "m1", ..., each `value`, after `first` (a member or "").
std::string manyMembers(std::size_t count, std::string_view value, std::string_view first = "") {
  std::string text = "{";
  text += first;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 || !first.empty()) text += ',';
    text.append("\"m").append(std::to_string(i)).append("\":").append(value);
  }
  return text + "}";
}

// Width past the budget of each input, in lists no longer than a reply's: millions of values took
// from half a gigabyte to two before each parse counted them.
TEST(OutsideJsonTest, WideBodiesFailFastWithLittleMemory) {
  const std::string wideReply = shortLists(5'000'000, "{}");
  const std::string wideErrorBody = manyMembers(1'000'000, "{}", R"("message":"m")");
  const std::string wideEnvelope = manyMembers(1'000'000, R"("")", R"("Data":"")");
  const std::string livenessNumbers = R"({"score":0.9,"video":"liveness.mp4","x":)" + shortLists(5'000'000, "1") + "}";
  const std::string livenessObjects = R"({"score":0.9,"video":"liveness.mp4","x":)" + shortLists(5'000'000, "{}") + "}";
  const EncryptedResponseAdapter adapter;
  const std::string wideMember = R"([{"id":2,"name":"Egypt","code":"20","x":)" + wideReply + "}]";

  const struct {
    const char* name;
    std::function<bool()> refused;
  } cases[] = {
      {"a record's member of 5 million {}",
       [&] { return decodingReason(wideMember) == "the reply holds more than 500000 values and members"; }},
      {"error body of a million members", [&] { return !FailureResponseModel::decode(wideErrorBody).has_value(); }},
      {"error body of 5 million {}", [&] { return !FailureResponseModel::decode(wideReply).has_value(); }},
      {"envelope of a million texts", [&] { return !adapter.adapt(wideEnvelope, false).has_value(); }},
      {"liveness record with 5 million numbers",
       [&] { return !talvexlite::parseLivenessRecord(livenessNumbers).has_value(); }},
      {"liveness record with 5 million {}",
       [&] { return !talvexlite::parseLivenessRecord(livenessObjects).has_value(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool refused = false;
    const std::optional<std::size_t> growth = testing::peakMemoryGrowth([&] { refused = c.refused(); });
    EXPECT_TRUE(refused);
    if (growth) {
      EXPECT_LT(*growth, 100 * kMegabyte);
    }
  }
}

// Each budget leaves room for what the input really holds: the widest record of a reply in a list
// at its bound, an envelope with texts beside "Data", a liveness record with members beside its own.
TEST(OutsideJsonTest, TheBudgetsHoldWhatTheirInputsCarry) {
  std::string record = R"({"customerId":"c","gender":"M","detectedAge":30)";
  for (const char* key : {"idFrontScan",    "idBackScan",       "photo",          "fullName",         "fullNameEn",
                          "firstName",      "firstNameEn",      "familyName",     "familyNameEn",     "address",
                          "state",          "birthdate",        "idNumber",       "idNumberBack",     "documentNumber",
                          "fullNameAr",     "visualZone",       "documentTypeId", "documentTypeCode", "issueDate",
                          "profession",     "maritalStatus",    "religion",       "nationality",      "detectedGender",
                          "expirationDate", "issuingAuthority", "documentCode"}) {
    record.append(",\"").append(key).append("\":\"text\"");
  }
  record += "}";
  std::string records = "[" + record;
  for (int i = 1; i < 1000; ++i) records.append(",").append(record);
  records += "]";
  auto decoded = decodeReply<std::vector<CustomerDataModel>>(records);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), 1000u);
  EXPECT_EQ(decoded->back().detectedAge, 30);
  EXPECT_EQ(decoded->back().documentCode, "text");

  // An envelope: the object and 32 members.
  const EncryptedResponseAdapter adapter;
  const std::string sealed = R"("Data":")" + *EncryptionHelper::encrypt(R"({"a":1})") + "\"";
  auto opened = adapter.adapt(manyMembers(31, R"("")", sealed), false);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(std::string(opened->begin(), opened->end()), R"({"a":1})");
  EXPECT_FALSE(adapter.adapt(manyMembers(32, R"("")", sealed), false).has_value());

  std::string frames = "[0";
  for (int i = 1; i < 400; ++i) frames += ",0";
  auto liveness = talvexlite::parseLivenessRecord(R"({"score":0.5,"video":"v.mp4","frames":)" + frames + "]}");
  ASSERT_TRUE(liveness.has_value());
  EXPECT_EQ(liveness->video, "v.mp4");
}

}  // namespace
}  // namespace talvex
