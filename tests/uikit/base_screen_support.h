// Fixtures for the base screen, the popup and the scan-error overlay: a view model whose
// applicant-id replies the test sends, a listener that records the host calls, and a fixture that
// presents a framework navigation controller from a host screen, as a host app does.
#ifndef TESTS_UIKIT_BASE_SCREEN_SUPPORT_H_
#define TESTS_UIKIT_BASE_SCREEN_SUPPORT_H_

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/config/talvex_callback.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/navigation_controller.h"
#include "uikit/uikit_test_support.h"

namespace talvex::testing {

class FakeViewModel : public ViewModel {
 public:
  std::optional<TalvexErrorSubject> error() const override { return error_; }
  void setError(std::optional<TalvexErrorSubject> error) override { error_ = std::move(error); }
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }
  // Each call answers through a new subject, kept in `replies`.
  platform::reactive::AnyPublisher<StringValueResponseModel> getApplicantId() override {
    if (isLoading_) isLoading_->send(true);
    replies.emplace_back();
    return replies.back().eraseToAnyPublisher();
  }

  std::optional<TalvexErrorSubject> error_ = TalvexErrorSubject();
  std::optional<LoadingSubject> isLoading_ = LoadingSubject();
  std::vector<platform::reactive::PassthroughSubject<StringValueResponseModel>> replies;
};

struct HostCalls : TalvexCallBack {
  void talvexDidSucceed(const TalvexSuccessModel& model) override { successes.push_back(model); }
  void talvexDidFail(const TalvexErrorModel& model) override { failures.push_back(model); }
  void didInitializeRequest(const std::string& requestId) override {}
  std::vector<TalvexSuccessModel> successes;
  std::vector<TalvexErrorModel> failures;
};

class Screen : public BaseViewController {
 public:
  explicit Screen(std::shared_ptr<ViewModel> model = nullptr) : model_(std::move(model)) {}
  void viewDidLoad() override {
    viewModel = model_;
    BaseViewController::viewDidLoad();
  }

 private:
  std::shared_ptr<ViewModel> model_;
};

class BaseScreenTest : public platform::ui::testing::UIKitTest {
 protected:
  BaseScreenTest() {
    TalvexLocalizations::shared().setLanguage(LocalizationEnum::en);
    setInitModel("request-7");
    Globales::shared().setCustomerData(nullptr);
  }
  ~BaseScreenTest() override {
    Globales::shared().setTalvexInitModel(std::nullopt);
    Globales::shared().setCustomerData(nullptr);
  }

  void setInitModel(std::optional<std::string> requestId) {
    Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                           .tenantSecret = "secret",
                                                           .localizationCode = LocalizationEnum::en,
                                                           .talvexCallBack = host_,
                                                           .talvexMode = TalvexMode::onboarding,
                                                           .isEgyptionNationalId = true,
                                                           .requestId = std::move(requestId)}));
  }

  // Shows a host screen that presents the framework's navigation controller with `root` at its root.
  std::shared_ptr<platform::ui::UINavigationController> presentFramework(
      const std::shared_ptr<platform::ui::UIViewController>& root) {
    presenter_ = screen("host");
    show(presenter_);
    auto navigation = platform::ui::UINavigationController::make(root);
    navigation->modalPresentationStyle = platform::ui::UIModalPresentationStyle::fullScreen;
    presenter_->present(navigation, false);
    pump();
    return navigation;
  }
  bool frameworkShown() const { return presenter_ && presenter_->presentedViewController() != nullptr; }

  // Closes the framework as a host does between sessions. A dismissal is refused while a transition
  // runs (a push or a popup the test's last step started), so the transitions end first; the clock
  // moves on meanwhile, with a deadline. Returns whether the framework went.
  bool closeFramework() {
    if (!frameworkShown()) return true;
    platform::dispatch::RunLoop::main().runUntil(
        [&] {
          clock_->advance(platform::dispatch::timeInterval(0.5));
          return !window_->isTransitioning();
        },
        std::chrono::seconds(20));
    presenter_->presentedViewController()->dismiss(false);
    pump();
    return !frameworkShown();
  }

  // The popup on top of the window, if one is shown.
  std::shared_ptr<CustomPopupVC> popup() const {
    return std::dynamic_pointer_cast<CustomPopupVC>(window_->topViewController());
  }
  std::shared_ptr<CustomPopupVC> requirePopup() const {
    auto shown = popup();
    EXPECT_TRUE(shown) << "no popup is shown";
    return shown;
  }
  // Taps the popup's main button once its presentation has ended, and lets the dismissals finish.
  void tapFirst(const std::shared_ptr<CustomPopupVC>& shown) {
    ASSERT_TRUE(shown);
    advance(1);
    ASSERT_TRUE(shown->firstButton.lock()->tap());
    advance(1);
  }
  // The same with the second button.
  void tapSecond(const std::shared_ptr<CustomPopupVC>& shown) {
    ASSERT_TRUE(shown);
    advance(1);
    ASSERT_TRUE(shown->secondButton.lock()->tap());
    advance(1);
  }

  std::shared_ptr<HostCalls> host_ = std::make_shared<HostCalls>();
  std::shared_ptr<platform::ui::UIViewController> presenter_;
};

}  // namespace talvex::testing

#endif  // TESTS_UIKIT_BASE_SCREEN_SUPPORT_H_
