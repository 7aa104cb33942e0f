// The terms-and-conditions step screen, built with the nib "TermsAndConditionsViewController" of
// the framework bundle: the organization's terms template as a PDF in a web view, an accept
// button and an exit button.
//
// The template is fetched when the view loads, under the loader, which stays until the web view
// has shown it. A template that cannot be shown (no document: a 201, 204 or empty 200 download, a
// 404, a file that cannot be written; a file the web view cannot open; or no answer from the web
// view within 30 s on the main clock) ends the loader with the "unExpectedError" popup: "retry"
// fetches it again, "exit" reports that text to the host and closes the framework. "Accept" is
// disabled until a document is on show. Accepting records the acceptance, deletes the file and
// hands over to the onboarding step engine. "exit" asks first (a warning popup); leaving deletes the file, reports
// the text of "closedByApplicant" and closes the framework.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/label.h"
#include "platform/ui/web_view.h"

namespace talvex {

class TermsAndConditionsViewController final : public BaseViewController, public platform::ui::WKNavigationDelegate {
 public:
  // How long the web view may take to show the template, on the main clock.
  static constexpr double kFileShowTimeout = 30;

  // TermsAndConditionsViewController("TermsAndConditionsViewController", frameworkBundle());
  // resolves its three use cases from the registry (missing: fatal trap).
  TermsAndConditionsViewController(std::optional<std::string> nibName,
                                   std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::WKWebView> webview;
  std::weak_ptr<CustomButton> agreeButton;
  std::weak_ptr<CustomButton> exitButton;
  std::weak_ptr<platform::ui::UIView> dividerView;
  std::weak_ptr<platform::ui::UILabel> textLbl;

  const std::shared_ptr<TermsAndConditionsViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void bind() override;

  // Actions.
  void agreeButtonAction();
  void exitButtonAction();

  void webViewDidFinish(platform::ui::WKWebView& webView, const platform::ui::WKNavigation& navigation) override;
  void webViewDidFail(platform::ui::WKWebView& webView, const platform::ui::WKNavigation& navigation,
                      const platform::ErrorPtr& error) override;

 private:
  void setupUI();
  void handle(const TermsAndConditionsOutput::Case& output);
  void showFile(const std::filesystem::path& file);
  void showFileUnavailable();
  // Ends the wait for the web view: the next timeout of an earlier load does nothing.
  void stopWaitingForFile() { ++fileLoad_; }

  const std::shared_ptr<TermsAndConditionsViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<TermsAndConditionsInput::Case> input_;
  unsigned fileLoad_ = 0;
  bool observesClosing_ = false;
};

// Registers the nib "TermsAndConditionsViewController" in the framework bundle (once).
void registerTermsAndConditionsNib();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_TERMS_AND_CONDITIONS_TERMS_AND_CONDITIONS_VIEW_CONTROLLER_H_
