/*
 * Exercises the plain and encrypted request adapters directly on a fixed base POST request. Both
 * adapters get a boundary function returning Boundary-FIXED, so multipart bodies can be compared
 * byte for byte. Each adapt call takes the request, a body source, a multipart flag and an
 * encodable flag, and returns the adapted request or nullopt when the body cannot be formed. Tests
 * cover JSON and multipart bodies, video records given as file URLs, bodies that stop the request,
 * and the encrypted data forms.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/adapters/request_adapter.h"
#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "TalvexFramework/networking/request/internal/encodable_json.h"
#include "network_test_support.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using platform::net::URLRequest;
using testing::bodyText;

// nlohmann::json keeps object keys sorted, so this record dumps as {"number":...,"text":...}
// whatever order to_json lists them in.
struct Answer {
  std::string text;
  int number = 0;
};
void to_json(nlohmann::json& j, const Answer& a) { j = {{"text", a.text}, {"number", a.number}}; }

// Every test starts from this POST with Authorization and Accept-Language already set, so the
// tests can check that the adapters keep both headers.
URLRequest baseRequest() {
  URLRequest request(*platform::net::URL::fromString("http://127.0.0.9:4800/api/v1/x"));
  request.httpMethod = "POST";
  request.setValue("Bearer t", "Authorization");
  request.setValue("en", "Accept-Language");
  return request;
}

std::string fixedBoundary() { return "Boundary-FIXED"; }

class RequestAdapterTest : public ::testing::Test {
 protected:
  // The file name holds a space, yet the expected form part is always named livenses.mp4, so the
  // adapter names the part itself.
  std::filesystem::path writeVideo(const std::string& bytes) {
    auto path = testing::appHome() / "livenses test.mp4";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string fileURL(const std::filesystem::path& path) {
    std::string url = "file://";
    for (char c : path.string()) url += c == ' ' ? std::string("%20") : std::string(1, c);
    return url;
  }

  PlainRequestAdapter plain_{fixedBoundary};
  EncryptedRequestAdapter encrypted_{fixedBoundary};
};

// With std::monostate as the body source there is no body and no Content-Type, whatever the flags,
// and the base headers survive.
TEST_F(RequestAdapterTest, NoBodySourceMeansNoBodyWhateverTheFlags) {
  for (const RequestAdapter* adapter : std::initializer_list<const RequestAdapter*>{&plain_, &encrypted_}) {
    auto adapted = adapter->adapt(baseRequest(), std::monostate{}, true, false);
    ASSERT_TRUE(adapted);
    EXPECT_FALSE(adapted->httpBody);
    EXPECT_EQ(adapted->value("Content-Type"), std::nullopt);
    EXPECT_EQ(adapted->value("Authorization"), "Bearer t");
    EXPECT_EQ(adapted->value("Accept-Language"), "en");
  }
}

TEST_F(RequestAdapterTest, PlainJsonBodies) {
  // Keys come out sorted, so b, a and list dump as a, b, list, while the array keeps its order 8,
  // 1.
  auto map = plain_.adapt(baseRequest(), Parameters{{"b", 1}, {"a", "x"}, {"list", ParameterValue::Array{8, 1}}}, false,
                          false);
  ASSERT_TRUE(map);
  EXPECT_EQ(bodyText(*map), R"({"a":"x","b":1,"list":[8,1]})");
  EXPECT_EQ(map->value("Content-Type"), "application/json");

  // The encodable value wins over the multipart flag.
  auto encoded =
      plain_.adapt(baseRequest(), makeEncodable(std::vector<Answer>{{"blue", 2}}), /*isMultipart=*/true, true);
  ASSERT_TRUE(encoded);
  EXPECT_EQ(bodyText(*encoded), R"([{"number":2,"text":"blue"}])");
  EXPECT_EQ(encoded->value("Content-Type"), "application/json");

  // A map on the encodable path is no encodable value: the request goes out bare.
  auto bare = plain_.adapt(baseRequest(), Parameters{{"a", 1}}, false, true);
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->httpBody);
}

// Each of these bodies makes adapt return nullopt: non-UTF-8 text in either adapter, NaN, a
// non-UTF-8 member of an encodable value, and a non-text value in a multipart form.
TEST_F(RequestAdapterTest, BodiesThatCannotBeSerializedStopTheRequest) {
  Parameters notUtf8{{"a", std::string("\xff")}};
  EXPECT_EQ(plain_.adapt(baseRequest(), notUtf8, false, false), std::nullopt);
  EXPECT_EQ(encrypted_.adapt(baseRequest(), notUtf8, false, false), std::nullopt);
  EXPECT_EQ(plain_.adapt(baseRequest(), Parameters{{"n", std::nan("")}}, false, false), std::nullopt);
  EXPECT_EQ(plain_.adapt(baseRequest(), makeEncodable(Answer{"\xfe", 1}), false, true), std::nullopt);
  EXPECT_EQ(plain_.adapt(baseRequest(), Parameters{{"n", 1}}, true, false), std::nullopt);  // a form holds texts
}

// Each field is the boundary line, a Content-Disposition line, a blank line, then the value and
// CRLF; the body ends with the closing boundary, and the length header must equal the body size.
TEST_F(RequestAdapterTest, PlainMultipartByteForByte) {
  auto one = plain_.adapt(baseRequest(), Parameters{{"TenantId", "t"}}, true, false);
  ASSERT_TRUE(one);
  const std::string expected =
      "--Boundary-FIXED\r\n"
      "Content-Disposition: form-data; name=\"TenantId\"\r\n\r\n"
      "t\r\n"
      "--Boundary-FIXED--\r\n";
  EXPECT_EQ(bodyText(*one), expected);
  EXPECT_EQ(one->value("Content-Type"), "multipart/form-data; boundary=Boundary-FIXED");
  EXPECT_EQ(one->value("Content-Lenght"), std::to_string(expected.size()));

  // The file holds a NUL byte, so expected2 is sized with sizeof minus the terminator instead of
  // being read as a C string.
  auto video = writeVideo(std::string("\x00\x01mp4", 5));
  auto withVideo = plain_.adapt(baseRequest(), Parameters{{"record", fileURL(video)}, {"score", "0.93"}}, true, false);
  ASSERT_TRUE(withVideo);
  const char expected2[] =
      "--Boundary-FIXED\r\n"
      "Content-Disposition: form-data; name=\"record\"; "
      "filename=\"livenses.mp4\"\r\n"
      "Content-Type: video/mp4\r\n\r\n"
      "\x00\x01mp4\r\n"
      "--Boundary-FIXED\r\n"
      "Content-Disposition: form-data; name=\"score\"\r\n\r\n"
      "0.93\r\n"
      "--Boundary-FIXED--\r\n";
  EXPECT_EQ(bodyText(*withVideo), std::string(expected2, sizeof expected2 - 1));
}

// A missing file, text that is not a URL, a directory, and a file URL with nothing after the host
// are all dropped, leaving only the closing boundary.
TEST_F(RequestAdapterTest, UnreadableRecordsAreLeftOut) {
  for (std::string record : {std::string("file:///no/such/file.mp4"), std::string("not a url"),
                             fileURL(testing::appHome()), std::string("file://relative.mp4")}) {
    auto adapted = plain_.adapt(baseRequest(), Parameters{{"record", record}}, true, false);
    ASSERT_TRUE(adapted);
    EXPECT_EQ(bodyText(*adapted), "--Boundary-FIXED--\r\n") << record;
  }
}

// The encrypted JSON body is a single data member holding ciphertext; the fixed expected text
// shows the same input always encrypts to the same output.
TEST_F(RequestAdapterTest, EncryptedJsonBodiesHoldOneDataMember) {
  auto adapted = encrypted_.adapt(baseRequest(), Parameters{{"payload", "hello"}}, false, false);
  ASSERT_TRUE(adapted);
  EXPECT_EQ(bodyText(*adapted), R"({"data":"akM33+7A71qRnTvVWMUs/VCv3P/lyUb71ihxJezOtYU="})");
  EXPECT_EQ(adapted->value("Content-Type"), "application/json");

  auto encoded = encrypted_.adapt(baseRequest(), makeEncodable(Answer{"blue", 2}), false, true);
  ASSERT_TRUE(encoded);
  auto body = nlohmann::json::parse(bodyText(*encoded));
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(EncryptionHelper::decryptToString(body.at("data").get<std::string>()), R"({"number":2,"text":"blue"})");
}

// With a readable record file, the encrypted form sends only the video part, drops the other
// fields and sets no length header. Without one, every field, the record included, is dumped as
// JSON, encrypted, and sent as a single Data field.
TEST_F(RequestAdapterTest, EncryptedMultipartSendsTheVideoAloneOrTheFieldsSealed) {
  auto video = writeVideo("VIDEO");
  auto withVideo =
      encrypted_.adapt(baseRequest(), Parameters{{"record", fileURL(video)}, {"score", "0.5"}}, true, false);
  ASSERT_TRUE(withVideo);
  EXPECT_EQ(bodyText(*withVideo),
            "--Boundary-FIXED\r\n"
            "Content-Disposition: form-data; name=\"record\"; filename=\"livenses.mp4\"\r\n"
            "Content-Type: video/mp4\r\n\r\n"
            "VIDEO\r\n"
            "--Boundary-FIXED--\r\n");
  EXPECT_EQ(withVideo->value("Content-Lenght"), std::nullopt);

  auto sealed = encrypted_.adapt(baseRequest(), Parameters{{"TenantId", "t"}, {"record", "file:///none"}}, true, false);
  ASSERT_TRUE(sealed);
  const std::string text = bodyText(*sealed);
  const std::string head = "--Boundary-FIXED\r\nContent-Disposition: form-data; name=\"Data\"\r\n\r\n";
  const std::string tail = "\r\n--Boundary-FIXED--\r\n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  ASSERT_EQ(text.substr(text.size() - tail.size()), tail);
  std::string cipherText = text.substr(head.size(), text.size() - head.size() - tail.size());
  EXPECT_EQ(EncryptionHelper::decryptToString(cipherText), R"({"TenantId":"t","record":"file:///none"})");
  EXPECT_EQ(sealed->value("Content-Type"), "multipart/form-data; boundary=Boundary-FIXED");
}

// Each boundary is "Boundary-" followed by 36 more characters, and 50 boundaries in a row are all
// distinct.
TEST(MultipartBoundaryTest, EveryRequestGetsAFreshBoundary) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string boundary = makeMultipartBoundary();
    EXPECT_EQ(boundary.size(), 9u + 36u);
    EXPECT_EQ(boundary.rfind("Boundary-", 0), 0u);
    seen.insert(boundary);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace talvex
