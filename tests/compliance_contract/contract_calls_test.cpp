// The sign-contract calls: their descriptions, the decoding of their replies, and the repository
// against the in-process gateway (the PDF files, their names and modes, and their removal).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/contract/internal/sign_contarct_request_models_json.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_use_cases.h"
#include "networking/network_test_support.h"
#include "networking/pipeline_fixture.h"
#include "platform/foundation/app_home.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

// Every field is a string, and the request renames them. This model becomes contractId 12,
// contractVersionNumber 3, currentApproach 1, type 5 and currentText 2, and it leaves out
// currentTextContent while that is unset.
GetVekCurrentSectionRequestModel sectionModel() {
  return {.contractId = "12",
          .contractVersionNumber = "3",
          .signContractApproach = "1",
          .signContractMode = "5",
          .currentSectiontId = "2"};
}

TEST(SignContarctRequestTest, EachCaseHasItsPathMethodAndBody) {
  // One expected description per call: its path, whether it is a POST, and its exact body.
  struct Case {
    SignContarctRequest request;
    const char* path;
    bool post;
    RequestParameters body;
  };
  // The body built from sectionModel(), under the names the gateway reads.
  const Parameters section{{"contractId", "12"},
                           {"contractVersionNumber", "3"},
                           {"currentApproach", "1"},
                           {"type", "5"},
                           {"currentText", "2"}};
  // The two GETs and SendOtp have empty bodies; the code goes out as the string "012345", keeping
  // its leading zero.
  const std::vector<Case> cases = {
      {SignContarctRequest::getVekSignContractVersion(), "/SignContractRequest/GetVekSignContractVersion", false, {}},
      {SignContarctRequest::getCurrentTextTemplate(sectionModel()), "/SignContractRequest/GetCurrentTextTemplate", true,
       section},
      {SignContarctRequest::getSignContractFile(), "/SignContractRequest/GetSignContractFile", false, {}},
      {SignContarctRequest::sendOtp(), "/LowRiskDigitalSignature/SendOtp", true, {}},
      {SignContarctRequest::validateOtpAndSignFile("012345"), "/LowRiskDigitalSignature/ValidateOtpAndSignFile", true,
       Parameters{{"otp", "012345"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.request.path(), c.path);
    EXPECT_EQ(c.request.isPost(), c.post);
    EXPECT_EQ(c.request.parameters(), c.body);
    // Every call, GET or POST, needs the session token and has no headers or query items of its
    // own.
    EXPECT_TRUE(c.request.needsAuthorization());
    EXPECT_FALSE(c.request.isMultipart());
    EXPECT_FALSE(c.request.isEncodable());
    EXPECT_TRUE(c.request.headers().empty());
    EXPECT_TRUE(c.request.queryItems().empty());
  }
  // The text content is sent only when there is one.
  auto withContent = sectionModel();
  withContent.currentTextContent = "text";
  // Once set, the content joins the body under currentTextContent; the equality with section above
  // shows it is absent while unset.
  EXPECT_EQ(withContent.parameters().at("currentTextContent"), ParameterValue("text"));
}

TEST(SignContarctRequestTest, RepliesDecodeOnlyWithEveryKeyOfTheRightType) {
  // Three details, out of sectionOrder order and with a repeated entry.
  auto version = decodeReply<GetVekContarctStepsResponseModel>(
      R"({"contractID": 4, "contractVersionNumber": 3, "contractVersionDetailModel":
          [{"sectionOrder": 3, "signContractTextEnum": 1}, {"sectionOrder": 1, "signContractTextEnum": 2},
           {"sectionOrder": 1, "signContractTextEnum": 2}]})");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->contractVersionNumber, 3);
  ASSERT_EQ(version->contractVersionDetailModel.size(), 3u);  // order and duplicates kept
  // The first detail keeps sectionOrder 3 even though lower orders follow it: nothing sorts the
  // list.
  EXPECT_EQ(version->contractVersionDetailModel[0].sectionOrder, 3);
  EXPECT_EQ(version->contractVersionDetailModel[2].sectionOrder, 1);

  // Each body lacks one needed key or has a key of the wrong type: no detail list, a detail
  // without signContractTextEnum, a detail without sectionOrder, the version number as a string,
  // or no contractID. None of them decodes.
  for (
      const char* body : {
          R"({"contractID": 4, "contractVersionNumber": 3})",
          R"({"contractID": 4, "contractVersionNumber": 3, "contractVersionDetailModel": [{"sectionOrder": 1}]})",
          R"({"contractID": 4, "contractVersionNumber": 3, "contractVersionDetailModel": [{"signContractTextEnum": 1}]})",
          R"({"contractID": 4, "contractVersionNumber": "3", "contractVersionDetailModel": []})",
          R"({"contractVersionNumber": 3, "contractVersionDetailModel": []})",
      }) {
    EXPECT_FALSE(decodeReply<GetVekContarctStepsResponseModel>(body)) << body;
  }
  // A status of 0 decodes, so its value isn't judged at decoding, but a reply with no status
  // fails.
  EXPECT_EQ(decodeReply<SubmitVekSignOTPResponseModel>(R"({"status": 0})")->status, 0);
  EXPECT_FALSE(decodeReply<SubmitVekSignOTPResponseModel>(R"({})"));
  // The masked number comes through exactly as sent; a reply with the number under another key
  // fails.
  EXPECT_EQ(decodeReply<GetSignContarctPhoneOTPResponseModel>(R"({"phoneNumber": "+2010*****678"})")->phoneNumber,
            "+2010*****678");
  EXPECT_FALSE(decodeReply<GetSignContarctPhoneOTPResponseModel>(R"({"phone": "1"})"));
}

TEST(SignContarctRequestTest, FileNamesFollowTheTemplateAndTheSectionAsSent) {
  // A section name joins "VekContarct", the contract id, "Section" and the section string
  // unchanged; the whole-contract name drops the section part.
  EXPECT_EQ(contractSectionFileName(12, "3"), "VekContarct12Section3");
  EXPECT_EQ(contractSectionFileName(7, "2"), "VekContarct7Section2");
  EXPECT_EQ(wholeContractFileName(7), "VekContarct7");
}

// The repository run against the in-process gateway, once per environment.
class SignContarctRepositoryTest : public testing::PipelineTest,
                                   public ::testing::WithParamInterface<InternalEnvironment> {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    // The staging record is stored before the manager is made from the environment.
    if (GetParam() == InternalEnvironment::staging) testing::storeRecord(TalvexEnviroment::staging);
    // No route is scripted and no token is required, so the gateway's default replies are used.
    useScenario(R"({"requireToken": false, "routes": {}})");
    tokens_->saveAccessToken({.accessToken = "contract-token"});
    manager_ = makeManager(GetParam());
    // Built over a manager holding the stored token, with contract id 7 and the fixture's
    // downloads ledger, so tests can see which files the repository noted.
    repository_ =
        std::make_shared<SignContarctRepoImpl>(std::make_shared<RequestManager>(manager_, tokens_), 7, downloads_);
  }
  template <typename T>
  testing::Outcome<T> awaitReply(const platform::reactive::AnyPublisher<T>& publisher) {
    return await(publisher, manager_->urlSession()->delegateQueue());
  }

  std::shared_ptr<AccessTokenManager> tokens_ = std::make_shared<AccessTokenManager>();
  std::shared_ptr<APIManager> manager_;
  std::shared_ptr<ContractDownloads> downloads_ = std::make_shared<ContractDownloads>();
  std::shared_ptr<SignContarctRepoImpl> repository_;
};

TEST_P(SignContarctRepositoryTest, FilesArePrivatePdfsUnderTheirNamesAndOnlyTheNotedOnesAreRemoved) {
  // One file sits at the name the download will take. The other has a name the repository never
  // writes, and it must survive.
  const fs::path documents = platform::foundation::documentsDirectory();
  const fs::path section = documents / "VekContarct7Section2.pdf";
  const fs::path other = documents / "VekContarct7Section9.pdf";
  std::ofstream(section) << "an older file";
  std::ofstream(other) << "the host's file";

  auto params = sectionModel();
  // Contract 7, which is also the repository's id, together with section "2" gives
  // VekContarct7Section2.pdf.
  params.contractId = "7";
  auto first = awaitReply(repository_->getVekCurrentContarctSectionFile(params));
  ASSERT_EQ(first.values, std::vector<fs::path>{section}) << (first.error() ? first.error()->description() : "");
  std::ifstream in(section);
  std::string head(5, '\0');
  // Reads the first five bytes to check that they are a PDF header.
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");  // the older file is replaced
  struct stat info{};
  ASSERT_EQ(stat(section.c_str(), &info), 0);
  // Masking with 0777 keeps only the permission bits, and 0600 means read and write for the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  auto whole = awaitReply(repository_->getVekWholeContarctFile());
  ASSERT_EQ(whole.values, std::vector<fs::path>{documents / "VekContarct7.pdf"});
  // The ledger notes both downloads; using a set means their order doesn't matter.
  EXPECT_EQ(downloads_->files(), (std::set<fs::path>{section, documents / "VekContarct7.pdf"}));

  // removeAll deletes what the ledger noted and nothing else, so the other hand-written file
  // stays.
  downloads_->removeAll();
  EXPECT_FALSE(fs::exists(section));
  EXPECT_FALSE(fs::exists(documents / "VekContarct7.pdf"));
  EXPECT_TRUE(fs::exists(other));
  // The test removes that file itself.
  fs::remove(other);
}

TEST_P(SignContarctRepositoryTest, AFailedDownloadIsATalvexErrorAndNotesNothing) {
  // Each download takes the next reply: a 500, then a 204.
  useScenario(R"({"requireToken": false, "routes": {
      "/SignContractRequest/GetSignContractFile": {"replies": [{"status": 500}, {"status": 204}]}}})");
  // Both replies end as a TalvexError with no value, and that includes the empty 204.
  for (int i = 0; i < 2; ++i) {
    auto outcome = awaitReply(repository_->getVekWholeContarctFile());
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_TRUE(outcome.errorAs<TalvexError>()) << i;
  }
  // A failed download leaves the ledger empty.
  EXPECT_TRUE(downloads_->files().empty());
}

TEST_P(SignContarctRepositoryTest, TheCodeIsSentAndCheckedWithTheSessionToken) {
  // The masked number comes from the gateway's default SendOtp reply.
  auto sent = awaitReply(repository_->sendPhoneOtp());
  ASSERT_EQ(sent.values.size(), 1u);
  EXPECT_EQ(sent.values[0].phoneNumber, "+2010*****678");
  // By default the gateway refuses "000000" with a message that the error carries unchanged, and
  // it accepts "123456".
  auto wrong = awaitReply(repository_->submitVekSignOtp("000000"));
  ASSERT_TRUE(wrong.errorAs<TalvexError>());
  EXPECT_EQ(wrong.errorAs<TalvexError>()->message(), "OTP Is Not Valid");
  auto right = awaitReply(repository_->submitVekSignOtp("123456"));
  EXPECT_EQ(right.values.size(), 1u);
  // Every recorded request must carry an Authorization header that ends in the stored token;
  // ends_with lets a scheme word come before it.
  for (const auto& request : gateway_->requests()) {
    bool authorized = false;
    for (const auto& [name, value] : request.headers)
      authorized |= name == "Authorization" && value.ends_with("contract-token");
    EXPECT_TRUE(authorized) << request.route;
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, SignContarctRepositoryTest,
                         ::testing::Values(InternalEnvironment::local, InternalEnvironment::staging));

}  // namespace
}  // namespace talvex
