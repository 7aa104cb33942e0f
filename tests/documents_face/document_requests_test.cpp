// The national-ID and passport calls and their use cases against the in-process gateway, in the
// local and the staging environment; the upload record's body and the image text of a capture.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/errors/decoding_error.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"
#include "networking/pipeline_fixture.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/file_url.h"
#include "platform/graphics/image.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using Json = nlohmann::json;
using platform::reactive::AnyPublisher;
namespace fs = std::filesystem;

// Builds a width by height picture from RGBA bytes, four per pixel, row by row: red is x*7, green
// is y*5, blue 90 and alpha opaque. At 24 by 16, as used here, the largest values are 23*7 = 161
// and 15*5 = 75, so no channel wraps round the uint8 cast.
std::shared_ptr<const platform::graphics::UIImage> gradient(int width, int height) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 90, 255});
    }
  }
  // The vector holds exactly width*height*4 bytes, for example 24*16*4 = 1536, which is the size
  // make is given for those dimensions.
  return platform::graphics::UIImage::make(width, height, std::move(pixels));
}

// A PNG capture file in the documents folder, as the capture wrappers store one.
std::string storeCapture(const std::string& name) {
  // A failed save is recorded but does not stop the test. The caller then gets an empty string,
  // and imageText turns that into empty text.
  auto location = saveImage(*gradient(24, 16), name);
  EXPECT_TRUE(location.has_value());
  return location.value_or("");
}

// Parametrised on the environment record: nullopt runs every test against the local setup, and the
// staging value runs it against staging.
class DocumentRequestsTest : public testing::PipelineTest,
                             public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {
 protected:
  // The steps run in a fixed order. The record is stored before the manager is built for its
  // environment. The token is removed so that generateToken must fetch a new one. Both
  // repositories share manager_. The token request is run before the log is cleared.
  void SetUp() override {
    PipelineTest::SetUp();
    testing::storeRecord(GetParam());
    defaults_.removeObject(kAccessTokenDefaultsKey);
    api_ = makeManager(GetParam() ? InternalEnvironment::staging : InternalEnvironment::local);
    manager_ = std::make_shared<RequestManager>(api_, std::make_shared<AccessTokenManager>(defaults_));
    nationalId_ = std::make_shared<NationalIdRepositoryImpl>(manager_);
    passport_ = std::make_shared<PassportRepositoryImpl>(manager_);
    // The gateway hands out the session token here. bearer() later reads it from issuedTokens, so
    // this call must succeed before any test runs.
    auto token = run(manager_->generateToken(SplashRequest::generateOnboardingToken({})));
    ASSERT_EQ(token.values.size(), 1u);
    // Removes the token request from the log, so that each later sent() sees only the one request
    // made by its own call.
    gateway_->clearRequests();
  }
  void TearDown() override {
    // Drops the session token from the defaults file, so that the next parameter or test cannot
    // start with it already stored.
    defaults_.removeObject(kAccessTokenDefaultsKey);
    PipelineTest::TearDown();
  }

  template <typename T>
  testing::Outcome<T> run(const AnyPublisher<T>& publisher) {
    // Waits for the publisher on the session's delegate queue and collects its values and any
    // error into an Outcome.
    return await(publisher, api_->urlSession()->delegateQueue());
  }
  // Runs `call` and returns the one request it sent.
  template <typename T>
  gateway::RecordedRequest sent(const AnyPublisher<T>& call) {
    // A call that fails prints its error description beside the value-count check, which helps
    // tell a network or decoding failure apart from a wrong request.
    auto outcome = run(call);
    EXPECT_EQ(outcome.values.size(), 1u) << (outcome.error() ? outcome.error()->description() : "");
    auto seen = gateway_->requests();
    EXPECT_EQ(seen.size(), 1u);
    gateway_->clearRequests();
    // With nothing recorded it returns a default request, so the caller's checks fail instead of
    // reading an empty vector.
    return seen.empty() ? gateway::RecordedRequest{} : seen.back();
  }
  // Uses the most recent token the gateway issued, which is the one generateToken stored in SetUp.
  std::string bearer() const { return "Bearer " + gateway_->issuedTokens().back(); }

  // Each test fixture keeps its own defaults file under the app home, so the token it stores and
  // removes is not shared with other suites.
  platform::foundation::UserDefaults defaults_{testing::appHome() / "document-requests-test.json"};
  std::shared_ptr<APIManager> api_;
  std::shared_ptr<RequestManager> manager_;
  std::shared_ptr<NationalIdRepository> nationalId_;
  std::shared_ptr<PassportRepository> passport_;
};

TEST_P(DocumentRequestsTest, EachCallPostsItsPathAndBodyWithTheSessionToken) {
  // The two approve routes reply with a bare boolean. Every other onboarding route replies with an
  // empty object, so each case below gets a reply it can decode.
  useScenario(R"({"routes": {"/onboarding/NationalId/ApproveFrontImage": {"body": true},
                             "/onboarding/NationalId/ApproveBackImage": {"body": false},
                             "/onboarding/*": {"body": {}}}})");
  const std::string front = storeCapture("frontImage");
  const std::string expectedImage = imageText(front);
  // Without this check, an unreadable capture would make both the expected image and the sent
  // image empty, and the upload cases would pass without showing anything.
  ASSERT_FALSE(expectedImage.empty());
  struct Case {
    const char* name;
    std::function<gateway::RecordedRequest()> send;
    std::string route;
    Json body;  // null: no body
  };
  auto& n = nationalId_;
  auto& p = passport_;
  // A missing customer ID leaves the key out of the body. The national-ID choice goes in the path
  // as true or false with no body. The front approval sends the first and last pieces of the name
  // with the full name unchanged. A file URL that cannot be read still sends an upload, with image
  // "". A missing Arabic name on the passport approval is sent as "".
  const std::vector<Case> cases = {
      {"front", [&] { return sent(UploadNationalIdFrontImageUseCase(n).execute({std::nullopt, front})); },
       "/onboarding/NationalId/UploadFrontImage", Json{{"image", expectedImage}}},
      {"back with customer", [&] { return sent(UploadNationalIdBackImageUseCase(n).execute({"c-7", front})); },
       "/onboarding/NationalId/UploadBackImage", Json{{"image", expectedImage}, {"customerId", "c-7"}}},
      {"choose national ID", [&] { return sent(SelectPersonaliConfirmationsUseCase(n).execute({true})); },
       "/onboarding/Request/SelectNationalIdStep/true", nullptr},
      {"choose passport", [&] { return sent(SelectPersonaliConfirmationsUseCase(n).execute({false})); },
       "/onboarding/Request/SelectNationalIdStep/false", nullptr},
      {"approve front", [&] { return sent(ApproveFrontNationalIdUseCase(n).execute({"Omar  Adel Nabil "})); },
       "/onboarding/NationalId/ApproveFrontImage",
       Json{{"firstNameEn", "Omar"}, {"familyNameEn", "Nabil"}, {"fullNameEn", "Omar  Adel Nabil "}}},
      {"approve back", [&] { return sent(ApproveBackNationalIdUseCase(n).execute({})); },
       "/onboarding/NationalId/ApproveBackImage", nullptr},
      {"passport", [&] { return sent(UploadPassportImageUseCase(p).execute({"c-9", "file:///no/such/file"})); },
       "/onboarding/Passport/UploadPassportImage", Json{{"image", ""}, {"customerId", "c-9"}}},
      {"approve passport", [&] { return sent(ApprovePassportUseCase(p).execute({std::nullopt})); },
       "/onboarding/Passport/Approve", Json{{"fullNameAr", ""}}},
  };
  for (const auto& c : cases) {
    // The case name goes into each failure message, because every case runs inside this one test.
    SCOPED_TRACE(c.name);
    auto request = c.send();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.route, c.route);
    // Staging requests go out secured and local ones do not, so the flag must match whether a
    // record was given.
    EXPECT_EQ(request.secure, GetParam().has_value());
    EXPECT_EQ(request.header("Authorization"), bearer());
    if (c.body.is_null()) {
      // A bodiless POST may reach the gateway either as no bytes or as an empty JSON object; both
      // are accepted.
      EXPECT_TRUE(request.body.empty() || request.body == "{}") << request.body;
    } else {
      // The bodies are compared as parsed JSON, so key order and spacing in the sent text do not
      // matter.
      EXPECT_EQ(Json::parse(request.body), c.body);
    }
  }
}

TEST_P(DocumentRequestsTest, UploadRepliesDecodeStrictly) {
  // Each call uses up the next reply of its route in the listed order, and the checks below follow
  // that order. An empty object comes first, then a refusal carrying an extra key, then an
  // isSuccess given as a string, then an unknown gender value.
  useScenario(R"({"routes": {"/onboarding/NationalId/UploadFrontImage": {"replies": [
      {"body": {}},
      {"body": {"isSuccess": false, "message": "Blurry", "errorCode": "10103", "extra": 1}},
      {"body": {"isSuccess": "true"}},
      {"body": {"isSuccess": true, "customerData": {"gender": "unknown-kind"}}}]},
    "/onboarding/Passport/UploadPassportImage": {"replies": [
      {"body": {"isSuccess": true}}, {"body": {"passportData": 5}}]}}})");
  // An empty capture location is used, since only the reply's decoding matters here.
  auto upload = [&] { return run(UploadNationalIdFrontImageUseCase(nationalId_).execute({std::nullopt, ""})); };
  auto empty = upload();
  ASSERT_EQ(empty.values.size(), 1u);
  // An empty object still decodes, with none of isSuccess, message or customerData set.
  EXPECT_FALSE(empty.values[0].isSuccess || empty.values[0].message || empty.values[0].customerData);
  auto refused = upload();
  ASSERT_EQ(refused.values.size(), 1u);
  EXPECT_EQ(refused.values[0].isSuccess, false);
  EXPECT_EQ(refused.values[0].message, "Blurry");
  // The extra key in the reply is ignored, and the error code is kept as the text the gateway
  // sent.
  EXPECT_EQ(refused.values[0].errorCode, "10103");
  // A string "true" is not taken as a boolean, and a gender outside the known values fails the
  // whole reply rather than being dropped.
  EXPECT_TRUE(upload().errorAs<DecodingError>());
  EXPECT_TRUE(upload().errorAs<DecodingError>());

  auto passport = [&] { return run(UploadPassportImageUseCase(passport_).execute({std::nullopt, ""})); };
  auto read = passport();
  ASSERT_EQ(read.values.size(), 1u);
  EXPECT_EQ(read.values[0].isSuccess, true);
  // A passport reply without passportData decodes with that field absent, but a number in its
  // place is a decoding error.
  EXPECT_FALSE(read.values[0].passportData);
  EXPECT_TRUE(passport().errorAs<DecodingError>());
}

TEST_P(DocumentRequestsTest, ApprovalsTakeABareBooleanAndTheChoiceAnyJson) {
  // The back approval decodes only a bare JSON boolean: an empty raw body and an object are both
  // errors. The choice and passport-approval routes accept an array, null, an object or a 204 with
  // no body.
  useScenario(R"({"routes": {"/onboarding/NationalId/ApproveBackImage": {"replies": [
      {"body": true}, {"body": false}, {"raw": ""}, {"body": {"success": true}}]},
    "/onboarding/Request/*": {"replies": [{"body": [1, 2]}, {"status": 204}, {"body": null}]},
    "/onboarding/Passport/Approve": {"replies": [{"status": 204}, {"body": {"anything": 1}}]}}})");
  auto approve = [&] { return run(ApproveBackNationalIdUseCase(nationalId_).execute({})); };
  EXPECT_EQ(approve().values, std::vector<bool>{true});
  EXPECT_EQ(approve().values, std::vector<bool>{false});
  EXPECT_TRUE(approve().errorAs<DecodingError>());
  EXPECT_TRUE(approve().errorAs<DecodingError>());
  for (int i = 0; i < 3; ++i) {
    // Three calls use up the three Request replies, so the array, the 204 and the null body each
    // yield one value.
    EXPECT_EQ(run(SelectPersonaliConfirmationsUseCase(nationalId_).execute({true})).values.size(), 1u) << i;
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(run(ApprovePassportUseCase(passport_).execute({"x"})).values.size(), 1u) << i;
}

// Runs the suite once without a record, named local, and once with the staging record, named
// staging.
INSTANTIATE_TEST_SUITE_P(Environments, DocumentRequestsTest,
                         ::testing::Values(std::nullopt, std::optional<TalvexEnviroment>(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

// Splits on runs of whitespace and takes the first and last pieces, so a single word fills both
// names. Input made only of spaces gives three empty strings, and so does a missing name. Any
// other full name is sent unchanged, trailing space and double spaces included.
TEST(ApproveFrontNameSplitTest, FirstAndLastPiecesOfTheEnglishName) {
  struct Case {
    std::optional<std::string> fullName;
    Json body;
  } cases[] = {
      {"Omar  Adel Nabil ", {{"firstNameEn", "Omar"}, {"familyNameEn", "Nabil"}, {"fullNameEn", "Omar  Adel Nabil "}}},
      {"Omar", {{"firstNameEn", "Omar"}, {"familyNameEn", "Omar"}, {"fullNameEn", "Omar"}}},
      {"   ", {{"firstNameEn", ""}, {"familyNameEn", ""}, {"fullNameEn", ""}}},
      {"", {{"firstNameEn", ""}, {"familyNameEn", ""}, {"fullNameEn", ""}}},
      {std::nullopt, {{"firstNameEn", ""}, {"familyNameEn", ""}, {"fullNameEn", ""}}},
  };
  for (const auto& c : cases) {
    auto body = approveFrontRequestModel(c.fullName).parameters();
    Json json = Json::object();
    // Every parameter here is text, so text() is dereferenced without a check.
    for (const auto& [key, value] : body) json[key] = *value.text();
    EXPECT_EQ(json, c.body) << c.fullName.value_or("(absent)");
  }
  // The record's own rule, outside the use case's split.
  EXPECT_TRUE(ApproveFrontNationalIdRequestModel{}.parameters().empty());
  EXPECT_EQ((ApproveFrontNationalIdRequestModel{.fullNameEn = "A B"}.parameters()),
            (Parameters{{"fullNameEn", "A B"}}));
}

TEST(UploadDocumentRequestModelTest, BodyHoldsOnlyTheSetFields) {
  // Only the image is set, so only the image key is sent.
  EXPECT_EQ(UploadDocumentRequestModel{.image = "i"}.parameters(), (Parameters{{"image", "i"}}));
  UploadDocumentRequestModel full{.customerId = "c",
                                  .image = "i",
                                  .video = "file:///v.mp4",
                                  .smileLivenessScore = 0.9,
                                  .natureLivenessScore = 0.1,
                                  .updateStep = TalvexUpdateTypes::password};
  // The video goes under "record" and the smile score under "score". The nature score of 0.1 is
  // not sent. The update step goes as an integer: password is 8 here and nationalID 1 below.
  EXPECT_EQ(full.parameters(), (Parameters{{"image", "i"},
                                           {"updateStep", std::int64_t{8}},
                                           {"customerId", "c"},
                                           {"record", "file:///v.mp4"},
                                           {"score", 0.9}}));
  EXPECT_EQ(UploadDocumentRequestModel{.updateStep = TalvexUpdateTypes::nationalID}.parameters().at("updateStep"),
            ParameterValue(std::int64_t{1}));
}

// A fresh gradient with the same size has the same pixels as the stored PNG. Because PNG is
// lossless, its JPEG at quality 0.3 should equal what imageText makes from the file.
TEST(ImageTextTest, IsTheBase64OfTheJpegAtQualityPointThree) {
  auto picture = gradient(24, 16);
  const std::string location = storeCapture("frontImage");
  auto jpeg = picture->jpegData(0.3);
  ASSERT_TRUE(jpeg);
  const std::string text = imageText(location);
  EXPECT_EQ(text, platform::foundation::base64Encoded(*jpeg));
  // The base64 text has no line breaks, so it can go straight into a JSON string.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // The upload text is the re-encoded JPEG, not the bytes of the stored PNG.
  EXPECT_NE(text, platform::foundation::base64Encoded(*picture->pngData()));
}

TEST(ImageTextTest, ReadsOnlyRegularPictureFilesInsideTheDocumentsFolder) {
  const fs::path documents = platform::foundation::documentsDirectory();
  // A real PNG kept outside the documents folder, so that only its location makes it unreadable.
  const fs::path outside = testing::appHome() / "outside.png";
  ASSERT_TRUE(platform::foundation::FileManager::writeAtomically(outside, *gradient(4, 4)->pngData()));
  // A directory with a picture's name is still not a regular file.
  fs::create_directories(documents / "folder.png");
  std::error_code ec;
  // Removes any link left by an earlier run, because create_symlink throws when the name is taken.
  // The error_code overload keeps a missing link from throwing.
  fs::remove(documents / "link.png", ec);
  fs::create_symlink(outside, documents / "link.png");
  ASSERT_TRUE(platform::foundation::FileManager::writeAtomically(documents / "notes.png",
                                                                 platform::foundation::dataFromText("hi")));
  for (const std::string& location : {
           platform::foundation::fileURLString(outside),
           platform::foundation::fileURLString(documents / "link.png"),
           platform::foundation::fileURLString(documents / "folder.png"),
           platform::foundation::fileURLString(documents / "notes.png"),
           platform::foundation::fileURLString(documents / ".." / "outside.png"),
           platform::foundation::fileURLString(documents / "gone.png"),
           (documents / "frontImage").string(),
           std::string("http://host/frontImage"),
           std::string(),
       }) {
    EXPECT_EQ(imageText(location), "") << location;
  }
  // Removes the link and the directory so later runs and other tests start without them.
  fs::remove(documents / "link.png", ec);
  fs::remove_all(documents / "folder.png", ec);
}

}  // namespace
}  // namespace talvex
