// The base class of every screen of the framework. It binds the screen's view model (a loader
// overlay while it loads, an error popup for each failure), shows the popups that end a flow and
// makes the framework's only calls to the host's listener (talvexDidSucceed, talvexDidFail), runs
// the end-of-onboarding request for the applicant id, clears the stored capture data when the
// framework's navigation controller is dismissed, and keeps every screen in the light appearance.
//
// A screen sets `viewModel` before the base viewDidLoad runs, which ends by calling bind():
//
//   void viewDidLoad() override {
//     viewModel = model_;
//     BaseViewController::viewDidLoad();
//     ...
//   }
//   void bind() override {
//     bindLoading();
//     bindError();
//     model_->transform(input_).receive(DispatchQueue::main()).sink(...).store(cancellables);
//   }
//
// Thread contract: main queue only. The view model's subjects may send on any queue: the bindings
// receive on the main queue, and the applicant-id request hops there before it shows a popup or
// calls the host.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_BASE_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_BASE_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/scan_error_view.h"
#include "TalvexFramework/uikit/base/view_model.h"
#include "platform/reactive/cancellable.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class BaseViewController : public platform::ui::UIViewController {
 public:
  BaseViewController() = default;
  // A screen whose view comes from the nib `nibName` of `bundle`.
  BaseViewController(std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
      : UIViewController(std::move(nibName), std::move(bundle)) {}

  std::shared_ptr<ViewModel> viewModel;
  // Every subscription of the screen, the base's and the subclass's, for the screen's life.
  platform::reactive::Cancellables cancellables;
  // Installed as the navigation item's back item at load.
  std::shared_ptr<platform::ui::UIBarButtonItem> backButton;
  // Created empty with the screen; screens place it themselves.
  const std::shared_ptr<platform::ui::UIImageView> backgroundImageView = std::make_shared<platform::ui::UIImageView>();

  // Overlays, each built at first access from the size of the screen's view at that moment:
  // the loader (a light blur with a large spinner in the primary colour), a plain light blur, and
  // the capture-error overlay. Shown by adding them as the top subview, hidden by removing them.
  virtual const std::shared_ptr<platform::ui::UIView>& activityIndicatorView();
  virtual const std::shared_ptr<platform::ui::UIView>& blurView();
  virtual const std::shared_ptr<ScanErrorView>& scanErrorView();

  // Called once at the end of viewDidLoad. The base version binds the error, then the loading flag;
  // overrides replace it and call bindLoading() and bindError() themselves.
  virtual void bind();
  // The loader follows the view model's isLoading: true places it on top, false removes it.
  virtual void bindLoading();
  // Each failure of the view model's error subject is shown with showError while the screen exists.
  virtual void bindError();
  // The error popup: an AuthError shows "exit", which reports talvexDidFail and dismisses the
  // framework; any other error shows "done", which reports talvexDidFail and leaves the flow open,
  // and a close control that reports nothing. The reported message is the error's as published.
  virtual void showError(const std::shared_ptr<const TalvexError>& error);

  // Flow-end popups (success type, no close control, no second button).
  // End of onboarding: "continue" runs fetchApplicantIdAndFinish(false).
  virtual void showRegistrationSuccessPopup();
  // The host's exit step: "done" reports the init model's request id as the applicant id.
  virtual void showStepSuccessPopup();
  // End of an update: "exit" reports the customer record's document number and applicant id "".
  virtual void showUpdateSuccessPopup();
  // End of a forget step: "exit" returns to the forget flow's steps list; nothing is reported.
  virtual void showForgetSuccessPopup();
  // End of authentication: "continue" reports both fields absent.
  virtual void showAuthenticationSuccessPopup();
  // Contract signed: "exit" reports both fields as "".
  virtual void showContractSignedPopup();
  // The tinted three-layer background behind every subview.
  virtual void setupBackground();
  // Whether the screen still offers the applicant a way on after the onboarding step engine has
  // moved for it. Step screens do; the splash screen and the tutorial only hand over to the engine,
  // which therefore moves past the steps that show nothing when they call it.
  virtual bool hasOwnWayOn() const { return true; }

  // The end of onboarding: asks the view model for the applicant id and reports success with it.
  // A TalvexError offers "retry" once (isRetry false); after the retry fails, success is reported
  // with applicant id "". A reply that does not decode counts as a TalvexError here. Without a view
  // model nothing is sent.
  void fetchApplicantIdAndFinish(bool isRetry);
  // Deletes the capture files (with the liveness video's copy) and the stored "facePhoto" and
  // "talvexAccessToken" values.
  static void clearStoredCaptureData();

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  // The light appearance always wins over the device's and the parents'.
  platform::ui::UITraitCollection traitCollection() const override;
  void traitCollectionDidChange(const std::optional<platform::ui::UITraitCollection>& previous) override;

  // Back actions of the screens' interface files: pop the top screen, or pop to the root (animated).
  void backButtonTapped();
  void customBackBtn();
  void customNavBarBackBtnTapped();

 private:
  void presentPopup(const std::shared_ptr<class CustomPopupVC>& popup);
  // Calls the host's talvexDidSucceed when a listener is set, then dismisses the framework.
  void finishWithSuccess(std::optional<std::string> documentNumber, std::optional<std::string> applicantId);
  void handleApplicantIdFailure(const platform::ErrorPtr& error, bool isRetry);
  void showApplicantIdFallbackPopup();

  std::shared_ptr<platform::ui::UIView> activityIndicatorView_;
  std::shared_ptr<platform::ui::UIView> blurView_;
  std::shared_ptr<ScanErrorView> scanErrorView_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_BASE_VIEW_CONTROLLER_H_
