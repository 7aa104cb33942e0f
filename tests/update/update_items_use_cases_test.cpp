// The item updates' calls (security questions, location, passport, national ID) as they go on the
// wire, and what their use cases put in them: an upload carries the image text and a customer id
// only when one is given, never an update step.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"
#include "TalvexFramework/flows/update/hub/update_request.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/networking/request/internal/parameter_value_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "platform/foundation/data.h"
#include "platform/reactive/just.h"

namespace talvex {
namespace {

using Json = nlohmann::json;
using platform::reactive::AnyPublisher;

// The body of a request as JSON: null without one.
Json bodyOf(const RequestProtocol& request) {
  // The parameters come in three shapes: none gives JSON null, a `Parameters` map goes through
  // `ParameterValue` into JSON, and an encodable is parsed from its own encoded JSON text, so
  // map-built and encodable bodies can be compared as the same kind of value.
  const auto parameters = request.parameters();
  if (std::holds_alternative<std::monostate>(parameters)) return nullptr;
  if (const auto* map = std::get_if<Parameters>(&parameters)) return Json(ParameterValue(*map));
  // When the encodable yields no JSON text, "null" is parsed instead, so such a body reads the
  // same as no body at all.
  return Json::parse(std::get<std::shared_ptr<const Encodable>>(parameters)->encodedJSON().value_or("null"));
}

// One request as the recording manager saw it: its path and its body in the form `bodyOf` gives.
struct Sent {
  std::string path;
  Json body;
};

// Answers every request at once with `reply` and keeps what was sent.
class RecordingRequestManager final : public RequestManagerProtocol {
 public:
  // The item updates reach the network only through `requestData`, so no API or token manager is
  // needed here.
  std::shared_ptr<APIManagerProtocol> apiManager() const override { return nullptr; }
  std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager() const override { return nullptr; }
  // Token calls are not expected from the item updates, so they fail the test through `unused`.
  AnyPublisher<TokenResponseModel> generateToken(const RequestProtocol&) override {
    return unused<TokenResponseModel>();
  }
  AnyPublisher<TokenResponseModel> generateForgetToken(const RequestProtocol&) override {
    return unused<TokenResponseModel>();
  }
  // Records the request before answering, so `sent` keeps the order of the calls; `reply` is read
  // at call time, so changing it between runs changes only the later answers. `Just` emits that
  // one value and then finishes, all before `sink` returns.
  AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol& request) override {
    sent.push_back({request.path(), bodyOf(request)});
    return platform::reactive::Just(platform::foundation::dataFromText(reply)).eraseToAnyPublisher();
  }
  AnyPublisher<platform::foundation::Data> requestDataForForgetFlow(const RequestProtocol&) override {
    return unused<platform::foundation::Data>();
  }
  AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol&, const std::string&) override {
    return unused<std::filesystem::path>();
  }

  // Default reply; tests set it before the calls that need another one.
  std::string reply = "{}";
  std::vector<Sent> sent;

 private:
  // Marks the test failed but lets it go on, handing back a default-constructed publisher.
  template <class T>
  static AnyPublisher<T> unused() {
    ADD_FAILURE() << "the item updates make no such call";
    return AnyPublisher<T>();
  }
};

// Checks each item request on its own, with no manager: method, path, no query items, body,
// encoding, authorization and no multipart.
TEST(UpdateItemsRequestTest, QuestionLocationAndDocumentCallsOnTheWire) {
  struct Case {
    const char* name;
    UpdateRequest request;
    bool post;
    std::string path;
    Json body;  // null: no body
  };
  // One upload model with the empty image text and no customer id serves all three upload cases,
  // so each of their bodies is just `{"image": ""}`.
  UploadDocumentRequestModel upload;
  upload.image = "";
  const std::vector<Case> cases = {
      {"questions", UpdateRequest::getSecurityQuestions(), false,
       "/update/UpdateSecurityQuestionsInfo/GetActiveSecurityQuestionsDropdown", nullptr},
      {"answers",
       UpdateRequest::submitSecurityQuestions(
           {.questions = {{.securityQuestionId = 12, .answer = "b"}, {.securityQuestionId = 11, .answer = "a"}}}),
       true, "/update/UpdateSecurityQuestionsInfo/Update",
       Json::parse(R"([{"securityQuestionId": 12, "answer": "b"}, {"securityQuestionId": 11, "answer": "a"}])")},
      {"location",
       UpdateRequest::updatLocationInfo({.latitude = "30.0444", .longitude = "-31.5"}),
       true,
       "/update/UpdateLocationInfo/Update",
       {{"latitude", "30.0444"}, {"longitude", "-31.5"}}},
      {"front",
       UpdateRequest::uploadFrontImage(upload),
       true,
       "/update/UpdateNationalId/UploadFrontImage",
       {{"image", ""}}},
      {"approve front",
       UpdateRequest::approveFrontImage({.fullNameEn = "x", .firstNameEn = "", .familyNameEn = "y"}),
       true,
       "/update/UpdateNationalId/ApproveFrontImage",
       {{"firstNameEn", ""}, {"fullNameEn", ""}, {"familyNameEn", ""}}},
      {"back",
       UpdateRequest::uploadBackImage(upload),
       true,
       "/update/UpdateNationalId/UploadBackImage",
       {{"image", ""}}},
      {"approve back", UpdateRequest::approveBackImage(), true, "/update/UpdateNationalId/ApproveBackImage", nullptr},
      {"passport",
       UpdateRequest::uploadPassportImage(upload),
       true,
       "/update/UpdatePassport/UploadPassportImage",
       {{"image", ""}}},
      {"approve passport", UpdateRequest::approvePassportImage({.fullNameAR = std::nullopt}), true,
       "/update/UpdatePassport/Approve", Json::object()},
  };
  for (const auto& c : cases) {
    // Puts the case's name into every failure message from this pass of the loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.request.isPost(), c.post);
    EXPECT_EQ(c.request.path(), c.path);
    EXPECT_TRUE(c.request.queryItems().empty());
    // A `nullptr` in the case means the request carries no body, and `bodyOf` returns JSON null
    // for exactly that.
    EXPECT_EQ(bodyOf(c.request), c.body);
    // Only the answers request is encodable: its body is a top-level JSON array in the order given
    // (id 12 before 11), where every other body is a map.
    EXPECT_EQ(c.request.isEncodable(), std::string(c.name) == "answers");
    EXPECT_TRUE(c.request.needsAuthorization());
    EXPECT_FALSE(c.request.isMultipart());
  }
}

// Each test starts from an emptied shared container holding the recording manager and the update
// registrations, and the destructor empties it again for whatever runs next.
class UpdateItemsUseCasesTest : public ::testing::Test {
 protected:
  UpdateItemsUseCasesTest() {
    auto& container = DIContainer::shared();
    container.removeAll();
    container.registerService<RequestManagerProtocol>(manager_, "RequestManagerProtocol");
    registerUpdateDependencies();
  }
  ~UpdateItemsUseCasesTest() override { DIContainer::shared().removeAll(); }

  template <class UseCase>
  int run(const char* key, const typename UseCase::ParamsType& params) {
    int replies = 0;
    auto held = DIContainer::shared().resolve<UseCase>(key)->execute(params).sink(
        [](const platform::reactive::Completion& end) { EXPECT_FALSE(end.isFailure()); },
        [&replies](const auto&) { ++replies; });
    return replies;
  }

  // One manager per test, so every `run` in a test appends to the same `sent` list.
  std::shared_ptr<RecordingRequestManager> manager_ = std::make_shared<RecordingRequestManager>();
};

TEST_F(UpdateItemsUseCasesTest, UploadsCarryTheImageAndOnlyAGivenCustomerIdAndApprovalsTheirRecords) {
  manager_->reply = R"({"isSuccess": true})";
  // A capture file that cannot be read still sends the upload, with the empty image text.
  EXPECT_EQ(run<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase",
                                               {.customerId = std::nullopt, .image = "file:///nowhere.png"}),
            1);
  // A given customer id "77" appears in the body beside the image, and an image text that is not a
  // URL is sent as the empty text.
  EXPECT_EQ(run<UpdateNationalIdUploadBackImageUseCase>("UpdateNationalIdUploadBackImageUseCase",
                                                        {.customerId = "77", .image = "not a url"}),
            1);
  EXPECT_EQ(run<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase", {.image = ""}), 1);
  manager_->reply = "{}";
  // Worked example: " Omar  Nabil" is sent unchanged as `fullNameEn`, while the leading space and
  // the double space are dropped from the split parts, leaving "Omar" and "Nabil".
  EXPECT_EQ(
      run<UpdateNationalIdApproveFrontUseCase>("UpdateNationalIdApproveFrontUseCase", {.fullNameEn = " Omar  Nabil"}),
      1);
  // The back approval takes no parameters and sends no body (null in the expected list).
  EXPECT_EQ(run<UpdateNationalIdApproveBackUseCase>("UpdateNationalIdApproveBackUseCase", {}), 1);
  // The Arabic name always travels: the empty text for an absent one.
  EXPECT_EQ(run<ApproveUpdatePassportUseCase>("ApproveUpdatePassportUseCase", {.fullNameAR = std::nullopt}), 1);

  // Expected requests in the order of the calls above, since `sent` records in call order.
  const std::vector<std::pair<std::string, Json>> expected = {
      {"/update/UpdateNationalId/UploadFrontImage", {{"image", ""}}},
      {"/update/UpdateNationalId/UploadBackImage", {{"customerId", "77"}, {"image", ""}}},
      {"/update/UpdatePassport/UploadPassportImage", {{"image", ""}}},
      {"/update/UpdateNationalId/ApproveFrontImage",
       {{"fullNameEn", " Omar  Nabil"}, {"firstNameEn", "Omar"}, {"familyNameEn", "Nabil"}}},
      {"/update/UpdateNationalId/ApproveBackImage", nullptr},
      {"/update/UpdatePassport/Approve", {{"fullNameAr", ""}}},
  };
  // The size check comes first, so the indexing below stays within both lists.
  ASSERT_EQ(manager_->sent.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(manager_->sent[i].path, expected[i].first);
    EXPECT_EQ(manager_->sent[i].body, expected[i].second) << expected[i].first;
  }
}

// Every item use case must hold the very repository the container hands out under
// "UpdateRerpository".
TEST_F(UpdateItemsUseCasesTest, TheItemsEntriesShareTheUpdateRepository) {
  auto& container = DIContainer::shared();
  const auto repository = container.resolve<UpdateRerpository>("UpdateRerpository");
  // Compares shared pointers, so the check is about the same instance, not equal contents.
  const auto same = [&](const auto& useCase) { return useCase->repository() == repository; };
  EXPECT_TRUE(same(container.resolve<GetUpdateSecuirtyQuestionsUseCase>("GetUpdateSecuirtyQuestionsUseCase")));
  EXPECT_TRUE(same(container.resolve<SubmitUpdateSecuirtyQuestionsUseCase>("SubmitUpdateSecuirtyQuestionsUseCase")));
  EXPECT_TRUE(same(container.resolve<SendUpdateLocationInfoUseCase>("SendUpdateLocationInfoUseCase")));
  EXPECT_TRUE(same(container.resolve<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase")));
  EXPECT_TRUE(same(container.resolve<UpdateNationalIdApproveFrontUseCase>("UpdateNationalIdApproveFrontUseCase")));
  EXPECT_TRUE(
      same(container.resolve<UpdateNationalIdUploadBackImageUseCase>("UpdateNationalIdUploadBackImageUseCase")));
  EXPECT_TRUE(same(container.resolve<UpdateNationalIdApproveBackUseCase>("UpdateNationalIdApproveBackUseCase")));
  EXPECT_TRUE(same(container.resolve<IsTranslationEnableldUseCase>("IsTranslationEnableldUseCase")));
  EXPECT_TRUE(same(container.resolve<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase")));
  EXPECT_TRUE(same(container.resolve<ApproveUpdatePassportUseCase>("ApproveUpdatePassportUseCase")));
}

}  // namespace
}  // namespace talvex
