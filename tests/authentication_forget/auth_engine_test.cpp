// The authentication step engine: one level-of-trust step per call, its screen over the nib named
// after its class, and the end of the list.
#include <type_traits>
#include <typeinfo>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_nibs.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/location_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/national_id_or_passport_expiration_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/same_udid_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"
#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "authentication_forget/silent_authentication_repository.h"
#include "platform/device/capture_device.h"
#include "platform/ui/nib.h"
#include "uikit/base_screen_support.h"
#include "uikit/scoped_bundle.h"

namespace talvex::testing {
namespace {

// The dynamic type of the screen a pointer holds.
template <class P>
const std::type_info& dynamicType(const P& pointer) {
  const auto& object = *pointer;
  return typeid(object);
}

namespace ui = platform::ui;
using ScreenPtr = std::shared_ptr<ui::UIViewController>;

// Notes the errors it is asked to show.
class AuthCaller : public Screen {
 public:
  void showError(const std::shared_ptr<const TalvexError>& error) override {
    errors.push_back(error->description() + ":" + error->message());
    Screen::showError(error);
  }
  std::vector<std::string> errors;
};

class AuthEngineTest : public BaseScreenTest {
 protected:
  AuthEngineTest() {
    // The face screen opens no capture screen over the stack the tests look at.
    platform::device::AVCaptureDevice::setAuthorizationStatus(platform::device::AVAuthorizationStatus::denied);
    registerAuthenticationNibs();
    registerSilentAuthentication(engine_, repository_);
    navigation_ = presentFramework(caller_);
  }
  ~AuthEngineTest() override {
    repository_->finishAll();
    pump();
    DIContainer::shared().removeAll();
    platform::device::AVCaptureDevice::resetForTesting();
  }

  void setSteps(std::initializer_list<std::optional<std::int64_t>> ids) {
    std::vector<AuthenticationStepModel> steps;
    for (auto id : ids) steps.push_back(AuthenticationStepModel::withId(id));
    engine_->setConfigurationSteps(steps);
    engine_->setDynamicSteps(steps);
  }
  std::vector<ScreenPtr> pushed() const {
    auto stack = navigation_->viewControllers();
    return {stack.begin() + 1, stack.end()};
  }
  // The shown step has succeeded, some time after its screen came in.
  bool next() {
    advance(1);
    bool finished = engine_->navigateToNextStep(caller_);
    pump();
    return finished;
  }

  std::shared_ptr<AuthCaller> caller_ = std::make_shared<AuthCaller>();
  std::shared_ptr<ui::UINavigationController> navigation_;
  std::shared_ptr<AuthenticationConfigurationsViewModel> engine_ =
      std::make_shared<AuthenticationConfigurationsViewModel>();
  std::shared_ptr<SilentAuthenticationRepository> repository_ = std::make_shared<SilentAuthenticationRepository>();
};

struct KindCase {
  std::int64_t id;
  const std::type_info& screen;
  const char* nib;
};

TEST_F(AuthEngineTest, EachKindPushesItsScreenOverTheNibNamedAfterItsClass) {
  const KindCase cases[] = {
      {1, typeid(FaceAuthenticationViewController), "FaceAuthenticationViewController"},
      {2, typeid(EmailAuthenticationViewController), "EmailAuthenticationViewController"},
      {3, typeid(PhoneAuthenticationViewController), "PhoneAuthenticationViewController"},
      {4, typeid(PasswordAuthenticationViewController), "PasswordAuthenticationViewController"},
      {5, typeid(SecurityQuestionAuthenticationViewController), "SecurityQuestionAuthenticationViewController"},
      {6, typeid(NationalIDOrPassportExpirationAuthenticationViewController),
       "NationalIDOrPassportExpirationAuthenticationViewController"},
      {7, typeid(SameUDIDAuthenticationViewController), "SameUDIDAuthenticationViewController"},
      {8, typeid(LocationAuthenticationViewController), "LocationAuthenticationViewController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nib);
    navigation_->popToRootViewController(false);
    setSteps({c.id, 2});
    EXPECT_FALSE(next());
    ASSERT_EQ(pushed().size(), 1u);
    const auto& screen = *pushed()[0];
    EXPECT_EQ(typeid(screen), c.screen);
    EXPECT_EQ(screen.nibName(), c.nib);
    EXPECT_EQ(screen.nibBundle(), frameworkBundle());
    ASSERT_EQ(engine_->dynamicSteps().size(), 1u);
    EXPECT_EQ(engine_->dynamicSteps()[0].authenticationStepId, 2);
  }
  EXPECT_EQ(engine_->configurationSteps().size(), 2u);
  EXPECT_TRUE(caller_->errors.empty());
}

TEST_F(AuthEngineTest, WalksTheListThenSaysItIsFinished) {
  setSteps({4, 3});
  EXPECT_FALSE(next());
  EXPECT_EQ(dynamicType(pushed().back()), typeid(PasswordAuthenticationViewController));
  EXPECT_FALSE(next());
  EXPECT_EQ(dynamicType(pushed().back()), typeid(PhoneAuthenticationViewController));
  EXPECT_TRUE(next());
  EXPECT_TRUE(next()) << "an empty list stays finished";
  EXPECT_EQ(pushed().size(), 2u);
  EXPECT_EQ(engine_->configurationSteps().size(), 2u) << "the server's list is kept";
}

TEST_F(AuthEngineTest, StepsWithoutAScreenArePassedOverAtOnce) {
  // Between screens: the password screen is followed by the phone screen in one call.
  setSteps({4, 9, 10, std::nullopt, 11, 0, 3, 9});
  EXPECT_FALSE(next());
  EXPECT_EQ(dynamicType(pushed().back()), typeid(PasswordAuthenticationViewController));
  EXPECT_FALSE(next());
  EXPECT_EQ(dynamicType(pushed().back()), typeid(PhoneAuthenticationViewController));
  // After the last screen: a trailing step without a screen does not hold the end back.
  EXPECT_TRUE(next());
  EXPECT_EQ(pushed().size(), 2u);
  EXPECT_TRUE(engine_->dynamicSteps().empty());
  EXPECT_TRUE(caller_->errors.empty());

  // Only steps without a screen: finished at the first call.
  navigation_->popToRootViewController(false);
  setSteps({9, std::nullopt, 10});
  EXPECT_TRUE(next());
  EXPECT_TRUE(pushed().empty());
}

TEST_F(AuthEngineTest, ACallerOutsideANavigationControllerLosesItsStep) {
  setSteps({4, 3});
  auto loose = std::make_shared<AuthCaller>();
  EXPECT_FALSE(engine_->navigateToNextStep(loose));
  pump();
  EXPECT_TRUE(pushed().empty());
  ASSERT_EQ(engine_->dynamicSteps().size(), 1u);
  EXPECT_EQ(engine_->dynamicSteps()[0].authenticationStepId, 3);
  EXPECT_TRUE(loose->errors.empty());
}

TEST_F(AuthEngineTest, AScreenMissingFromTheBuildShowsAnErrorAndUsesUpTheStep) {
  ScopedBundle emptyBundle;  // a framework bundle in which no authentication nib is registered
  setSteps({4, 3});
  EXPECT_FALSE(next());
  EXPECT_TRUE(pushed().empty());
  EXPECT_EQ(caller_->errors, std::vector<std::string>{"TalvexFramework.UnExpectedError:unExpectedError"});
  EXPECT_TRUE(popup());
  ASSERT_EQ(engine_->dynamicSteps().size(), 1u);

  // A plain screen gets no popup, and nothing traps.
  auto plain = std::make_shared<ui::UIViewController>();
  auto stack = ui::UINavigationController::make(plain);
  EXPECT_FALSE(engine_->navigateToNextStep(plain));
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_TRUE(engine_->navigateToNextStep(plain));
}

// The step view models hold the engine that their screens move on: the password step's screen,
// opened by the engine, gets a view model over that engine, and the engine reached through the
// view model opens the next step.
TEST_F(AuthEngineTest, AStepViewModelReachesTheEngineItWasGiven) {
  setSteps({4, 2});
  EXPECT_FALSE(next());
  ASSERT_EQ(pushed().size(), 1u);
  auto password = std::dynamic_pointer_cast<PasswordAuthenticationViewController>(pushed().back());
  ASSERT_TRUE(password);
  std::shared_ptr<AuthenticationStepViewModel> model = password->screenViewModel();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->authenticationConfigurationsViewModel(), engine_);

  // A view model given no engine has none; given one, it reaches that one.
  model->setAuthenticationConfigurationsViewModel(nullptr);
  EXPECT_EQ(model->authenticationConfigurationsViewModel(), nullptr);
  model->setAuthenticationConfigurationsViewModel(engine_);
  advance(1);  // the first push has ended
  EXPECT_FALSE(model->authenticationConfigurationsViewModel()->navigateToNextStep(password));
  pump();
  ASSERT_EQ(pushed().size(), 2u);
  EXPECT_EQ(dynamicType(pushed().back()), typeid(EmailAuthenticationViewController));
  auto email = std::dynamic_pointer_cast<EmailAuthenticationViewController>(pushed().back());
  ASSERT_TRUE(email);
  EXPECT_EQ(email->screenViewModel()->authenticationConfigurationsViewModel(), engine_);
}

}  // namespace
}  // namespace talvex::testing
