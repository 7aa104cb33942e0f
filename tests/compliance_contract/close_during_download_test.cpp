// The framework closed while a document downloads (the terms template, a contract section, the
// whole contract): the download stops and its partial file is gone when the close returns, as the
// documents that came whole go with the close; the closed screen hears of the stopped download and
// raises no popup. A reply that comes after the close starts no download.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/talvex.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/app_home.h"
#include "platform/reactive/passthrough_subject.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "uikit/gateway_screen_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::dispatch::RunLoop;

// The download files in the documents folder: a download's body streams into one until it ends.
std::vector<std::string> downloadFiles() {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(platform::foundation::documentsDirectory(), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".download-")) names.push_back(name);
  }
  return names;
}

using CloseDuringDownloadTest = GatewayScreenTest;

TEST_F(CloseDuringDownloadTest, TheCloseStopsTheDownloadAndLeavesNoPartialFile) {
  // The download held by the gateway far past the test's deadlines.
  const json held = {{"delayMs", 120000}, {"file", "%PDF-1.4 never sent"}};
  struct Case {
    const char* what;
    TalvexMode mode;
    json routes;
    std::string heldRoute;
    // What the applicant does before the held download starts.
    std::function<void()> reach;
  };
  const json terms = {
      {"registrationStepId", 10}, {"registrationStepName", "Terms"}, {"organizationRegStepSettings", json::array()}};
  const Case cases[] = {
      {"terms template",
       TalvexMode::onboarding,
       {{"/Configuration/GetStepsConfiguration", {{"body", json::array({terms})}}},
        {"/onboarding/Request/GetCurrentStep",
         {{"body", {{"currentStepSettings", terms}, {"nextStepSettings", nullptr}, {"status", 1}}}}},
        {"/onboarding/TermsAndConditionFile/GetTemplateById/*", held}},
       "/onboarding/TermsAndConditionFile/GetTemplateById/12",
       nullptr},
      {"contract section",
       TalvexMode::signContarct,
       {{"/SignContractRequest/GetCurrentTextTemplate", held}},
       "/SignContractRequest/GetCurrentTextTemplate",
       nullptr},
      {"whole contract",
       TalvexMode::signContarct,
       {{"/SignContractRequest/GetVekSignContractVersion",
         {{"body",
           {{"contractID", 4},
            {"contractVersionNumber", 1},
            {"contractVersionDetailModel", json::array({{{"sectionOrder", 1}, {"signContractTextEnum", 1}}})}}}}},
        {"/SignContractRequest/GetSignContractFile", held}},
       "/SignContractRequest/GetSignContractFile",
       [this] {
         std::shared_ptr<CustomButton> approve;
         ASSERT_TRUE(waitFor([&] {
           auto navigation =
               std::dynamic_pointer_cast<ui::UINavigationController>(presenter_->presentedViewController());
           auto contract = std::dynamic_pointer_cast<LowRiskVekContractViewController>(
               navigation ? navigation->topViewController() : nullptr);
           approve = contract ? contract->confirmButton.lock() : nullptr;
           return approve && approve->isEnabled();
         })) << "the section never opened";
         ASSERT_TRUE(approve->tap());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gateway_->clearRequests();
    useScenario(json{{"routes", c.routes}}.dump());
    unregisterBundleFonts();
    auto framework = Talvex::initViewController(TalvexInitModel({.tenantId = "tenant",
                                                                 .tenantSecret = "secret",
                                                                 .localizationCode = LocalizationEnum::en,
                                                                 .talvexCallBack = host_,
                                                                 .talvexMode = c.mode,
                                                                 .skipTutorial = true,
                                                                 .levelOffTrustId = "lot-1",
                                                                 .applicantId = "applicant-1",
                                                                 .isEgyptionNationalId = true,
                                                                 .contractTemplateId = 12}),
                                                presenter_);
    presenter_->present(framework, false);
    if (c.reach) c.reach();
    ASSERT_TRUE(waitFor([&] { return calls(c.heldRoute) == 1 && !downloadFiles().empty(); }))
        << "the download never started; asked: " << ::testing::PrintToString(routes())
        << " on top: " << window_->topViewController()->className();

    auto screen = std::dynamic_pointer_cast<BaseViewController>(
        std::static_pointer_cast<ui::UINavigationController>(framework)->topViewController());
    ASSERT_TRUE(screen && screen->viewModel && screen->viewModel->error());
    // Heard on the main queue after the screen itself has heard it.
    bool failed = false;
    auto heard = screen->viewModel->error()
                     ->receive(platform::dispatch::DispatchQueue::main())
                     .sink([&](const std::shared_ptr<const TalvexError>&) { failed = true; });
    ::testing::internal::CaptureStdout();
    const bool closed = closeFramework();
    // What a host that exits right after the close leaves: nothing of the download.
    const auto leftAtTheClose = downloadFiles();
    // The stopped download fails on the closed screen, which raises no popup.
    const bool removed =
        RunLoop::main().runUntil([&] { return downloadFiles().empty() && failed; }, std::chrono::seconds(20));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(leftAtTheClose.empty()) << "left when the close returned: " << ::testing::PrintToString(leftAtTheClose);
    EXPECT_TRUE(removed) << "left: " << ::testing::PrintToString(downloadFiles()) << (failed ? "" : "; no failure");
    EXPECT_EQ(printed, "");
  }
}

// The terms template's id is asked for first: when its answer comes after the close, the template
// is not fetched.
class HeldTermsRepository final : public TermsAndConditionsRepository {
 public:
  platform::reactive::AnyPublisher<GetOrganizationTermsFileIdResponseModel> getOrganizationTermsFileId() override {
    return ids.eraseToAnyPublisher();
  }
  platform::reactive::AnyPublisher<std::filesystem::path> getTermsAndConditionsFile(std::int64_t id) override {
    downloadsAsked.push_back(id);
    return files.eraseToAnyPublisher();
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> agreeTermsAndConditions(
      const AgreeTermsAndConditionsUseCaseParams&) override {
    return platform::reactive::PassthroughSubject<EmptyResponseModel>().eraseToAnyPublisher();
  }
  platform::reactive::PassthroughSubject<GetOrganizationTermsFileIdResponseModel> ids;
  platform::reactive::PassthroughSubject<std::filesystem::path> files;
  std::vector<std::int64_t> downloadsAsked;
};

TEST(TermsClosedBeforeTheIdTest, AnIdThatComesAfterTheCloseFetchesNoTemplate) {
  for (const bool closedFirst : {false, true}) {
    SCOPED_TRACE(closedFirst ? "closed before the id came" : "open when the id came");
    auto repository = std::make_shared<HeldTermsRepository>();
    auto model = std::make_shared<TermsAndConditionsViewModel>(
        nullptr, std::make_shared<GetTermsAndConditionsFileUseCase>(repository),
        std::make_shared<GetOrganizationTermsFileIdUseCase>(repository),
        std::make_shared<AgreeTermsAndConditionsUseCase>(repository));
    platform::reactive::PassthroughSubject<TermsAndConditionsInput::Case> input;
    platform::reactive::Cancellables cancellables;
    model->transform(input.eraseToAnyPublisher(), cancellables).sink([](const auto&) {}).store(cancellables);
    input.send(TermsAndConditionsInput::GetFile{});
    if (closedFirst) model->frameworkClosed();
    repository->ids.send(GetOrganizationTermsFileIdResponseModel{.id = 12});
    EXPECT_EQ(model->fileId(), 12);
    EXPECT_EQ(repository->downloadsAsked, closedFirst ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{12});
    // The requests end, and with them what they hold of the model.
    repository->ids.send(platform::reactive::Completion::finished());
    repository->files.send(platform::reactive::Completion::finished());
  }
}

}  // namespace
}  // namespace talvex::testing
