#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "platform/foundation/base64.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using platform::foundation::Data;

std::string text(const std::optional<Data>& data) { return data ? std::string(data->begin(), data->end()) : "<none>"; }

// Reference values from `openssl enc -aes-256-cbc` with the UTF-16LE bytes of the test key text
// and an all-zero vector.
TEST(EncryptionHelperTest, MatchesKnownAnswersUnderTheTestKey) {
  ASSERT_EQ(EncryptionHelper::key(), testing::kTestCipherKey);
  EXPECT_EQ(EncryptionHelper::keyBytes(EncryptionHelper::key()).size(), 32u);
  EXPECT_EQ(EncryptionHelper::encrypt(""), "GnBIpwh4ynV3n4/3fNstkA==");
  EXPECT_EQ(EncryptionHelper::encrypt(R"({"payload":"hello"})"), "akM33+7A71qRnTvVWMUs/VCv3P/lyUb71ihxJezOtYU=");
  EXPECT_EQ(EncryptionHelper::decryptToString("akM33+7A71qRnTvVWMUs/VCv3P/lyUb71ihxJezOtYU="),
            R"({"payload":"hello"})");
}

// The envelope writer encodes the cipher text piece by piece; sizes around the piece boundary
// (48 KiB of cipher text) must give the text that encrypt() gives in one go.
TEST(EncryptionHelperTest, AppendedCipherTextIsTheOneOfEncrypt) {
  for (std::size_t size : {0u, 1u, 15u, 16u, 49135u, 49151u, 49152u, 49153u, 98304u, 200000u}) {
    std::string plain(size, '\0');
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>('a' + i * 7 % 26);
    Data out{'<'};
    ASSERT_TRUE(EncryptionHelper::appendEncrypted(plain, out)) << size;
    // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string("<").append(*EncryptionHelper::encrypt(plain))) << size;
  }
}

TEST(EncryptionHelperTest, NeedsA32ByteKey) {
  EXPECT_EQ(EncryptionHelper::encrypt("x", EncryptionHelper::keyBytes("")), std::nullopt);
  EXPECT_EQ(EncryptionHelper::encrypt("x", EncryptionHelper::keyBytes("fifteen-chars-x")), std::nullopt);
  EXPECT_EQ(EncryptionHelper::decryptToString("GnBIpwh4ynV3n4/3fNstkA==", EncryptionHelper::keyBytes("")),
            std::nullopt);
}

TEST(EncryptionHelperTest, AJsonStringLiteralIsReplacedByItsContentAndNothingElseIsTouched) {
  // "{\"a\":\"b\\\"c\"}" as sent: a string literal whose content is {"a":"b\"c"}.
  EXPECT_EQ(EncryptionHelper::decryptToString("s9DiIsdCPXL/VspO4NZqUtbKGL9T5DpDqNECMIrJKxY="), R"({"a":"b\"c"})");
  for (std::string plain : {std::string(R"({"name":"a \"quoted\" \\ word\n"})"), std::string(R"("unterminated)"),
                            std::string(R"("a" + "b")"), std::string("\""), std::string("plain")}) {
    auto sealed = EncryptionHelper::encrypt(plain);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(EncryptionHelper::decryptToString(*sealed), plain);
  }
}

TEST(EncryptionHelperTest, RejectsBrokenBase64ForeignKeysAndNonUtf8Plaintext) {
  std::string sealed = *EncryptionHelper::encrypt(R"({"a":1,"b":"0123456789abcdef"})");
  std::string wrapped = sealed.substr(0, 20) + "\n" + sealed.substr(20);
  EXPECT_EQ(EncryptionHelper::decryptToString(wrapped), std::nullopt);
  EXPECT_EQ(EncryptionHelper::decryptToString("not base64!"), std::nullopt);
  EXPECT_EQ(EncryptionHelper::decryptToString(""), std::nullopt);
  auto foreign = EncryptionHelper::encrypt(R"({"a":1})", EncryptionHelper::keyBytes("Another-Key-0016"));
  ASSERT_TRUE(foreign);
  EXPECT_EQ(EncryptionHelper::decryptToString(*foreign), std::nullopt);
  // 0xFF 0xFE sealed under the test key.
  EXPECT_EQ(EncryptionHelper::decryptToString("9Kavrw8h70vHxsmjigv4Pg=="), std::nullopt);
}

TEST(ResponseAdapterTest, PlainAdapterPassesEveryBodyOn) {
  PlainResponseAdapter adapter;
  EXPECT_EQ(text(adapter.adapt("not json", false)), "not json");
  EXPECT_EQ(text(adapter.adapt("", true)), "");
}

TEST(ResponseAdapterTest, EncryptedAdapterUnwrapsTheEnvelope) {
  EncryptedResponseAdapter adapter;
  std::string envelope = R"({"Data":")" + *EncryptionHelper::encrypt(R"({"requestId":"7"})") + R"("})";
  EXPECT_EQ(text(adapter.adapt(envelope, false)), R"({"requestId":"7"})");
  EXPECT_EQ(text(adapter.adapt("", false)), "");

  // A file travels as the Base64 text of its bytes.
  std::string pdf("%PDF-1.4\x00\xff", 10);
  std::string fileEnvelope =
      R"({"Data":")" + *EncryptionHelper::encrypt(platform::foundation::base64Encoded(pdf)) + R"("})";
  EXPECT_EQ(text(adapter.adapt(fileEnvelope, true)), pdf);
  EXPECT_EQ(adapter.adapt(envelope, true), std::nullopt);  // its plain text is no Base64
}

TEST(ResponseAdapterTest, EncryptedAdapterRefusesWhatIsNoEnvelope) {
  EncryptedResponseAdapter adapter;
  std::string sealed = *EncryptionHelper::encrypt("{}");
  for (std::string body : {std::string("not json"), std::string("[]"), std::string(R"({"data":")" + sealed + "\"}"),
                           std::string(R"({"Data":")" + sealed + R"(","n":1})"), std::string(R"({"Data":5})"),
                           std::string(R"({"Data":"AAAA"})"), std::string(R"({"Data":")" + sealed.substr(0, 10))}) {
    EXPECT_EQ(adapter.adapt(body, false), std::nullopt) << body;
  }
}

}  // namespace
}  // namespace talvex
