// Fixtures of the onboarding step engine's tests: the step screens registered in the framework
// bundle (each build noted on the main queue), a caller screen that records the popups it is
// asked to show, and a fixture that puts that caller at the root of the framework's navigation
// controller.
#ifndef TESTS_CORE_ENGINE_TEST_SUPPORT_H_
#define TESTS_CORE_ENGINE_TEST_SUPPORT_H_

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/core/steps/step_model.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/aml_check/aml_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_repository.h"
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/cso_check/cso_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_repository.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_selection_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/ntra_check/ntra_check_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_repository.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/register_face_recognition_dependencies.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_controller.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/register_personal_confirmation_dependencies.h"
#include "platform/reactive/just.h"
#include "platform/ui/nib.h"
#include "support/contact_steps_support.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {

// Screens built by the registered scenes and nibs, counted from any thread's point of view.
inline std::atomic<int>& screensBuilt() {
  static std::atomic<int> count{0};
  return count;
}
// Runs (on the main queue) each time a registered scene builds a screen.
inline std::function<void()>& onScreenBuilt() {
  static std::function<void()> hook;
  return hook;
}

template <class T>
void registerTestScene(const char* storyboard, const char* scene) {
  platform::ui::UIStoryboard::registerScene(storyboard, frameworkBundle().get(), scene, [] {
    ++screensBuilt();
    if (onScreenBuilt()) onScreenBuilt()();
    return std::make_shared<T>();
  });
}

inline void registerTestNib(const char* name) {
  platform::ui::UINib::registerNib(name, frameworkBundle().get(), [](platform::ui::UIResponder*) {
    return std::vector<std::shared_ptr<platform::ui::UIView>>{std::make_shared<platform::ui::UIView>()};
  });
}

// The scenes and nibs of every step screen, in the current framework bundle.
inline void registerStepScreens() {
  registerTestScene<NationalIdPreScanViewController>(kPersonalConfirmationStoryboardName,
                                                     "NationalIdPreScanViewController");
  registerTestScene<PassportPreScanViewController>(kPersonalConfirmationStoryboardName,
                                                   "PassportPreScanViewController");
  registerTestScene<NationalIdOrPassportViewController>(kPersonalConfirmationStoryboardName,
                                                        "NationalIdOrPassportViewController");
  registerTestScene<FaceRecognitionPrescanViewController>(kFaceRecognitionStoryboardName,
                                                          "FaceRecognitionPrescanViewController");
  registerTestScene<AddMobileNumberViewController>(kMobileVerificationStoryboardName, "MobileNumberViewController");
  registerTestScene<AddEmailViewController>(kEmailVerificationStoryboardName, "AddEmailViewController");
  registerTestScene<ElectronicSignatureSelectionViewController>(kElectronicSignatureStoryboardName,
                                                                "ElectronicSignatureSelectionViewController");
  // The built step screens come with their own nibs.
  registerPasswordNib();
  registerDeviceLocationNib();
  registerSecurityQuestionsScene();
  // The checks start their request when they load: plain nibs keep them still here.
  for (const char* nib : {"AMLCheckViewController", "NTRACheckViewController", "CSOCheckViewController"}) {
    registerTestNib(nib);
  }
  registerTermsAndConditionsNib();
}

// A request manager whose requests stay unanswered until finishAll() ends them (with a failure
// that is no TalvexError), so that nothing a step screen started outlives the test.
class UnansweredRequestManager final : public RequestManagerProtocol {
 public:
  std::shared_ptr<APIManagerProtocol> apiManager() const override { return nullptr; }
  std::shared_ptr<AccessTokenManagerProtocol> accessTokenManager() const override { return nullptr; }
  platform::reactive::AnyPublisher<TokenResponseModel> generateToken(const RequestProtocol&) override {
    return pending<TokenResponseModel>();
  }
  platform::reactive::AnyPublisher<TokenResponseModel> generateForgetToken(const RequestProtocol&) override {
    return pending<TokenResponseModel>();
  }
  platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol&) override {
    return pending<platform::foundation::Data>();
  }
  platform::reactive::AnyPublisher<platform::foundation::Data> requestDataForForgetFlow(
      const RequestProtocol&) override {
    return pending<platform::foundation::Data>();
  }
  platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol&,
                                                                       const std::string&) override {
    return pending<std::filesystem::path>();
  }
  void finishAll() {
    std::vector<std::function<void()>> ends;
    {
      std::lock_guard lock(mutex_);
      ends.swap(ends_);
    }
    for (auto& end : ends) end();
  }

 private:
  struct Unanswered : platform::Error {
    std::string description() const override { return "unanswered"; }
  };
  template <class T>
  platform::reactive::AnyPublisher<T> pending() {
    platform::reactive::PassthroughSubject<T> subject;
    std::lock_guard lock(mutex_);
    ends_.push_back(
        [subject] { subject.send(platform::reactive::Completion::failure(std::make_shared<const Unanswered>())); });
    return subject.eraseToAnyPublisher();
  }
  std::mutex mutex_;
  std::vector<std::function<void()>> ends_;
};

// What step screens resolve when they are built: a shared engine and the modules' registry
// entries, over a request manager that never answers.
inline std::shared_ptr<UnansweredRequestManager> registerStepModuleEntries() {
  AppConfigurationsViewModel::setShared(std::make_shared<AppConfigurationsViewModel>(nullptr, nullptr));
  auto& container = DIContainer::shared();
  auto manager = std::make_shared<UnansweredRequestManager>();
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");
  registerAMLCheckDependencies(container);
  registerNTRACheckDependencies(container);
  registerCsoCheckDependencies(container);
  registerTermsAndConditionsDependencies(container);
  ElectronicSignatureDI::registerDependencies(container);
  return manager;
}

// A step as the server sends it: its id, its document settings and its name.
inline StepModel step(std::int64_t id, std::optional<std::vector<std::int64_t>> settings = std::nullopt,
                      std::optional<std::string> name = std::nullopt) {
  StepModel model{.registrationStepID = id, .registrationStepName = std::move(name)};
  model.stepType = fromRawValue<StepType>(id);
  if (settings) {
    model.organizationRegStepSettings.emplace();
    for (auto setting : *settings) model.organizationRegStepSettings->push_back({setting, "setting"});
  }
  return model;
}
inline std::vector<StepModel> steps(std::initializer_list<std::int64_t> ids) {
  std::vector<StepModel> list;
  for (auto id : ids) list.push_back(step(id));
  return list;
}
inline std::vector<std::optional<std::int64_t>> idsOf(const std::vector<StepModel>& list) {
  std::vector<std::optional<std::int64_t>> ids;
  for (const auto& model : list) ids.push_back(model.registrationStepID);
  return ids;
}

// The calling screen: notes each popup it is asked for, with whether its loader was shown then.
class Caller : public Screen {
 public:
  void showRegistrationSuccessPopup() override {
    note("registration");
    Screen::showRegistrationSuccessPopup();
  }
  void showStepSuccessPopup() override {
    note("stepSuccess");
    Screen::showStepSuccessPopup();
  }
  void showError(const std::shared_ptr<const TalvexError>& error) override {
    note("error:" + error->description() + ":" + error->message());
    Screen::showError(error);
  }
  bool loaderShown() { return activityIndicatorView()->superview() != nullptr; }

  std::vector<std::string> events;
  std::vector<bool> loaderAtEvent;

 private:
  void note(std::string event) {
    events.push_back(std::move(event));
    loaderAtEvent.push_back(loaderShown());
  }
};

// Answers at once, for step screens that ask the gateway as they load.
class LocalSecurityQuestionsRepository : public SecurityQuestionsRepository {
 public:
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getQuestions() override {
    return platform::reactive::Just(std::vector<SecurityQuestionModel>{{1, "One?"}, {2, "Two?"}, {3, "Three?"}})
        .eraseToAnyPublisher();
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> submitQuestions(
      const std::vector<AnswerdQuestionModel>&) override {
    return platform::reactive::Just(EmptyResponseModel{}).eraseToAnyPublisher();
  }
};

class EngineTest : public BaseScreenTest {
 protected:
  EngineTest() {
    // The built step screens take their view models' use cases from the registry; none of them
    // reaches a gateway here.
    DIContainer::registerDependencies();
    auto silent = std::make_shared<LocalSecurityQuestionsRepository>();
    DIContainer::shared().registerService<GetSecuirtyQuestionsUseCase>(
        std::make_shared<GetSecuirtyQuestionsUseCase>(silent), "GetSecuirtyQuestionsUseCase");
    DIContainer::shared().registerService<SubmitSecuirtyQuestionsUseCase>(
        std::make_shared<SubmitSecuirtyQuestionsUseCase>(silent), "SubmitSecuirtyQuestionsUseCase");
    // The document screens resolve their use cases when they are built.
    auto& container = DIContainer::shared();
    container.registerService<RequestManagerProtocol>(std::make_shared<RequestManager>(nullptr, nullptr),
                                                      "RequestManagerProtocol");
    container.registerService<CustomerSharedData>(std::make_shared<CustomerSharedData>(), "CustomerSharedData");
    registerPersonalConfirmationDependencies();
    registerFaceRecognitionDependencies();
    registerStepScreens();
    unanswered_ = registerStepModuleEntries();
    registerAnsweredContactSteps();
    screensBuilt() = 0;
  }
  ~EngineTest() override {
    onScreenBuilt() = nullptr;
    unanswered_->finishAll();
    AppConfigurationsViewModel::setShared(nullptr);
    DIContainer::shared().removeAll();
  }

  void setHostOptions(std::optional<StepType> exitStep, std::optional<TalvexForcedDocumentType> forced = std::nullopt) {
    Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                           .tenantSecret = "secret",
                                                           .localizationCode = LocalizationEnum::en,
                                                           .talvexCallBack = host_,
                                                           .talvexMode = TalvexMode::onboarding,
                                                           .isEgyptionNationalId = true,
                                                           .forcedDocumentType = forced,
                                                           .exitStep = exitStep}));
  }
  // Closes the popup shown over the caller, if any.
  void closePopup() {
    advance(1);
    if (auto shown = popup()) shown->dismiss(false);
    advance(1);
  }
  // Shows the caller at the root of the framework's navigation controller.
  void presentCaller() { navigation_ = presentFramework(caller_); }
  // The screens pushed above the caller, bottom first.
  std::vector<std::shared_ptr<platform::ui::UIViewController>> pushed() const {
    auto stack = navigation_->viewControllers();
    return {stack.begin() + 1, stack.end()};
  }
  template <class T>
  static bool is(const std::shared_ptr<platform::ui::UIViewController>& screen) {
    if (!screen) return false;
    const platform::ui::UIViewController& shown = *screen;
    return typeid(shown) == typeid(T);
  }

  std::shared_ptr<UnansweredRequestManager> unanswered_;
  std::shared_ptr<Caller> caller_ = std::make_shared<Caller>();
  std::shared_ptr<platform::ui::UINavigationController> navigation_;
};

}  // namespace talvex::testing

#endif  // TESTS_CORE_ENGINE_TEST_SUPPORT_H_
